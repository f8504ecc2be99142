#!/bin/bash
# Configures the IPsec server once after the container started: the IPsec,
# L2TP and PPP configs, kernel settings and firewall; then starts the IPsec
# and L2TP daemons and makes the IKEv2 certificate authority and server
# certificate. Errors of the IPsec tools appear in the output; the script
# goes on, except when a certificate cannot be made: then it stops with an
# error.

export PATH="/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"

server_ip=$SERVER_IP_ADDRESS
primary_dns=$PRIMARY_SERVER_DNS
secondary_dns=$SECONDARY_SERVER_DNS
l2tp_net=$IPSEC_VPN_L2TP_NET
l2tp_pool=$IPSEC_VPN_L2TP_POOL
l2tp_local=$IPSEC_VPN_L2TP_LOCAL
xauth_net=$IPSEC_VPN_XAUTH_NET
xauth_pool=$IPSEC_VPN_XAUTH_POOL
sha2_truncbug=$IPSEC_VPN_SHA2_TRUNCBUG
android_mtu_fix=$IPSEC_VPN_VPN_ANDROID_MTU_FIX
disable_ikev2=$IPSEC_VPN_DISABLE_IKEV2
disable_l2tp=$IPSEC_VPN_DISABLE_L2TP
disable_xauth=$IPSEC_VPN_DISABLE_XAUTH
c2c_traffic=$IPSEC_VPN_C2C_TRAFFIC

nss_db="sql:/etc/ipsec.d"
ca_name="IKEv2 VPN CA"
ike_algs="aes256-sha2,aes128-sha2,aes256-sha1,aes128-sha1,aes256-sha2;modp2048,aes128-sha1;modp2048"
phase2_algs="aes_gcm-null,aes128-sha1,aes256-sha1,aes256-sha2_512,aes128-sha2,aes256-sha2"

if [ ! -e /dev/ppp ]; then
    echo
    echo "Warning: /dev/ppp is missing, and IPsec/L2TP mode may not work. Please use"
    echo "         IKEv2 (https://libreswan.org/wiki/VPN_server_for_remote_clients_using_IKEv2) or IPsec/XAuth mode to connect."
fi

# The interface of the default route
net_iface=$(route 2>/dev/null | awk '$1 == "default" { print $NF; exit }')
if [ -z "$net_iface" ]; then
    net_iface=$(ip -4 route list 0/0 2>/dev/null | awk 'NR == 1 { for (i = 1; i < NF; i++) if ($i == "dev") { print $(i + 1); exit } }')
fi
net_iface=${net_iface:-eth0}

mkdir -p /opt/src /opt/tessaro/ikev2/clients

# CoreOS kernels lack one of the phase-2 algorithms.
if uname -r | grep -qi coreos; then
    phase2_algs=${phase2_algs/,aes256-sha2_512/}
fi

cat > /etc/ipsec.conf <<IPSEC_CONF
version 2.0

config setup
  virtual-private=%v4:10.0.0.0/8,%v4:192.168.0.0/16,%v4:172.16.0.0/12,%v4:!$l2tp_net,%v4:!$xauth_net
  uniqueids=no

conn shared
  left=%defaultroute
  leftid=$server_ip
  right=%any
  encapsulation=yes
  authby=secret
  pfs=yes
  rekey=no
  keyingtries=5
  dpddelay=30
  dpdtimeout=120
  dpdaction=clear
  ikev2=never
  ike=$ike_algs
  phase2alg=$phase2_algs
  ikelifetime=24h
  salifetime=24h
  sha2-truncbug=$sha2_truncbug
IPSEC_CONF

if [ "$disable_l2tp" != "yes" ]; then
    cat >> /etc/ipsec.conf <<'L2TP_CONN'

conn l2tp-psk
  auto=add
  leftprotoport=17/1701
  rightprotoport=17/%any
  type=transport
  also=shared
L2TP_CONN
fi

if [ "$disable_xauth" != "yes" ]; then
    cat >> /etc/ipsec.conf <<XAUTH_CONN

conn xauth-psk
  auto=add
  leftsubnet=0.0.0.0/0
  rightaddresspool=$xauth_pool
  modecfgdns="$primary_dns,$secondary_dns"
  leftxauthserver=yes
  rightxauthclient=yes
  leftmodecfgserver=yes
  rightmodecfgclient=yes
  modecfgpull=yes
  cisco-unity=yes
  also=shared
XAUTH_CONN
fi

