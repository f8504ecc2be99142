#!/bin/bash
# Makes the server's keys and the interface config (peers are added later,
# one per issued client).
umask 077
mkdir -p /opt/tessaro/twg
cd /opt/tessaro/twg || exit 1
twg genkey > /opt/tessaro/twg/wireguard_server_private_key.key
twg pubkey < /opt/tessaro/twg/wireguard_server_private_key.key > /opt/tessaro/twg/wireguard_server_public_key.key
twg genpsk > /opt/tessaro/twg/wireguard_psk.key
server_private_key=$(cat /opt/tessaro/twg/wireguard_server_private_key.key)

cat > /opt/tessaro/twg/twg0.conf <<EOF
[Interface]
PrivateKey = $server_private_key
Address = $TWG_SUBNET_IP/$WIREGUARD_SUBNET_CIDR
ListenPort = $TWG_SERVER_PORT
Jc = $JUNK_PACKET_COUNT
Jmin = $JUNK_PACKET_MIN_SIZE
Jmax = $JUNK_PACKET_MAX_SIZE
S1 = $INIT_PACKET_JUNK_SIZE
S2 = $RESPONSE_PACKET_JUNK_SIZE
S3 = $COOKIE_REPLY_PACKET_JUNK_SIZE
S4 = $TRANSPORT_PACKET_JUNK_SIZE
H1 = $INIT_PACKET_MAGIC_HEADER
H2 = $RESPONSE_PACKET_MAGIC_HEADER
H3 = $UNDERLOAD_PACKET_MAGIC_HEADER
H4 = $TRANSPORT_PACKET_MAGIC_HEADER
# I1 = $SPECIAL_JUNK_1
# I2 = $SPECIAL_JUNK_2
# I3 = $SPECIAL_JUNK_3
# I4 = $SPECIAL_JUNK_4
# I5 = $SPECIAL_JUNK_5
EOF
