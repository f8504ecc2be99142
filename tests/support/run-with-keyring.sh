#!/usr/bin/env bash
# Runs one test executable inside its own D-Bus session with an unlocked
# gnome-keyring (the real credential store of a Linux desktop), with private
# HOME/XDG folders. The keyring daemon is stopped when the test ends.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" != "--inner" ]; then
  # The programs of the session, and the Debian packages that bring them.
  for need in dbus-run-session:dbus-daemon dbus-send:dbus-bin gnome-keyring-daemon:gnome-keyring; do
    if ! command -v "${need%%:*}" >/dev/null; then
      echo "run-with-keyring.sh: ${need%%:*} is not installed (Debian package ${need#*:};" \
        "scripts/install-deps.sh installs it)" >&2
      exit 1
    fi
  done
  exec "$here/run-isolated.sh" timeout --kill-after=10 600 \
    dbus-run-session -- "$here/run-with-keyring.sh" --inner "$@"
fi
shift
unset DISPLAY WAYLAND_DISPLAY
# gnome-keyring needs the login keyring created and unlocked with a password.
# It normally returns once the daemon serves the Secret Service on this
# session's bus; on a loaded machine the name can appear late or the first
# start can fail, so wait for the name and start again a few times.
keyring_pid=""
for attempt in 1 2 3; do
  eval "$(printf 'a-nonempty-pass' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
  for _ in $(seq 1 50); do
    keyring_pid="$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.secrets 2>/dev/null | awk '{print $2}')"
    [ -n "$keyring_pid" ] && break 2
    sleep 0.1
  done
  echo "run-with-keyring.sh: gnome-keyring not on the bus yet (attempt $attempt)" >&2
done
export GNOME_KEYRING_CONTROL SSH_AUTH_SOCK 2>/dev/null || true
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
