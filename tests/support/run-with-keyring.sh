#!/usr/bin/env bash
# Runs one test executable inside its own D-Bus session with an unlocked
# gnome-keyring (the real credential store of a Linux desktop), with private
# HOME/XDG folders. The keyring daemon is stopped when the test ends.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" != "--inner" ]; then
  exec "$here/run-isolated.sh" timeout --kill-after=10 600 \
    dbus-run-session -- "$here/run-with-keyring.sh" --inner "$@"
fi
shift
unset DISPLAY WAYLAND_DISPLAY
# gnome-keyring needs the login keyring created and unlocked with a password.
# It returns once the daemon serves the Secret Service on this session's bus.
eval "$(printf 'a-nonempty-pass' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
keyring_pid="$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null | awk '{print $2}')"
if [ -z "$keyring_pid" ]; then
  echo "run-with-keyring.sh: gnome-keyring did not start" >&2
  exit 1
fi
"$@"
rc=$?
# The daemon normally leaves with the session bus; a test that ends at once
# can beat it to that, so stop it here.
kill "$keyring_pid" 2>/dev/null
exit $rc
