#!/bin/bash
# Makes the server's keys and the interface config (peers are added later,
# one per issued client).
umask 077
mkdir -p /opt/tessaro/wireguard
cd /opt/tessaro/wireguard || exit 1
wg genkey > /opt/tessaro/wireguard/wireguard_server_private_key.key
wg pubkey < /opt/tessaro/wireguard/wireguard_server_private_key.key > /opt/tessaro/wireguard/wireguard_server_public_key.key
wg genpsk > /opt/tessaro/wireguard/wireguard_psk.key
server_private_key=$(cat /opt/tessaro/wireguard/wireguard_server_private_key.key)

cat > /opt/tessaro/wireguard/wg0.conf <<EOF
[Interface]
PrivateKey = $server_private_key
Address = $WIREGUARD_SUBNET_IP/$WIREGUARD_SUBNET_CIDR
ListenPort = $WIREGUARD_SERVER_PORT
EOF
