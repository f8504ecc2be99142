#!/bin/bash
# Runs at every start of the container: address alias, tun device,
# forwarding for the tunnel's subnet, then the OpenVPN daemon.

echo "Container startup"
ifconfig eth0:0 $SERVER_IP_ADDRESS netmask 255.255.255.255 up

mkdir -p /dev/net
if [ ! -c /dev/net/tun ]; then mknod /dev/net/tun c 10 200; fi

# Allow traffic on the TUN interface
iptables -A INPUT -i tun0 -j ACCEPT
iptables -A FORWARD -i tun0 -j ACCEPT
iptables -A OUTPUT -o tun0 -j ACCEPT

# Allow forwarding only from the tunnel's subnet
iptables -A FORWARD -i tun0 -o eth0 -s $OPENVPN_SUBNET_IP/$OPENVPN_SUBNET_CIDR -j ACCEPT
iptables -A FORWARD -i tun0 -o eth1 -s $OPENVPN_SUBNET_IP/$OPENVPN_SUBNET_CIDR -j ACCEPT

# Allow replies
iptables -A FORWARD -m state --state ESTABLISHED,RELATED -j ACCEPT

# Masquerade the subnet's traffic
iptables -t nat -A POSTROUTING -s $OPENVPN_SUBNET_IP/$OPENVPN_SUBNET_CIDR -o eth0 -j MASQUERADE
iptables -t nat -A POSTROUTING -s $OPENVPN_SUBNET_IP/$OPENVPN_SUBNET_CIDR -o eth1 -j MASQUERADE

# Kill a daemon left from a previous start
killall -KILL openvpn

# Start the daemon when the server is configured
if [ -f /opt/tessaro/openvpn/ca.crt ]; then openvpn --config /opt/tessaro/openvpn/server.conf --daemon; fi

tail -f /dev/null
