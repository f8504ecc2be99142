# Says whether the package manager's lock is held: its last line is
# "tessaro:lock-held" or "tessaro:lock-free" (whatever else the login or the
# tools print), or "tessaro:lock-unknown" after the refusal's own words when
# the lock tool could not be run (sudo refuses it, or asks a password for it,
# or root's tool fails). The tool's "nobody holds it" and a tool that never
# ran end alike, so the tool is first run on its own (its version, or an
# empty file), as the login runs it: only its exit status there says that
# the answer after it is the tool's. A login named root runs it without sudo.
# The lock file list is split into words and globbed on purpose.
# shellcheck disable=SC2086
if which apt-get > /dev/null 2>&1 || command -v apt-get > /dev/null 2>&1; then lock_tool="fuser"; probe="-V"; lock_files="/var/lib/dpkg/lock-frontend";\
elif which dnf > /dev/null 2>&1 || command -v dnf > /dev/null 2>&1; then lock_tool="fuser"; probe="-V"; lock_files="/var/cache/dnf/* /var/run/dnf/* /var/lib/dnf/* /var/lib/rpm/*";\
elif which yum > /dev/null 2>&1 || command -v yum > /dev/null 2>&1; then lock_tool="cat"; probe="/dev/null"; lock_files="/var/run/yum.pid";\
elif which zypper > /dev/null 2>&1 || command -v zypper > /dev/null 2>&1; then lock_tool="cat"; probe="/dev/null"; lock_files="/var/run/zypp.pid";\
elif which pacman > /dev/null 2>&1 || command -v pacman > /dev/null 2>&1; then lock_tool="fuser"; probe="-V"; lock_files="/var/lib/pacman/db.lck";\
else echo "Packet manager not found"; echo "Internal error"; exit 1; fi;\
CUR_USER=$(whoami 2> /dev/null || basename "$HOME");\
if [ "$CUR_USER" = "root" ]; then as_root=""; else as_root="sudo -n"; fi;\
if sudo -n which $lock_tool > /dev/null 2>&1 || command -v $lock_tool > /dev/null 2>&1; then \
  if ! $as_root $lock_tool $probe > /dev/null 2>&1; then \
    $as_root $lock_tool $probe 2>&1 | head -n 5; echo "tessaro:lock-unknown";\
  elif holders=$($as_root $lock_tool $lock_files 2> /dev/null); then echo "$holders"; echo "tessaro:lock-held";\
  else echo "tessaro:lock-free"; fi;\
else echo "$lock_tool not installed"; echo "tessaro:lock-free"; fi
