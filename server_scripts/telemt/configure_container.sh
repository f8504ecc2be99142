#!/bin/sh
# Decides the proxy secret and writes the Telemt configuration. Telemt itself
# is started by start.sh. Goes on after errors.
printf '%s\n' "[*] Tessaro Telemt: configure script start"
mkdir -p /data/tlsfront

GIVEN_SECRET=$TELEMT_SECRET
REGENERATE=$TELEMT_REGENERATE_SECRET
EXTRA_SECRETS=$TELEMT_ADDITIONAL_SECRETS
TAG=$TELEMT_TAG
PUBLIC_HOST=$TELEMT_PUBLIC_HOST
TLS_DOMAIN=$TELEMT_TLS_DOMAIN
USER_NAME=$TELEMT_USER_NAME
PORT=$TELEMT_PORT
USE_MIDDLE_PROXY=$TELEMT_USE_MIDDLE_PROXY
SECURE_MODE=$TELEMT_TOML_SECURE
TLS_MODE=$TELEMT_TOML_TLS
MASK=$TELEMT_MASK
TLS_EMULATION=$TELEMT_TLS_EMULATION

# True when the value is exactly 32 hexadecimal digits.
is_secret() {
    [ "${#1}" -eq 32 ] || return 1
    case "$1" in
        *[!0-9a-fA-F]*) return 1 ;;
    esac
    return 0
}

# The value as a TOML basic string: quotes and backslashes escaped, control
# characters other than tab dropped.
toml_string() {
    printf '"%s"' "$(printf '%s' "$1" | tr -d '\000-\010\012-\037\177' | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g')"
}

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

rm -f /data/config.toml
{
    printf '%s\n' "### Tessaro Telemt — generated"
    printf '\n'
    printf '%s\n' "[general]"
    printf '%s\n' "use_middle_proxy = $USE_MIDDLE_PROXY"
    printf '%s\n' 'log_level = "normal"'
    if [ -n "$TAG" ]; then
        printf 'ad_tag = %s\n' "$(toml_string "$TAG")"
    fi
    printf '\n'
    printf '%s\n' "[general.modes]"
    printf '%s\n' "classic = false"
    printf '%s\n' "secure = $SECURE_MODE"
    printf '%s\n' "tls = $TLS_MODE"
    printf '\n'
    printf '%s\n' "[general.links]"
    printf '%s\n' 'show = "*"'
    if [ -n "$PUBLIC_HOST" ]; then
        printf 'public_host = %s\n' "$(toml_string "$PUBLIC_HOST")"
    fi
    printf '%s\n' "public_port = $PORT"
    printf '\n'
    printf '%s\n' "[server]"
    printf '%s\n' "port = $PORT"
    printf '\n'
    printf '%s\n' "[server.api]"
    printf '%s\n' "enabled = true"
    printf '%s\n' 'listen = "0.0.0.0:9091"'
    printf '%s\n' 'whitelist = ["127.0.0.0/8"]'
    printf '\n'
    printf '%s\n' "[[server.listeners]]"
    printf '%s\n' 'ip = "0.0.0.0"'
    printf '\n'
    printf '%s\n' "[censorship]"
    printf 'tls_domain = %s\n' "$(toml_string "$TLS_DOMAIN")"
    printf '%s\n' "mask = $MASK"
    printf '%s\n' "tls_emulation = $TLS_EMULATION"
    printf '%s\n' 'tls_front_dir = "/data/tlsfront"'
    printf '\n'
    printf '%s\n' "[access.users]"
    printf '%s = "%s"\n' "$(toml_string "$USER_NAME")" "$SECRET"
    NUMBER=0
    set -f
    OLD_IFS=$IFS
    IFS=,
    for EXTRA in $EXTRA_SECRETS; do
        if is_secret "$EXTRA"; then
            NUMBER=$((NUMBER + 1))
            printf 'extra_%s = "%s"\n' "$NUMBER" "$EXTRA"
        fi
    done
    IFS=$OLD_IFS
    set +f
} > /data/config.toml

printf '%s\n' "$SECRET" > /data/secret
chmod 600 /data/secret 2>/dev/null || true

printf '%s\n' "[*] Telemt configuration"
printf '%s\n' "[*] Secret:    $SECRET"
printf '%s\n' "[*] tg:// link:   "
printf '%s\n' "[*] t.me link:   "
