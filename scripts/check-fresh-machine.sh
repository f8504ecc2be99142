#!/usr/bin/env bash
# Runs the README's two commands the way a new user meets them: in a fresh
# Debian 12 root made with debootstrap (nothing installed beyond its base),
# with this repository cloned into a folder only root may enter (0700, under
# root's home), as root with CI=true. There it runs `bash scripts/test.sh`,
# then starts the client with `bash scripts/run.sh` (offscreen) and waits
# until it has shown its main window. Needs root and the network to a Debian
# mirror; takes long (the packages, a build without a cache, every test).
#
#   bash scripts/check-fresh-machine.sh [REF]    (REF: a commit, default HEAD)
#
# Only committed work is checked. FRESH_DIR (default /var/tmp/tessaro-fresh)
# keeps the untouched debootstrap base between runs (FRESH_NEW_BASE=1 makes
# it again) and the run's root, which is removed at the end unless
# KEEP_ROOT=1. FRESH_MIRROR is the Debian mirror (default: this machine's).
# It stops before it starts when FRESH_DIR has less than FRESH_MIN_FREE_GB
# (default 16) free.
# Every mount is made in a private mount namespace and removed at the end,
# also when a step fails; processes left in the root are ended.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
  echo "check-fresh-machine.sh: run it as root (debootstrap, namespaces, mounts)" >&2
  exit 2
fi

repo="$(cd "$(dirname "$0")/.." && pwd)"
ref="${1:-HEAD}"
commit="$(git -C "$repo" rev-parse --verify "$ref^{commit}")"
fresh="${FRESH_DIR:-/var/tmp/tessaro-fresh}"
base="$fresh/base"
root="$fresh/root"
checkout=/root/src/quenvar
started="$(date +%s)"

say() { printf '[%s +%ss] %s\n' "$(date -u +%H:%M:%S)" "$(($(date +%s) - started))" "$*"; }

# The mirror this machine's apt uses for Debian itself.
mirror="${FRESH_MIRROR:-}"
if [ -z "$mirror" ]; then
  mirror="$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
    grep -oE 'https?://[^ ]+/debian/?( |$)' | grep -v -- '-security' | head -n 1 | tr -d ' ' || true)"
  mirror="${mirror:-http://deb.debian.org/debian}"
fi
mirror="${mirror%/}"
security="${mirror%/debian}/debian-security"

