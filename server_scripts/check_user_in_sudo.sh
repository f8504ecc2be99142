# Shows whether the login user may use sudo: the user's groups line and the
# messages of sudo for a harmless command, and last "tessaro:sudo-works" when
# sudo runs that command without asking (whatever group gives the right).
if which apt-get > /dev/null 2>&1 || command -v apt-get > /dev/null 2>&1; then pm=apt-get; opt="--version";\
elif which dnf > /dev/null 2>&1 || command -v dnf > /dev/null 2>&1; then pm=dnf; opt="--version";\
elif which yum > /dev/null 2>&1 || command -v yum > /dev/null 2>&1; then pm=yum; opt="--version";\
elif which zypper > /dev/null 2>&1 || command -v zypper > /dev/null 2>&1; then pm=zypper; opt="--version";\
elif which pacman > /dev/null 2>&1 || command -v pacman > /dev/null 2>&1; then pm=pacman; opt="--version";\
else pm="uname"; opt="-a"; fi;\
CUR_USER=$(whoami 2> /dev/null || basename "$HOME");\
if [ "$LANG" != "en_US.UTF-8" ] && [ "$LANG" != "C.UTF-8" ] && [ "$LANG" != "C" ]; then export LC_ALL=C; fi;\
sudo -K;\
cd ~ || true;\
groups_line=$(groups "$CUR_USER");\
if [ "$CUR_USER" = "root" ] || echo "$groups_line" | grep -qwE 'sudo|wheel'; then \
  echo "$groups_line";\
  sudo -nu "$CUR_USER" "$pm" "$opt" > /dev/null;\
  sudo -n "$pm" "$opt" > /dev/null;\
fi;\
if sudo -n "$pm" "$opt" > /dev/null 2>&1; then echo "tessaro:sudo-works"; fi
