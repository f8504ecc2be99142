#!/usr/bin/env python3
"""The forwarding of the tun2socks stand-in: it carries TCP connections
through the SOCKS5 proxy that tun2socks got, as the real bridge carries the
TUN device's traffic, without touching a device.

    socks_forward.py <device> <listen port>=<host>:<port>

The proxy ("socks5://<user>:<password>@<host>:<port>") comes in the
environment variable TUN2SOCKS_PROXY, never on the command line. Every
connection accepted on 127.0.0.1:<listen port> is carried through the proxy
(user name and password authentication) to <host>:<port>. Once it listens it
writes the bridge's stack line (without the credentials) on standard error;
it runs until it is killed.
"""

import os
import socket
import sys
import threading
from urllib.parse import unquote, urlsplit


def recv_exact(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise ConnectionError("the proxy closed the connection")
        data += chunk
    return data


def open_through_proxy(proxy, host, port):
    upstream = socket.create_connection((proxy.hostname, proxy.port), timeout=10)
    try:
        upstream.sendall(b"\x05\x01\x02")
        if recv_exact(upstream, 2) != b"\x05\x02":
            raise ConnectionError("the proxy refused password authentication")
        user = unquote(proxy.username or "").encode()
        password = unquote(proxy.password or "").encode()
        upstream.sendall(b"\x01" + bytes([len(user)]) + user + bytes([len(password)]) + password)
        if recv_exact(upstream, 2)[1] != 0:
            raise ConnectionError("the proxy refused the credentials")
        name = host.encode()
        upstream.sendall(b"\x05\x01\x00\x03" + bytes([len(name)]) + name + port.to_bytes(2, "big"))
        reply = recv_exact(upstream, 4)
        if reply[1] != 0:
            raise ConnectionError("the proxy refused the connection (%d)" % reply[1])
        kind = reply[3]
        length = 4 if kind == 1 else 16 if kind == 4 else recv_exact(upstream, 1)[0]
        recv_exact(upstream, length + 2)
        upstream.settimeout(None)
        return upstream
    except BaseException:
        upstream.close()
        raise


def pump(source, sink):
    try:
        while True:
            data = source.recv(65536)
            if not data:
                break
            sink.sendall(data)
    except OSError:
        pass
    finally:
        for sock in (source, sink):
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


def carry(client, proxy, host, port):
    try:
        upstream = open_through_proxy(proxy, host, port)
    except (OSError, ConnectionError) as error:
        print("[TCP] %s:%d failed: %s" % (host, port, error), file=sys.stderr, flush=True)
        client.close()
        return
    print("[TCP] 127.0.0.1 <-> %s:%d" % (host, port), file=sys.stderr, flush=True)
    back = threading.Thread(target=pump, args=(upstream, client), daemon=True)
    back.start()
    pump(client, upstream)
    back.join()
    client.close()
    upstream.close()


def main():
    if len(sys.argv) != 3 or "=" not in sys.argv[2]:
        print("socks_forward: usage: socks_forward.py <device> <listen port>=<host>:<port>", file=sys.stderr)
        return 2
    device = sys.argv[1]
    listen, target = sys.argv[2].split("=", 1)
    host, port = target.rsplit(":", 1)
    proxy = urlsplit(os.environ.pop("TUN2SOCKS_PROXY", ""))
    if proxy.scheme != "socks5" or not proxy.hostname or not proxy.port:
        print("socks_forward: TUN2SOCKS_PROXY must be a socks5:// URL", file=sys.stderr)
        return 2
    server = socket.create_server(("127.0.0.1", int(listen)))
    print("[STACK] %s <-> socks5://%s:%d" % (device, proxy.hostname, proxy.port), file=sys.stderr, flush=True)
    while True:
        client, _ = server.accept()
        threading.Thread(target=carry, args=(client, proxy, host, int(port)), daemon=True).start()


if __name__ == "__main__":
    sys.exit(main())
