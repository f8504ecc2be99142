# Installs conntrack (needed by the proxies that count connections). Runs
# after the sudo check has passed, so plain sudo is used here.
# The option lists kept in variables are split into words on purpose.
# shellcheck disable=SC2086
if command -v conntrack > /dev/null 2>&1; then echo "conntrack already installed"; exit 0; fi;\
if which apt-get > /dev/null 2>&1; then pm=apt-get; pkg=conntrack; silent_inst="-yq install --install-recommends"; check_pkgs="-yq update"; dist="debian";\
elif which dnf > /dev/null 2>&1; then pm=dnf; pkg=conntrack-tools; silent_inst="-yq install"; check_pkgs="-yq check-update"; dist="fedora";\
elif which yum > /dev/null 2>&1; then pm=yum; pkg=conntrack-tools; silent_inst="-y -q install"; check_pkgs="-y -q check-update"; dist="centos";\
elif which zypper > /dev/null 2>&1; then pm=zypper; pkg=conntrack-tools; silent_inst="-nq install"; check_pkgs="-nq refresh"; dist="opensuse";\
elif which pacman > /dev/null 2>&1; then pm=pacman; pkg=conntrack-tools; silent_inst="-S --noconfirm --noprogressbar --quiet"; check_pkgs="-Sup"; dist="archlinux";\
else echo "Packet manager not found"; exit 0; fi;\
if [ "$dist" = "debian" ]; then export DEBIAN_FRONTEND=noninteractive; fi;\
sudo $pm $check_pkgs;\
sudo $pm $silent_inst $pkg;\
if command -v conntrack > /dev/null 2>&1; then echo "conntrack installed"; else echo "conntrack install failed"; fi
