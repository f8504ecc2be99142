# Says whether the package manager's lock is held: its last line is
# "tessaro:lock-held" or "tessaro:lock-free" (whatever else the login or the
# tools print), or "tessaro:lock-unknown" after sudo's own answer when sudo
# does not let the login run the lock tool (sudo's refusal and a lock that
# nobody holds end the tool alike, so sudo is asked first).
# The lock file list is split into words and globbed on purpose.
# shellcheck disable=SC2086
if which apt-get > /dev/null 2>&1 || command -v apt-get > /dev/null 2>&1; then lock_tool="fuser"; lock_files="/var/lib/dpkg/lock-frontend";\
elif which dnf > /dev/null 2>&1 || command -v dnf > /dev/null 2>&1; then lock_tool="fuser"; lock_files="/var/cache/dnf/* /var/run/dnf/* /var/lib/dnf/* /var/lib/rpm/*";\
elif which yum > /dev/null 2>&1 || command -v yum > /dev/null 2>&1; then lock_tool="cat"; lock_files="/var/run/yum.pid";\
elif which zypper > /dev/null 2>&1 || command -v zypper > /dev/null 2>&1; then lock_tool="cat"; lock_files="/var/run/zypp.pid";\
elif which pacman > /dev/null 2>&1 || command -v pacman > /dev/null 2>&1; then lock_tool="fuser"; lock_files="/var/lib/pacman/db.lck";\
else echo "Packet manager not found"; echo "Internal error"; exit 1; fi;\
CUR_USER=$(whoami 2> /dev/null || basename "$HOME");\
if sudo -n which $lock_tool > /dev/null 2>&1 || command -v $lock_tool > /dev/null 2>&1; then \
  if [ "$CUR_USER" != "root" ] && ! sudo -n -l $lock_tool > /dev/null 2>&1; then \
    sudo -n -l $lock_tool 2>&1 | head -n 5; echo "tessaro:lock-unknown";\
  else \
    holders=$(sudo -n $lock_tool $lock_files 2> /dev/null);\
    if [ -n "$holders" ]; then echo "$holders"; echo "tessaro:lock-held"; else echo "tessaro:lock-free"; fi;\
  fi;\
else echo "$lock_tool not installed"; echo "tessaro:lock-free"; fi
