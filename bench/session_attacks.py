#!/usr/bin/env python3
"""The session service under attack, on the loopback only: the real host's success rate and
latency while each attack runs, and the service's memory before and after a flood of connections.

    python3 bench/session_attacks.py build/bin/vqsession [seconds per attack]

Every attacker uses loopback addresses of its own (127.0.0.x, 127.0.1.x, 127.0.2.x); the host
uses 127.0.0.1 unless an attack puts it behind the attacker's address. Each attack runs for a
bounded time and stops by itself.
"""
import os
import socket
import ssl
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

SERVICE = sys.argv[1] if len(sys.argv) > 1 else "build/bin/vqsession"
SECONDS = float(sys.argv[2]) if len(sys.argv) > 2 else 10.0


class Service:
    def __init__(self, options=()):
        self.dir = tempfile.TemporaryDirectory()
        self.cert = os.path.join(self.dir.name, "cert.pem")
        key = os.path.join(self.dir.name, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out",
                        self.cert], check=True, capture_output=True)
        self.process = subprocess.Popen([SERVICE, "--cert", self.cert, "--key", key, *options],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        line = self.process.stdout.readline().decode()
        assert line.startswith("listening "), line
        self.port = int(line.split()[1])
        # The status lines it prints are read away so that it never blocks on them.
        threading.Thread(target=lambda: [None for _ in self.process.stdout], daemon=True).start()
        self.context = ssl.create_default_context(cafile=self.cert)

    def stop(self):
        self.process.kill()
        self.process.wait()

    def rss_kb(self):
        with open(f"/proc/{self.process.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def request(self, source, method, path, key=b"", body=b"", timeout=5.0):
        """(status, body, seconds); status 0 when nothing was answered."""
        start = time.monotonic()
        try:
            raw = socket.create_connection(("127.0.0.1", self.port), timeout=timeout, source_address=(source, 0))
            with self.context.wrap_socket(raw, server_hostname="127.0.0.1") as s:
                head = f"{method} {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                if key:
                    head += f"X-Session-Key: {key.decode()}\r\n"
                head += f"Content-Length: {len(body)}\r\n\r\n"
                s.sendall(head.encode() + body)
                data = b""
                while True:
                    chunk = s.recv(4096)
                    if not chunk:
                        break
                    data += chunk
        except (OSError, ssl.SSLError):
            return 0, b"", time.monotonic() - start
        end = data.find(b"\r\n\r\n")
        if not data.startswith(b"HTTP/1.1 ") or end < 0:
            return 0, b"", time.monotonic() - start
        return int(data[9:12]), data[end + 4:], time.monotonic() - start

    def create(self, source):
        status, body, _ = self.request(source, "POST", "/dancefloors")
        q = urllib.parse.parse_qs(body.decode(errors="replace"))
        return status, q.get("session", [""])[0], q.get("host", [""])[0].encode(), q.get("invite", [""])[0].encode()


def channel(session, digit):
    return f"/dancefloors/{session}{digit}/command"


def host_polls(service, source, session, key, seconds, every=0.5):
    """The host's polls of its clients' channel, every 0.5 s as the program does."""
    results = []
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        status, _, took = service.request(source, "GET", channel(session, 2), key)
        results.append((status, took))
        time.sleep(max(0.0, every - took))
    return results


def report(name, results, note=""):
    ok = [t for s, t in results if s == 200]
    rate = 100.0 * len(ok) / max(1, len(results))
    lat = sorted(t * 1000 for _, t in results)
    median = statistics.median(lat) if lat else 0
    p95 = lat[int(0.95 * (len(lat) - 1))] if lat else 0
    print(f"{name:44s} success {rate:6.1f} % of {len(results):3d}   latency median {median:7.1f} ms"
          f"   95% {p95:7.1f} ms   {note}")


def in_background(work):
    stop = threading.Event()
    threads = [threading.Thread(target=w, args=(stop,), daemon=True) for w in work]
    for t in threads:
        t.start()
    return stop, threads


def baseline():
    service = Service()
    _, session, key, _ = service.create("127.0.0.1")
    report("no attack", host_polls(service, "127.0.0.1", session, key, SECONDS))
    service.stop()


def stale_program():
    """A program polling a lost session from 127.0.0.9; a new host behind the same address."""
    service = Service()

    def stale(stop):
        while not stop.is_set():
            service.request("127.0.0.9", "GET", channel(54321, 2), b"a" * 32)
            time.sleep(0.5)

    stop, threads = in_background([stale])
    time.sleep(12)   # 20 refusals are spent after 10 s
    status, session, key, _ = service.create("127.0.0.9")
    results = host_polls(service, "127.0.0.9", session, key, SECONDS) if status == 200 else [(0, 0)]
    stop.set()
    report("stale program on the host's address", results)
    service.stop()


def flooding_client():
    """One invited client posts as fast as it can; another posts a call every second."""
    service = Service()
    _, session, key, invite = service.create("127.0.0.1")
    fair = []

    def flood(stop):
        while not stop.is_set():
            service.request("127.0.0.11", "POST", channel(session, 2), invite, b"command=X00000130000FLOOD")

    def other(stop):
        while not stop.is_set():
            status, _, took = service.request("127.0.0.12", "POST", channel(session, 2), invite,
                                              b"command=X00000140000ANN")
            fair.append((status, took))
            time.sleep(1.0)

    stop, threads = in_background([flood, flood, other])
    results = host_polls(service, "127.0.0.1", session, key, SECONDS)
    stop.set()
    report("one client flooding posts: the host", results)
    report("one client flooding posts: the other client", fair)
    service.stop()


def session_flood():
    """12 addresses create every session they may; the real host then asks for one."""
    service = Service(["--idle", "20"])
    made = 0
    for a in range(12):
        for _ in range(20):
            made += service.create(f"127.0.0.{30 + a}")[0] == 200
    start = time.monotonic()
    status, body, _ = service.request("127.0.0.1", "POST", "/dancefloors")
    first = body.decode(errors="replace")
    while status != 200 and time.monotonic() - start < 40:
        time.sleep(1)
        status, body, _ = service.request("127.0.0.1", "POST", "/dancefloors")
    waited = time.monotonic() - start
    outcome = f"its session after {waited:.1f} s" if status == 200 else f"no session after {waited:.0f} s"
    print(f"{'12 addresses creating sessions (idle 20 s)':44s} made {made}; the host first got {first[:70]!r};"
          f" {outcome}")
    service.stop()


def connection_flood():
    """32 addresses hold 16 connections each, opening a new one whenever one is closed."""
    service = Service()
    _, session, key, _ = service.create("127.0.0.1")
    service.request("127.0.0.1", "GET", channel(session, 2), key)

    def attacker(address):
        def run(stop):
            held = []
            while not stop.is_set():
                held = [s for s in held if s.fileno() >= 0]
                while len(held) < 16 and not stop.is_set():
                    try:
                        held.append(socket.create_connection(("127.0.0.1", service.port), timeout=1,
                                                             source_address=(address, 0)))
                    except OSError:
                        break
                for s in list(held):
                    s.setblocking(False)
                    try:
                        if s.recv(1) == b"":
                            s.close()
                    except BlockingIOError:
                        pass
                    except OSError:
                        s.close()
                time.sleep(0.01)
            for s in held:
                s.close()
        return run

    stop, threads = in_background([attacker(f"127.0.1.{10 + a}") for a in range(32)])
    time.sleep(2)
    results = host_polls(service, "127.0.0.1", session, key, SECONDS)
    _, new_session, _, _ = service.create("127.0.0.200")
    stop.set()
    report("32 addresses x 16 connections", results, f"new host's session: {'yes' if new_session else 'no'}")
    service.stop()


def memory_flood():
    """Memory before and after 3 rounds of 512 connections that complete their handshake."""
    service = Service()
    service.request("127.0.0.1", "GET", "/dancefloors")
    time.sleep(0.5)
    before = service.rss_kb()
    peak = before
    context = ssl.create_default_context(cafile=service.cert)
    for _ in range(3):
        held = []
        for a in range(32):
            for _ in range(16):
                try:
                    raw = socket.create_connection(("127.0.0.1", service.port), timeout=5,
                                                   source_address=(f"127.0.2.{10 + a}", 0))
                    held.append(context.wrap_socket(raw, server_hostname="127.0.0.1"))
                except (OSError, ssl.SSLError):
                    pass
        peak = max(peak, service.rss_kb())
        for s in held:
            s.close()
    time.sleep(2)
    after = service.rss_kb()
    status, _, took = service.request("127.0.0.1", "GET", "/dancefloors")
    print(f"{'memory, 3 x 512 TLS connections':44s} before {before / 1024:.1f} MB, peak {peak / 1024:.1f} MB,"
          f" after {after / 1024:.1f} MB (then answered {status} in {took * 1000:.0f} ms)")
    service.stop()


if __name__ == "__main__":
    for attack in (baseline, stale_program, flooding_client, session_flood, connection_flood, memory_flood):
        attack()
