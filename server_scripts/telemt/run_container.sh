# Run container; the proxy's state lives in a named volume
sudo docker run -d \
--log-driver none \
--restart always \
--ulimit nofile=65536:65536 \
-p $TELEMT_PORT:$TELEMT_PORT/tcp \
-v tessaro-telemt-data:/data \
--name $CONTAINER_NAME \
$CONTAINER_NAME
