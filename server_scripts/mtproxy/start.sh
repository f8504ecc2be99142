#!/bin/sh
# Starts mtproto-proxy in the foreground with the stored secret.
printf '%s\n' "Container startup"

TAG=$MTPROXY_TAG
MODE=$MTPROXY_TRANSPORT_MODE
DOMAIN=$MTPROXY_TLS_DOMAIN
WORKERS=$MTPROXY_WORKERS
PORT=$MTPROXY_PORT
NAT_ENABLED=$MTPROXY_NAT_ENABLED
NAT_INTERNAL=$MTPROXY_NAT_INTERNAL_IP
NAT_EXTERNAL=$MTPROXY_NAT_EXTERNAL_IP
EXTRA_SECRETS=$MTPROXY_ADDITIONAL_SECRETS

SECRET=""
if [ -f /data/secret ]; then
    SECRET=$(tr -d ' \t\r\n' < /data/secret)
fi
if [ -z "$SECRET" ]; then
    printf '%s\n' "ERROR: /data/secret not found — run configure_container first"
    exec tail -f /dev/null
fi

# The first answer of two what-is-my-IP services that looks like an address.
public_address() {
    for SERVICE in https://api.ipify.org https://ipv4.icanhazip.com; do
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

NAT_INFO=""
if [ "$NAT_ENABLED" = "1" ] && [ -n "$NAT_INTERNAL" ] && [ -n "$NAT_EXTERNAL" ]; then
    NAT_INFO="$NAT_INTERNAL:$NAT_EXTERNAL"
else
    INTERNAL=$(hostname -i 2>/dev/null | awk '{print $1}')
    EXTERNAL=$(public_address)
    if [ -n "$INTERNAL" ] && [ -n "$EXTERNAL" ] && [ "$INTERNAL" != "$EXTERNAL" ]; then
        NAT_INFO="$INTERNAL:$EXTERNAL"
    fi
fi

set -- -u root -p 2398 -H "$PORT" -S "$SECRET"
set -f
OLD_IFS=$IFS
IFS=,
for EXTRA in $EXTRA_SECRETS; do
    if [ -n "$EXTRA" ]; then
        set -- "$@" -S "$EXTRA"
    fi
done
IFS=$OLD_IFS
set +f
set -- "$@" --aes-pwd /data/proxy-secret -M "$WORKERS" -C 60000 --allow-skip-dh
if [ -n "$NAT_INFO" ]; then
    set -- "$@" --nat-info "$NAT_INFO"
fi
if [ -n "$TAG" ]; then
    set -- "$@" -P "$TAG"
fi
if [ "$MODE" = "faketls" ] && [ -n "$DOMAIN" ]; then
    set -- "$@" --domain "$DOMAIN"
fi

exec mtproto-proxy "$@" /data/proxy-multi.conf
