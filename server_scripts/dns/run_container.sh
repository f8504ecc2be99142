# Run container on the shared network at the fixed resolver address
sudo docker run -d \
--log-driver none \
--restart always \
--network tessaro-dns-net \
--ip=172.29.172.254 \
--name $CONTAINER_NAME \
$CONTAINER_NAME
