# Run container
sudo docker run -d \
--log-driver none \
--restart always \
--privileged \
--cap-add=NET_ADMIN \
--cap-add=SYS_MODULE \
-p $TWG_SERVER_PORT:$TWG_SERVER_PORT/udp \
-v /lib/modules:/lib/modules \
--sysctl="net.ipv4.conf.all.src_valid_mark=1" \
--name $CONTAINER_NAME \
$CONTAINER_NAME

sudo docker network connect tessaro-dns-net $CONTAINER_NAME

# Keep packets for the server's public address inside the container when the server is behind NAT
#sudo docker exec -i $CONTAINER_NAME sh -c 'ifconfig eth0:0 "$1" netmask 255.255.255.255 up' sh $SERVER_IP_ADDRESS
