#!/usr/bin/python3
"""Stands in for a desktop's system tray on an X display: owns the tray
selection of the first screen (_NET_SYSTEM_TRAY_S0) and announces it, as a
panel's tray does, so that programs find a tray to put their icon in. It
docks nothing. Prints "ready" once the selection is its own and runs until
its standard input closes or it is terminated.

Usage: x11_tray_standin.py DISPLAY"""

import select
import sys

from Xlib import X, display, protocol


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    screen_display = display.Display(sys.argv[1])
    screen = screen_display.screen()
    root = screen.root
    selection = screen_display.intern_atom("_NET_SYSTEM_TRAY_S0")
    manager = screen_display.intern_atom("MANAGER")
    owner = root.create_window(-1, -1, 1, 1, 0, screen.root_depth)
    owner.set_selection_owner(selection, X.CurrentTime)
    screen_display.sync()
    if screen_display.get_selection_owner(selection) != owner:
        print("the tray selection is held by another program", file=sys.stderr)
        return 1
    announce = protocol.event.ClientMessage(window=root, client_type=manager,
                                            data=(32, [X.CurrentTime, selection, owner.id, 0, 0]))
    root.send_event(announce, event_mask=X.StructureNotifyMask)
    screen_display.flush()
    print("ready", flush=True)
    while True:
        readable, _, _ = select.select([sys.stdin, screen_display.fileno()], [], [])
        if sys.stdin in readable and not sys.stdin.read(1):
            return 0
        while screen_display.pending_events():
            screen_display.next_event()


if __name__ == "__main__":
    sys.exit(main())
