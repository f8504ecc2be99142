#!/usr/bin/python3
"""Asks every top-level window of an X display whose title is the given one
to close, the way a window manager does when the user presses the window's
close button (a WM_DELETE_WINDOW message). Exits 0 when at least one window
was asked, 1 when none had that title.

Usage: x11_close_window.py DISPLAY TITLE"""

import sys

from Xlib import X, display, protocol


def windows_titled(window, title):
    for child in window.query_tree().children:
        try:
            name = child.get_wm_name()
        except Exception:  # a window that went away meanwhile
            continue
        if name == title:
            yield child
        yield from windows_titled(child, title)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    screen_display = display.Display(sys.argv[1])
    protocols = screen_display.intern_atom("WM_PROTOCOLS")
    delete = screen_display.intern_atom("WM_DELETE_WINDOW")
    asked = 0
    for window in windows_titled(screen_display.screen().root, sys.argv[2]):
        message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        asked += 1
    screen_display.flush()
    screen_display.close()
    return 0 if asked else 1


if __name__ == "__main__":
    sys.exit(main())
