uname -a