cleanup() {
  local status=$?
  trap - EXIT INT TERM
  # Every step of the clean-up runs, whatever an earlier one gave.
  set +e +o pipefail
  # The steps run in a process namespace of their own: ending its first
  # process ends every process in it.
  if [ -n "${steps_pid:-}" ] && kill -0 "$steps_pid" 2>/dev/null; then
    say "ending the steps"
    kill -TERM "$steps_pid" 2>/dev/null
    wait "$steps_pid" 2>/dev/null
  fi
  # The mounts live in a private namespace that ends with its processes; any
  # that reached this one are taken down here, deepest first.
  if [ -d "$root" ]; then
    findmnt -rn -o TARGET | grep -E "^$root(/|$)" | sort -r | while read -r target; do
      umount -l "$target" 2>/dev/null || true
    done
  fi
  if [ -d "$root" ] && [ "${KEEP_ROOT:-}" != "1" ]; then
    if findmnt -rn -o TARGET | grep -qE "^$root(/|$)"; then
      say "mounts are still held under $root; it is left in place"
    else
      rm -rf --one-file-system "$root"
    fi
  fi
  say "finished with status $status"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$fresh"

# The root grows to about 13 GB (the packages, three build folders and the
# build cache); a full disk would fail everything else on this machine too.
need_gb="${FRESH_MIN_FREE_GB:-16}"
free_gb="$(($(df -Pk "$fresh" | awk 'NR == 2 { print $4 }') / 1024 / 1024))"
if [ "$free_gb" -lt "$need_gb" ]; then
  echo "check-fresh-machine.sh: $fresh has ${free_gb} GB free, the run needs about ${need_gb} GB" >&2
  exit 1
fi

# The base root: debootstrap's Debian 12 and nothing else, made once and
# never entered; each run works on a copy.
if [ "${FRESH_NEW_BASE:-}" = "1" ] || [ ! -e "$base/.tessaro-base-complete" ]; then
  if ! command -v debootstrap >/dev/null; then
    say "installing debootstrap on this machine"
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
  fi
  rm -rf --one-file-system "$base" "$base.tmp"
  say "debootstrap bookworm from $mirror"
  debootstrap --keyring=/usr/share/keyrings/debian-archive-keyring.gpg bookworm "$base.tmp" "$mirror"
  # What the Debian installer writes: the release, its updates and the
  # security archive.
  cat >"$base.tmp/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
  touch "$base.tmp/.tessaro-base-complete"
  mv "$base.tmp" "$base"
fi

if [ -e "$root" ]; then
  if findmnt -rn -o TARGET | grep -qE "^$root(/|$)"; then
    echo "check-fresh-machine.sh: $root still holds mounts of an earlier run" >&2
    exit 1
  fi
  rm -rf --one-file-system "$root"
fi
say "copying the base root to $root"
cp -a "$base" "$root"
rm -f "$root/.tessaro-base-complete"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

say "cloning $commit into $checkout (a 0700 folder)"
install -d -m 0700 "$root/root" "$root/root/src"
git clone --quiet --no-hardlinks "$repo" "$root$checkout"
git -C "$root$checkout" checkout --quiet --detach "$commit"

# The commands run as a root login would: in a mount namespace whose root
# is the fresh root (pivot_root, not chroot: the kernel refuses the user
# namespaces that bubblewrap makes to a process in a chroot), with a clean
# environment and CI=true.
in_root() {
  (
    cd "$root"
    # shellcheck disable=SC2016
    exec unshare --mount --propagation private /bin/sh -c '
      pivot_root . mnt && cd / && umount -l /mnt &&
      exec /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash TERM=dumb LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin CI=true DEBIAN_FRONTEND=noninteractive \
        /bin/bash -c "cd \"\$0\" && $1" "$0"' "$checkout" "$1" </dev/null
  )
}

# The steps, in a private mount namespace (no mount outlives them) and a
# process namespace of their own (no process either).
steps() {
  set -euo pipefail
  # The root a mount point of its own, as a machine's root is: what makes a
  # private mount namespace inside (the tests' sshd does) needs that.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  [ -d /dev/shm ] && mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=0755,nosuid,nodev tmpfs "$root/run"
  mkdir -p "$root/run/lock" && chmod 1777 "$root/run/lock"

  say "bash scripts/test.sh (CI=true)"
  local status=0
  in_root 'bash scripts/test.sh' || status=$?
  say "scripts/test.sh ended with status $status"

  say "bash scripts/run.sh (offscreen)"
  local log="$root/tmp/tessaro-run.log"
  # A process group of its own: the stop request below reaches the client
  # and whatever it started.
  setsid bash -c 'in_root "QT_QPA_PLATFORM=offscreen exec bash scripts/run.sh"' >"$log" 2>&1 &
  local client=$! shown=""
  # Bounded: the build is done already, so run.sh only checks it.
  for _ in $(seq 1 600); do
    if grep -q 'main window shown' "$log"; then shown=1; break; fi
    kill -0 "$client" 2>/dev/null || break
    sleep 0.5
  done
  if [ -n "$shown" ] && kill -0 "$client" 2>/dev/null; then
    say "the client started and showed its main window"
  else
    say "the client did not start:"
    tail -n 40 "$log" >&2 || true
    [ "$status" -ne 0 ] || status=1
  fi
  kill -TERM -- "-$client" 2>/dev/null || true
  for _ in $(seq 1 60); do
    kill -0 -- "-$client" 2>/dev/null || break
    sleep 0.5
  done
  if kill -0 -- "-$client" 2>/dev/null; then
    say "the client did not end on SIGTERM within 30 s"
    kill -KILL -- "-$client" 2>/dev/null || true
    [ "$status" -ne 0 ] || status=1
  elif [ -n "$shown" ]; then
    say "the client ended on SIGTERM"
  fi
  wait "$client" 2>/dev/null || true

  # Whatever is still running here ends with the steps.
  local proc left=()
  for proc in "$root"/proc/[0-9]*; do
    [ "${proc##*/}" = 1 ] || left+=("${proc##*/} $(tr '\0' ' ' <"$proc/cmdline" 2>/dev/null)")
  done
  if [ "${#left[@]}" -gt 0 ]; then
    say "processes left in the root, ended now:"
    printf '  %s\n' "${left[@]}"
  fi
  return "$status"
}
export -f steps say in_root
export root checkout started
# In the background, so that a stop request reaches the clean-up at once.
unshare --mount --pid --fork --kill-child --propagation private bash -c steps &
steps_pid=$!
wait "$steps_pid"
