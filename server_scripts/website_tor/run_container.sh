# Run container (no published port: the site is reached through Tor only)
sudo docker run -d \
--log-driver none \
--restart always \
--name $CONTAINER_NAME \
$CONTAINER_NAME
