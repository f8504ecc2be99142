# Removes every container, image, volume and network of the product and the
# working folder.
# The lists kept in variables are split into words on purpose.
# shellcheck disable=SC2086
containers=$(sudo docker ps -a | grep tessaro | awk '{print $1}');\
if [ -n "$containers" ]; then sudo docker stop $containers; sudo docker rm -fv $containers; fi;\
images=$(sudo docker images -a --format table | grep tessaro | awk '{print $3}');\
if [ -n "$images" ]; then sudo docker rmi $images; fi;\
images=$(sudo docker images -a --format table | grep tessaro | awk '{print $1":"$2}');\
if [ -n "$images" ]; then sudo docker rmi $images; fi;\
volumes=$(sudo docker volume ls -q | grep '^tessaro-');\
if [ -n "$volumes" ]; then sudo docker volume rm -f $volumes; fi;\
sudo docker network rm tessaro-dns-net;\
sudo rm -frd /opt/tessaro
