# Installs sudo, the helper tools (which, fuser, lsof) and Docker with the
# server's package manager, and makes sure the Docker service runs.
# The option lists kept in variables are split into words on purpose.
# tessaro_sudo_standin is set for a root login on a server without sudo,
# whose "sudo" runs the command itself until sudo is installed.
# shellcheck disable=SC2086
if which apt-get > /dev/null 2>&1 || command -v apt-get > /dev/null 2>&1; then pm=apt-get; silent_inst="-yq install --install-recommends"; what_pkg="-s install"; check_pkgs="-yq update"; docker_pkg="docker.io"; dist="debian";\
elif which dnf > /dev/null 2>&1 || command -v dnf > /dev/null 2>&1; then pm=dnf; silent_inst="-yq install"; what_pkg="--assumeno install --setopt=tsflags=test"; check_pkgs="-yq check-update"; docker_pkg="docker"; dist="fedora";\
elif which yum > /dev/null 2>&1 || command -v yum > /dev/null 2>&1; then pm=yum; silent_inst="-y -q install"; what_pkg="--assumeno install --setopt=tsflags=test"; check_pkgs="-y -q check-update"; docker_pkg="docker"; dist="centos";\
elif which zypper > /dev/null 2>&1 || command -v zypper > /dev/null 2>&1; then pm=zypper; silent_inst="-nq install"; what_pkg="--dry-run install"; check_pkgs="-nq refresh"; docker_pkg="docker"; dist="suse";\
elif which pacman > /dev/null 2>&1 || command -v pacman > /dev/null 2>&1; then pm=pacman; silent_inst="-S --noconfirm --noprogressbar --quiet"; what_pkg="-Sp"; check_pkgs="-Sup"; docker_pkg="docker"; dist="archlinux";\
else echo "Packet manager not found"; exit 1; fi;\
echo "Dist: $dist, Packet manager: $pm, Install command: $silent_inst, What pkg command: $what_pkg, Check pkgs command: $check_pkgs, Docker pkg: $docker_pkg, Language: $LANG";\
if [ "$LANG" != "en_US.UTF-8" ] && [ "$LANG" != "C.UTF-8" ] && [ "$LANG" != "C" ]; then export LC_ALL=C; fi;\
if [ "$dist" = "debian" ]; then export DEBIAN_FRONTEND=noninteractive; fi;\
if [ -n "${tessaro_sudo_standin:-}" ] || ! command -v sudo > /dev/null 2>&1; then $pm $check_pkgs; $pm $silent_inst sudo; fi;\
if ! command -v which > /dev/null 2>&1; then sudo -n $pm $check_pkgs; sudo -n $pm $silent_inst which; fi;\
if ! command -v fuser > /dev/null 2>&1; then sudo -n $pm $check_pkgs; sudo -n $pm $silent_inst psmisc; fi;\
if ! command -v lsof > /dev/null 2>&1; then sudo -n $pm $check_pkgs; sudo -n $pm $silent_inst lsof; fi;\
if ! command -v docker > /dev/null 2>&1; then \
  sudo -n $pm $check_pkgs;\
  check_podman=$(sudo -n $pm $what_pkg $docker_pkg 2>&1 | grep -i podman);\
  if [ -n "$check_podman" ]; then echo "Container runtime is not supported"; exit 1; fi;\
  sudo -n $pm $silent_inst $docker_pkg; sleep 5; sudo -n systemctl enable --now docker; sleep 5;\
fi;\
if [ "$(cat /sys/module/apparmor/parameters/enabled 2> /dev/null)" = "Y" ]; then \
  if ! command -v apparmor_parser > /dev/null 2>&1; then sudo -n $pm $check_pkgs; sudo -n $pm $silent_inst apparmor; fi;\
fi;\
if [ "$(systemctl is-active docker)" != "active" ]; then \
  sleep 5; sudo -n systemctl start docker; sleep 5;\
  if [ "$(systemctl is-active docker)" != "active" ]; then echo "Container runtime service not running"; fi;\
fi;\
sudo -n docker --version 2> /dev/null || docker --version;\
uname -sr
