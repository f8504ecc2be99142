# Removes every container, image, volume and network of the product and the
# working folder.
sudo docker ps -a | grep tessaro | awk '{print $1}' | xargs -r sudo docker stop;\
sudo docker ps -a | grep tessaro | awk '{print $1}' | xargs -r sudo docker rm -fv;\
sudo docker images -a --format table | grep tessaro | awk '{print $3}' | xargs -r sudo docker rmi;\
sudo docker images -a --format table | grep tessaro | awk '{print $1":"$2}' | xargs -r sudo docker rmi;\
sudo docker volume ls -q | grep '^tessaro-' | xargs -r sudo docker volume rm -f;\
sudo docker network rm tessaro-dns-net;\
sudo rm -frd /opt/tessaro
