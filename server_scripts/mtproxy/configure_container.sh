#!/bin/sh
# Downloads Telegram's proxy files, decides the proxy secret and prints the
# secret and the share links.
GIVEN_SECRET=$MTPROXY_SECRET
REGENERATE=$MTPROXY_REGENERATE_SECRET
PUBLIC_HOST=$MTPROXY_PUBLIC_HOST
PORT=$MTPROXY_PORT
MODE=$MTPROXY_TRANSPORT_MODE
DOMAIN=$MTPROXY_TLS_DOMAIN

# True when the value is exactly 32 hexadecimal digits.
is_secret() {
    [ "${#1}" -eq 32 ] || return 1
    case "$1" in
        *[!0-9a-fA-F]*) return 1 ;;
    esac
    return 0
}

# The first answer of the what-is-my-IP services that looks like an address.
public_address() {
    for SERVICE in https://api.ipify.org https://ipv4.icanhazip.com https://ifconfig.me/ip; do
        ANSWER=$(curl -s --max-time 5 "$SERVICE" 2>/dev/null | tr -d ' \t\r\n')
        case "$ANSWER" in
            "" | *[!0-9a-fA-F.:]*) ;;
            *)
                printf '%s' "$ANSWER"
                return 0
                ;;
        esac
    done
    return 1
}

mkdir -p /data
curl -s https://core.telegram.org/getProxySecret -o /data/proxy-secret
curl -s https://core.telegram.org/getProxyConfig -o /data/proxy-multi.conf

if [ "$REGENERATE" = "1" ]; then
    SECRET=""
elif [ -n "$GIVEN_SECRET" ]; then
    SECRET=$GIVEN_SECRET
elif [ -f /data/secret ]; then
    SECRET=$(tr -d ' \t\r\n' < /data/secret)
else
    SECRET=""
fi
if ! is_secret "$SECRET"; then
    SECRET=$(openssl rand -hex 16)
fi
printf '%s\n' "$SECRET" > /data/secret

if [ -n "$PUBLIC_HOST" ]; then
    LINK_HOST=$PUBLIC_HOST
else
    LINK_HOST=$(public_address)
fi

FAKETLS_SECRET=""
if [ "$MODE" = "faketls" ] && [ -n "$DOMAIN" ]; then
    FAKETLS_SECRET="ee${SECRET}$(printf '%s' "$DOMAIN" | od -An -v -tx1 | tr -d ' \n')"
fi
if [ "$MODE" = "faketls" ] && [ -n "$FAKETLS_SECRET" ]; then
    LINK_SECRET=$FAKETLS_SECRET
else
    LINK_SECRET="dd${SECRET}"
fi

printf '%s\n' "[*] MTProxy configuration"
printf '%s\n' "[*] Secret:    ${SECRET}"
printf '%s\n' "[*] FakeTLS:   ${FAKETLS_SECRET}"
printf '%s\n' "[*] tg:// link:   tg://proxy?server=${LINK_HOST}&port=${PORT}&secret=${LINK_SECRET}"
printf '%s\n' "[*] t.me link:   https://t.me/proxy?server=${LINK_HOST}&port=${PORT}&secret=${LINK_SECRET}"
