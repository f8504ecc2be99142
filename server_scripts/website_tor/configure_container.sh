#!/bin/bash
# Prints the onion host name of the web site once Tor has written it. Waits
# at most 20 seconds; prints nothing when the name never appears.
HOSTNAME_FILE=/var/lib/tor/hidden_service/hostname
TRIES=0
while [ ! -s "$HOSTNAME_FILE" ] && [ "$TRIES" -lt 40 ]; do
    sleep 0.5
    TRIES=$((TRIES + 1))
done
if [ -s "$HOSTNAME_FILE" ]; then
    cat "$HOSTNAME_FILE"
fi
