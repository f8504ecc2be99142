#!/bin/bash
# Runs at every start of the container: the firewall, then Xray in the
# foreground when the server is configured; otherwise the container idles.

echo "Container startup"

# IPv4: loopback, replies, ICMP, HTTP(S) and the Xray port
iptables -A INPUT -i lo -j ACCEPT
iptables -A INPUT -m state --state ESTABLISHED,RELATED -j ACCEPT
iptables -A INPUT -p icmp -j ACCEPT
iptables -A INPUT -p tcp --dport 80 -j ACCEPT
iptables -A INPUT -p tcp --dport 443 -j ACCEPT
iptables -A INPUT -p tcp --dport $XRAY_SERVER_PORT -j ACCEPT
iptables -P INPUT DROP

# IPv6: loopback, replies and ICMPv6
ip6tables -A INPUT -i lo -j ACCEPT
ip6tables -A INPUT -m state --state RELATED,ESTABLISHED -j ACCEPT
ip6tables -A INPUT -p ipv6-icmp -j ACCEPT
ip6tables -P INPUT DROP

# Kill a server left from a previous start
killall -KILL xray

if [ -f /opt/tessaro/xray/server.json ]; then
    (xray -config /opt/tessaro/xray/server.json)
fi

tail -f /dev/null
