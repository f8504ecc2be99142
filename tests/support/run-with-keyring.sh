#!/usr/bin/env bash
# Runs one test executable inside its own D-Bus session with an unlocked
# gnome-keyring (the real credential store of a Linux desktop), with private
# HOME/XDG folders. The keyring daemon dies with the session.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" != "--inner" ]; then
  exec "$here/run-isolated.sh" timeout --kill-after=10 600 \
    dbus-run-session -- "$here/run-with-keyring.sh" --inner "$@"
fi
shift
unset DISPLAY WAYLAND_DISPLAY
# gnome-keyring needs the login keyring created and unlocked with a password.
eval "$(printf 'a-nonempty-pass' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
exec "$@"
