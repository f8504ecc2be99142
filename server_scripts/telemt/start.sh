#!/bin/sh
printf '%s\n' "Container startup (Telemt)"
if [ ! -f /data/config.toml ]; then
    printf '%s\n' "ERROR: /data/config.toml not found — run configure_container first"
    exec tail -f /dev/null
fi
mkdir -p /data/tlsfront
exec /usr/local/bin/telemt /data/config.toml
