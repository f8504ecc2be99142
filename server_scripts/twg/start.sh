#!/bin/bash
# Runs at every start of the container: brings the tunnel up from the stored
# config and sets up forwarding for its subnet.

echo "Container startup"

# Take down an interface left from a previous start
twg-quick down /opt/tessaro/twg/twg0.conf

# Bring the tunnel up when it is configured
if [ -f /opt/tessaro/twg/twg0.conf ]; then twg-quick up /opt/tessaro/twg/twg0.conf; fi

# Allow traffic on the tunnel interface
iptables -A INPUT -i twg0 -j ACCEPT
iptables -A FORWARD -i twg0 -j ACCEPT
iptables -A OUTPUT -o twg0 -j ACCEPT

# Allow forwarding only from the tunnel's subnet
iptables -A FORWARD -i twg0 -o eth0 -s $TWG_SUBNET_IP/$WIREGUARD_SUBNET_CIDR -j ACCEPT
iptables -A FORWARD -i twg0 -o eth1 -s $TWG_SUBNET_IP/$WIREGUARD_SUBNET_CIDR -j ACCEPT

# Allow replies
iptables -A FORWARD -m state --state ESTABLISHED,RELATED -j ACCEPT

# Masquerade the subnet's traffic
iptables -t nat -A POSTROUTING -s $TWG_SUBNET_IP/$WIREGUARD_SUBNET_CIDR -o eth0 -j MASQUERADE
iptables -t nat -A POSTROUTING -s $TWG_SUBNET_IP/$WIREGUARD_SUBNET_CIDR -o eth1 -j MASQUERADE

tail -f /dev/null
