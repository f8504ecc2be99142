# Run container
sudo docker run -d \
--privileged \
--log-driver none \
--restart always \
--cap-add=NET_ADMIN \
-p $OPENVPN_PORT:$OPENVPN_PORT/$OPENVPN_TRANSPORT_PROTO \
--name $CONTAINER_NAME \
$CONTAINER_NAME

sudo docker network connect tessaro-dns-net $CONTAINER_NAME

# Create the tun device when it is missing
sudo docker exec -i $CONTAINER_NAME bash -c 'mkdir -p /dev/net; if [ ! -c /dev/net/tun ]; then mknod /dev/net/tun c 10 200; fi'

# Keep packets for the server's public address inside the container when the server is behind NAT
sudo docker exec -i $CONTAINER_NAME sh -c 'ifconfig eth0:0 "$1" netmask 255.255.255.255 up' sh $SERVER_IP_ADDRESS

# Certificate authority, server certificate, DH parameters, TLS authentication key and revocation list
sudo docker exec -i $CONTAINER_NAME bash -c 'mkdir -p /opt/tessaro/openvpn/clients && \
cd /opt/tessaro/openvpn && \
easyrsa init-pki && \
easyrsa gen-dh && \
cp pki/dh.pem /opt/tessaro/openvpn && \
easyrsa build-ca nopass && \
easyrsa gen-req TessaroReq nopass && \
easyrsa sign-req server TessaroReq && \
openvpn --genkey --secret ta.key && \
cp pki/ca.crt pki/issued/TessaroReq.crt pki/private/TessaroReq.key /opt/tessaro/openvpn && \
easyrsa gen-crl && \
cp pki/crl.pem /opt/tessaro/openvpn/crl.pem'
