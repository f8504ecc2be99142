# Run container; the proxy's state lives in a named volume
sudo docker run -d \
--log-driver none \
--restart always \
-p $MTPROXY_PORT:$MTPROXY_PORT/tcp \
-v tessaro-mtproxy-data:/data \
--name $CONTAINER_NAME \
$CONTAINER_NAME
