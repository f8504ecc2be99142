#!/bin/bash
# Makes the server's identity and config once: the first client's id, the
# Reality short id and X25519 key pair, and server.json. Prints nothing.
umask 077
cd /opt/tessaro/xray || exit 1

site=$XRAY_SITE_NAME

# The text as the inside of a JSON string.
json_text() {
    local text=$1
    text=${text//\\/\\\\}
    text=${text//\"/\\\"}
    text=${text//$'\t'/\\t}
    printf '%s' "$text"
}

client_id=$(xray uuid)
echo "$client_id" > xray_uuid.key

short_id=$(openssl rand -hex 8)
echo "$short_id" > xray_short_id.key

# The key pair by its labels. Releases print "Private key:" and "Public key:",
# or "PrivateKey:" and "Password:" (the public key) followed by further lines.
private_key=""
public_key=""
while IFS= read -r line; do
    case "$line" in
        *:*) ;;
        *) continue ;;
    esac
    label=${line%%:*}
    label=${label//[[:space:]]/}
    value=${line#*:}
    value=${value//[[:space:]]/}
    case "${label,,}" in
        privatekey) private_key=$value ;;
        publickey | password) public_key=$value ;;
    esac
done < <(xray x25519)
if [ -z "$private_key" ] || [ -z "$public_key" ]; then
    echo "xray x25519 printed no key pair" >&2
    exit 1
fi

echo "$public_key" > xray_public.key
echo "$private_key" > xray_private.key

site_json=$(json_text "$site")

cat > server.json <<JSON
{
    "log": {
        "loglevel": "error"
    },
    "inbounds": [
        {
            "port": $XRAY_SERVER_PORT,
            "protocol": "vless",
            "settings": {
                "clients": [
                    {
                        "id": "$client_id",
                        "flow": "xtls-rprx-vision"
                    }
                ],
                "decryption": "none"
            },
            "streamSettings": {
                "network": "tcp",
                "security": "reality",
                "realitySettings": {
                    "dest": "$site_json:443",
                    "serverNames": [
                        "$site_json"
                    ],
                    "privateKey": "$private_key",
                    "shortIds": [
                        "$short_id"
                    ]
                }
            }
        }
    ],
    "outbounds": [
        {
            "protocol": "freedom"
        }
    ]
}
JSON