cat >> /etc/ipsec.conf <<'INCLUDE_LINE'

include /etc/ipsec.d/*.conf
INCLUDE_LINE

# The IKEv2 connection of an older installation may use the old option name.
if grep -qs ike-frag /etc/ipsec.d/ikev2.conf; then
    sed -i 's/ike-frag/fragmentation/' /etc/ipsec.d/ikev2.conf
fi

mkdir -p /etc/xl2tpd /etc/ppp
cat > /etc/xl2tpd/xl2tpd.conf <<XL2TPD_CONF
[global]
port = 1701

[lns default]
ip range = $l2tp_pool
local ip = $l2tp_local
require chap = yes
refuse pap = yes
require authentication = yes
name = l2tpd
pppoptfile = /etc/ppp/options.xl2tpd
length bit = yes
XL2TPD_CONF

cat > /etc/ppp/options.xl2tpd <<PPP_OPTIONS
+mschap-v2
ipcp-accept-local
ipcp-accept-remote
noccp
auth
mtu 1280
mru 1280
proxyarp
lcp-echo-failure 4
lcp-echo-interval 30
connect-delay 5000
ms-dns $primary_dns
ms-dns $secondary_dns
PPP_OPTIONS

# Kernel settings; errors are ignored.
{
    /sbin/sysctl -e -q -w kernel.msgmnb=65536
    /sbin/sysctl -e -q -w kernel.msgmax=65536
    /sbin/sysctl -e -q -w net.ipv4.ip_forward=1
    for conf in all default; do
        /sbin/sysctl -e -q -w "net.ipv4.conf.$conf.accept_redirects=0"
        /sbin/sysctl -e -q -w "net.ipv4.conf.$conf.send_redirects=0"
        /sbin/sysctl -e -q -w "net.ipv4.conf.$conf.rp_filter=0"
    done
    /sbin/sysctl -e -q -w "net.ipv4.conf.$net_iface.send_redirects=0"
    /sbin/sysctl -e -q -w "net.ipv4.conf.$net_iface.rp_filter=0"
} 2>/dev/null

# Firewall, once: the masquerading rule of the L2TP net marks a container
# whose rules are in place.
res="RELATED,ESTABLISHED"
if ! iptables -t nat -C POSTROUTING -s "$l2tp_net" -o "$net_iface" -j MASQUERADE 2>/dev/null; then
    iptables -I INPUT 1 -p udp --dport 1701 -m policy --dir in --pol none -j DROP
    iptables -I INPUT 2 -m conntrack --ctstate INVALID -j DROP
    iptables -I INPUT 3 -m conntrack --ctstate "$res" -j ACCEPT
    iptables -I INPUT 4 -p udp -m multiport --dports 500,4500 -j ACCEPT
    iptables -I INPUT 5 -p udp --dport 1701 -m policy --dir in --pol ipsec -j ACCEPT
    iptables -I INPUT 6 -p udp --dport 1701 -j DROP
    iptables -I FORWARD 1 -m conntrack --ctstate INVALID -j DROP
    iptables -I FORWARD 2 -i "$net_iface" -o ppp+ -m conntrack --ctstate "$res" -j ACCEPT
    iptables -I FORWARD 3 -i ppp+ -o "$net_iface" -j ACCEPT
    iptables -I FORWARD 4 -i ppp+ -o ppp+ -j ACCEPT
    iptables -I FORWARD 5 -i "$net_iface" -d "$xauth_net" -m conntrack --ctstate "$res" -j ACCEPT
    iptables -I FORWARD 6 -s "$xauth_net" -o "$net_iface" -j ACCEPT
    iptables -I FORWARD 7 -s "$xauth_net" -o ppp+ -j ACCEPT
    if [ "$c2c_traffic" = "no" ]; then
        # No traffic between clients
        iptables -I FORWARD 2 -i ppp+ -o ppp+ -s "$l2tp_net" -d "$l2tp_net" -j DROP
        iptables -I FORWARD 3 -s "$xauth_net" -d "$xauth_net" -j DROP
        iptables -I FORWARD 4 -i ppp+ -d "$xauth_net" -j DROP
        iptables -I FORWARD 5 -s "$xauth_net" -o ppp+ -j DROP
    fi
    iptables -A FORWARD -j DROP
    iptables -t nat -I POSTROUTING -s "$xauth_net" -o "$net_iface" -m policy --dir out --pol none -j MASQUERADE
    iptables -t nat -I POSTROUTING -s "$l2tp_net" -o "$net_iface" -j MASQUERADE
fi

if [ "$android_mtu_fix" = "yes" ]; then
    echo "Applying fix for Android MTU/MSS issues..."
    iptables -t mangle -A FORWARD -m policy --pol ipsec --dir in \
        -p tcp -m tcp --tcp-flags SYN,RST SYN -m tcpmss --mss 1361:1536 -j TCPMSS --set-mss 1360
    iptables -t mangle -A FORWARD -m policy --pol ipsec --dir out \
        -p tcp -m tcp --tcp-flags SYN,RST SYN -m tcpmss --mss 1361:1536 -j TCPMSS --set-mss 1360
fi

# The secrets files (accounts are added later)
touch /etc/ipsec.secrets /etc/ppp/chap-secrets /etc/ipsec.d/passwd
chmod 600 /etc/ipsec.secrets /etc/ppp/chap-secrets /etc/ipsec.d/passwd

echo
echo "Starting IPsec service..."
mkdir -p /run/pluto /var/run/pluto
rm -f /run/pluto/pluto.pid /var/run/pluto/pluto.pid
ipsec initnss >/dev/null
ipsec pluto --config /etc/ipsec.conf

# Start the L2TP daemon
mkdir -p /var/run/xl2tpd
rm -f /var/run/xl2tpd.pid
/usr/sbin/xl2tpd -c /etc/xl2tpd/xl2tpd.conf

# A random serial number for a new certificate, 1 to 2^31 - 1 (the largest
# that certutil takes); certutil's own comes from the clock, so the CA and
# the server certificate of one second would share it.
random_serial() {
    local serial
    serial=$(( $(od -An -N4 -tu4 /dev/urandom) & 0x7fffffff ))
    [ "$serial" -gt 0 ] || serial=1
    echo "$serial"
}

if [ "$disable_ikev2" != "yes" ]; then
    # Certificate authority and server certificate in the NSS database. A
    # second run keeps those it finds, so the database never holds two
    # certificates of one nickname.
    if ! certutil -L -d "$nss_db" -n "$ca_name" >/dev/null 2>&1; then
        if ! printf 'y\n\nN\n' | certutil -z <(head -c 1024 /dev/urandom) -S -x \
            -n "$ca_name" -s "O=IKEv2 VPN,CN=$ca_name" -k rsa -g 3072 -v 120 \
            -d "$nss_db" -t "CT,," -2 -m "$(random_serial)"; then
            echo "Error: could not make the IKEv2 certificate authority" >&2
            exit 1
        fi
    fi
    if ! certutil -L -d "$nss_db" -n "$server_ip" >/dev/null 2>&1; then
        if ! certutil -z <(head -c 1024 /dev/urandom) -S -c "$ca_name" \
            -n "$server_ip" -s "O=IKEv2 VPN,CN=$server_ip" -k rsa -g 3072 -v 120 \
            -d "$nss_db" -t ",," -m "$(random_serial)" \
            --keyUsage digitalSignature,keyEncipherment \
            --extKeyUsage serverAuth \
            --extSAN "ip:$server_ip,dns:$server_ip"; then
            echo "Error: could not make the IKEv2 server certificate" >&2
            exit 1
        fi
    fi

    # The CA certificate as base64 text without its begin and end lines
    certutil -L -d "$nss_db" -n "$ca_name" -a | grep -v CERTIFICATE > /etc/ipsec.d/ca_cert_base64.p12

    cat > /etc/ipsec.d/ikev2.conf <<IKEV2_CONF

conn ikev2-cp
  left=%defaultroute
  leftcert=$server_ip
  leftid=$server_ip
  leftsendcert=always
  leftsubnet=0.0.0.0/0
  leftrsasigkey=%cert
  right=%any
  rightid=%fromcert
  rightaddresspool=192.168.43.10-192.168.43.250
  rightca=%same
  rightrsasigkey=%cert
  narrowing=yes
  dpddelay=30
  dpdtimeout=120
  dpdaction=clear
  auto=add
  ikev2=insist
  rekey=no
  pfs=yes
  ike=$ike_algs
  phase2alg=$phase2_algs
  ikelifetime=24h
  salifetime=24h
  encapsulation=yes
  modecfgdns=$primary_dns,$secondary_dns
IKEV2_CONF

    ipsec auto --add ikev2-cp
else
    ipsec auto --delete ikev2-cp
fi
