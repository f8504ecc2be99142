#!/bin/sh
# Writes the 3proxy configuration. Values are written with printf, so that a
# backslash in them stays a backslash.
CONFIG_FILE=/usr/local/3proxy/conf/3proxy.cfg
USERS_LINE=$SOCKS5_USER
AUTH_TYPE=$SOCKS5_AUTH_TYPE
PROXY_PORT=$SOCKS5_PROXY_PORT

mkdir -p /usr/local/3proxy/conf /usr/local/3proxy/logs

# 3proxy splits its lines at blanks and reads "$", "#" and quotes specially:
# an account that holds anything but the characters below is not written,
# and with "auth strong" the proxy then lets nobody in.
if [ -n "$USERS_LINE" ]; then
    if ! printf '%s' "$USERS_LINE" | LC_ALL=C grep -Eqx 'users [A-Za-z0-9_.,~!@%^&*()+=?-]+:CL:[A-Za-z0-9_.,~!@%^&*()+=?-]+' ||
        [ "$(printf '%s' "$USERS_LINE" | wc -l)" -ne 0 ]; then
        printf '%s\n' "[*] SOCKS5 account refused: the user name or password holds characters that 3proxy cannot read"
        USERS_LINE=""
    fi
fi

{
    printf '%s\n' '#!/bin/3proxy'
    printf '%s\n' 'config /usr/local/3proxy/conf/3proxy.cfg'
    printf '%s\n' 'timeouts 1 5 30 60 180 1800 15 60'
    printf '%s\n' "$USERS_LINE"
    printf '%s\n' 'log /usr/local/3proxy/logs/3proxy.log'
    printf '%s\n' 'logformat L{"time_unix":%t,"proxy":{"type":"%N","port":%p},"error":{"code":%E},"auth":{"user":"%U"},"client":{"ip":"%C","port":%c},"server":{"ip":"%R","port":%r},"bytes":{"sent":%O,"received":%I},"request":{"hostname":"%n"},"message":"%T"}'
    printf '%s\n' "auth $AUTH_TYPE"
    printf '%s\n' "socks -p$PROXY_PORT"
} > "$CONFIG_FILE"
