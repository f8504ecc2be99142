#!/usr/bin/python3 -IS
"""Stand-in for the Docker command line on the test server: see
dockercli.py. The kit's tools/docker (a compiled program) serves the plain
forms of the common "docker exec", "ps", "rm" and "pull" itself and runs this
for every other call. The work is in a module, so that Python keeps it
compiled instead of reading the whole stand-in again at every call."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
import dockercli  # noqa: E402

sys.exit(dockercli.main())
