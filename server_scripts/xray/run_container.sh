# Run container
sudo docker run -d \
--privileged \
--log-driver none \
--restart always \
--cap-add=NET_ADMIN \
-p $XRAY_SERVER_PORT:$XRAY_SERVER_PORT/tcp \
--name $CONTAINER_NAME \
$CONTAINER_NAME

sudo docker network connect tessaro-dns-net $CONTAINER_NAME

# Create the tun device when it is missing
sudo docker exec -i $CONTAINER_NAME bash -c 'mkdir -p /dev/net; if [ ! -c /dev/net/tun ]; then mknod /dev/net/tun c 10 200; fi'

# Keep packets for the server's public address inside the container when the server is behind NAT
#sudo docker exec -i $CONTAINER_NAME sh -c 'ifconfig eth0:0 "$1" netmask 255.255.255.255 up' sh $SERVER_IP_ADDRESS
