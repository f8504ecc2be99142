# Creates the working folder of one container (owned by the login user, who
# later copies the Dockerfile into it) and the Docker network shared by the
# containers.
CUR_USER=$(whoami 2> /dev/null || basename "$HOME");\
sudo mkdir -p $DOCKERFILE_FOLDER;\
sudo chown "$CUR_USER" $DOCKERFILE_FOLDER;\
if ! sudo docker network ls | grep -q tessaro-dns-net; then \
  sudo docker network create \
    --driver bridge \
    --subnet=172.29.172.0/24 \
    --opt com.docker.network.bridge.name=tes0 \
    tessaro-dns-net;\
fi
