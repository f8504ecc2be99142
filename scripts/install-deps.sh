#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, run and test the client.
# Idempotent: safe to run again; it only installs what is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git mold
  # Qt 6.4
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-remoteobjects-dev qt6-5compat-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-svg-dev qt6-qpa-plugins
  qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qtquick-templates
  qml6-module-qtquick-dialogs qml6-module-qtqml-models qml6-module-qt5compat-graphicaleffects
  qml6-module-qttest qml6-module-qtquick-shapes qml6-module-qtremoteobjects
  libgl-dev libxkbcommon-dev
  # libraries
  libssh-dev libssl-dev zlib1g-dev libqrcodegencpp-dev qtkeychain-qt6-dev
  # test and runtime tools: keyring, sshd, stand-in server tools, display
  dbus dbus-x11 gnome-keyring libsecret-tools openssh-server openssh-client
  xvfb xauth openssl python3 jq xxd bubblewrap iproute2 procps psmisc util-linux
  # the C library's messages in other languages (a connection's errors under LANGUAGE=ru)
  libc-l10n
  # the window manager's close request in the quit-while-connected test
  python3-xlib
  easy-rsa wireguard-tools openvpn libnss3-tools curl ca-certificates
  # real WireGuard tunnels between network namespaces in the tunnel tests
  wireguard-go iputils-ping
  # real peer for the share-link tests
  v2ray
  # what the real cores open, bind and connect to, in the tests of imported configs
  strace
  # fuzz targets (libFuzzer)
  clang libclang-rt-14-dev
  # real QR code reader for the exported codes
  zbar-tools
  # checks of the server scripts
  shellcheck
  # interface resources: icons, flags, the interface font and the fonts of
  # the scripts it lacks, the tray icons' renderer, the QML file dialog's model
  bootstrap-icons iso-flags-svg fonts-inter fonts-noto-core librsvg2-bin
  qml6-module-qt-labs-folderlistmodel
  # the faces of the scripts the interface font lacks: the Arabic script's UI
  # face, shipped in the resources, and Simplified Chinese, taken from the
  # system (too large to ship)
  fonts-noto-ui-core fonts-noto-cjk
  # SFTP drives (sshfs over FUSE)
  sshfs fuse3
  # IKEv2 connections: strongSwan's charon and swanctl; user-space ESP
  # (kernel-libipsec) for machines without kernel IPsec, as in the tests
  strongswan-charon strongswan-swanctl libcharon-extra-plugins libstrongswan-extra-plugins
  # strongSwan's standard plugins (openssl, gcm, aesni, agent: charon and
  # swanctl read the certificates with them) and charon's EAP/XAuth logins;
  # both only recommended by strongSwan, so named here
  libstrongswan-standard-plugins libcharon-extauth-plugins
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  ssh_was_installed=""
  dpkg-query -W -f='${Status}' openssh-server 2>/dev/null | grep -q "install ok installed" && ssh_was_installed=1

  # Packages start their services when installed (openssh-server starts
  # sshd). A policy-rc.d that answers 101 ("action forbidden") keeps every
  # service as it was during the installation: nothing new starts, nothing
  # that runs is restarted. A policy-rc.d of the machine's own is put back.
  policy=/usr/sbin/policy-rc.d
  saved="$policy.tessaro-saved"
  restore_policy() {
    if [ -e "$saved" ]; then $SUDO mv -f "$saved" "$policy"; else $SUDO rm -f "$policy"; fi
  }
  # (A saved one left by an interrupted run is already the machine's own.)
  [ -e "$policy" ] && [ ! -e "$saved" ] && $SUDO mv -f "$policy" "$saved"
  trap restore_policy EXIT
  printf '#!/bin/sh\n# Installed by scripts/install-deps.sh while it runs apt-get.\nexit 101\n' |
    $SUDO tee "$policy" >/dev/null
  $SUDO chmod 755 "$policy"

  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
  restore_policy
  trap - EXIT

  # The tests run their own sshd; one installed here for them is not
  # started at the next boot either.
  if [ -z "$ssh_was_installed" ]; then
    if command -v deb-systemd-helper >/dev/null; then
      $SUDO deb-systemd-helper disable ssh.service ssh.socket >/dev/null 2>&1 || true
    fi
    if command -v update-rc.d >/dev/null; then
      $SUDO update-rc.d ssh disable >/dev/null 2>&1 || true
    fi
  fi
fi
