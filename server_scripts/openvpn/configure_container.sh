#!/bin/bash
# Writes the server config. The user's additional lines come last.
cat > /opt/tessaro/openvpn/server.conf <<EOF
port $OPENVPN_PORT
proto $OPENVPN_TRANSPORT_PROTO
dev tun
ca /opt/tessaro/openvpn/ca.crt
cert /opt/tessaro/openvpn/TessaroReq.crt
key /opt/tessaro/openvpn/TessaroReq.key
dh /opt/tessaro/openvpn/dh.pem
server $OPENVPN_SUBNET_IP $OPENVPN_SUBNET_MASK
ifconfig-pool-persist ipp.txt
duplicate-cn
keepalive 10 120
$OPENVPN_NCP_DISABLE
cipher $OPENVPN_CIPHER
data-ciphers $OPENVPN_CIPHER
auth $OPENVPN_HASH
user nobody
group nobody
persist-key
persist-tun
crl-verify /opt/tessaro/openvpn/crl.pem
status openvpn-status.log
verb 1
tls-server
tls-version-min 1.2
$OPENVPN_TLS_AUTH
EOF
printf '%s\n' $OPENVPN_ADDITIONAL_SERVER_CONFIG >> /opt/tessaro/openvpn/server.conf
