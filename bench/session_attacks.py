#!/usr/bin/env python3
"""The session service under attack, on the loopback only: the real host's success rate and
latency while each attack runs, and the service's memory before and after a flood of connections;
beside them a club of 30 laptops behind one address, at the program's pace.

    python3 bench/session_attacks.py build/bin/vqsession [seconds per attack] [case ...]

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
CASES = sys.argv[3:]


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
    """One invited client posts as fast as it can; another posts a call every second. Beside the
    host's polls: how long each of the other client's posts waited until the host read it."""
    service = Service()
    _, session, key, invite = service.create("127.0.0.1")
    fair = []
    posted = {}
    lock = threading.Lock()

    def flood(stop):
        while not stop.is_set():
            service.request("127.0.0.11", "POST", channel(session, 2), invite, b"command=X00000130000FLOOD")

    def other(stop):
        n = 0
        while not stop.is_set():
            n += 1
            payload = f"X00000140000A{n:04d}".encode()
            sent = time.monotonic()
            status, _, took = service.request("127.0.0.12", "POST", channel(session, 2), invite, b"command=" + payload)
            fair.append((status, took))
            if status == 200:
                with lock:
                    posted[payload] = sent
            time.sleep(1.0)

    stop, threads = in_background([flood, flood, other])
    results, read = host_reads(service, "127.0.0.1", session, key, SECONDS)
    stop.set()
    report("one client flooding posts: the host", results)
    report("one client flooding posts: the other client", fair)
    with lock:
        waits = [read[p] - t for p, t in posted.items() if p in read]
        unread = sum(1 for p in posted if p not in read)
    report_waits("one client flooding posts: other's post to host", waits, unread)
    service.stop()


def host_reads(service, source, session, key, seconds, every=0.5, calls_every=0.0):
    """The host's polls of its clients' channel, every 0.5 s, as the program reads it: every post
    waiting in one poll (".../commands"; one at a time from a service without it); when each text
    was first read; with calls_every, a call posted on the host's channel that often as well."""
    results, read = [], {}
    end = time.monotonic() + seconds
    next_call, n = time.monotonic(), 0
    path = channel(session, 2) + "s"
    while time.monotonic() < end:
        start = time.monotonic()
        if calls_every and start >= next_call:
            n += 1
            status, _, took = service.request(source, "POST", channel(session, 1), key,
                                              f"command=X{n % 1000:03d}00130000".encode())
            results.append((status, took))
            next_call += calls_every
        status, body, took = service.request(source, "GET", path, key)
        if status == 404 and path.endswith("s"):
            path = channel(session, 2)
            status, body, took = service.request(source, "GET", path, key)
        results.append((status, took))
        for text in body.split(b"\n") if status == 200 else []:
            if text and text not in read:
                read[text] = time.monotonic()
        time.sleep(max(0.0, every - (time.monotonic() - start)))
    return results, read


def report_waits(name, waits, unread):
    waits = sorted(w * 1000 for w in waits)
    median = statistics.median(waits) if waits else 0
    p95 = waits[int(0.95 * (len(waits) - 1))] if waits else 0
    top = waits[-1] if waits else 0
    print(f"{name:44s} read {len(waits):4d}, unread {unread:3d}   wait median {median:7.1f} ms"
          f"   95% {p95:7.1f} ms   max {top:7.1f} ms")


def club():
    """30 laptops behind one address (127.0.0.50) join the host's session at once and follow it at
    the program's pace: each asks for a key of its own (a service without them: the invitation
    serves), posts its join text, then every 0.5 s polls the host's channel, with the join
    sequence's posts (empty, join text at line 1 after 3 s, empty after 3 s more) and one call of
    its own (from 10 s on, a laptop a second). A refused request is sent again after the wait the service names (1 s when it
    names none), as the program does. The host polls every 0.5 s and calls every 2 s."""
    service = Service()
    club_address, clients = "127.0.0.50", 30
    _, session, key, invite = service.create("127.0.0.1")
    service.request("127.0.0.1", "GET", channel(session, 2), key)
    seconds = max(SECONDS, 40.0)
    joins, polls, posts = [], [], []
    posted, lock = {}, threading.Lock()
    own_keys = []

    def send(method, path, client_key, body=b"", into=None, attempts=5):
        for _ in range(attempts):
            status, reply, took = service.request(club_address, method, path, client_key, body)
            if into is not None:
                into.append((status, took))
            if status not in (429, 503):
                return status, reply
            text = reply.decode(errors="replace")
            wait = 1
            if "try again in " in text:
                wait = int(text.split("try again in ")[1].split()[0])
            time.sleep(wait)
        return status, reply

    def laptop(index):
        def run(stop):
            name = f"LAPTOP{index:02d}"
            status, reply = send("POST", f"/dancefloors/{session}/clients", invite, b"command=", joins)
            client_key = invite
            if status == 200:
                got = urllib.parse.parse_qs(reply.decode(errors="replace")).get("client", [""])[0].encode()
                if len(got) == 32:
                    client_key = got
            elif status != 404:
                return
            with lock:
                own_keys.append(client_key != invite)
            send("POST", channel(session, 2), client_key, f"command=C0010120{name}".encode(), joins)
            tick, call_at = 0, 20 + 2 * index
            start = time.monotonic()
            while not stop.is_set():
                outbox = []
                if tick in (0, 12):
                    outbox.append(b"")
                elif tick == 6:
                    outbox.append(f"C0010120{name}".encode())
                if tick == call_at:
                    payload = f"X001{1000 + tick % 1000:04d}0000{name}".encode()
                    outbox.append(payload)
                for payload in outbox:
                    sent = time.monotonic()
                    status, _ = send("POST", channel(session, 2), client_key, b"command=" + payload, posts)
                    if status == 200 and payload.startswith(b"X"):
                        with lock:
                            posted[payload] = sent
                status, _, took = service.request(club_address, "GET", channel(session, 1), client_key)
                polls.append((status, took))
                tick += 1
                stop.wait(max(0.0, start + tick * 0.5 - time.monotonic()))
        return run

    stop, threads = in_background([laptop(i) for i in range(clients)])
    results, read = host_reads(service, "127.0.0.1", session, key, seconds, calls_every=2.0)
    stop.set()
    for t in threads:
        t.join()
    refused = lambda rs: sum(1 for s, _ in rs if s == 429)
    everything = joins + polls + posts
    keys = f"{len(own_keys)} of {clients} joined, {sum(own_keys)} with keys of their own"
    report(f"club of {clients} behind one address: the host", results)
    report(f"club of {clients}: the clients' joins", joins, keys)
    report(f"club of {clients}: the clients' polls", polls)
    report(f"club of {clients}: the clients' posts", posts)
    with lock:
        waits = [read[p] - t for p, t in posted.items() if p in read]
        unread = sum(1 for p in posted if p not in read)
    report_waits(f"club of {clients}: a client's call to the host", waits, unread)
    print(f"{'club of ' + str(clients) + ': refusals (429)':44s} {refused(everything)} of {len(everything)} requests"
          f" ({seconds:.0f} s)")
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
    time.sleep(5)   # the service gives memory back in two passes, 1 s and 4 s after the flood
    after = service.rss_kb()
    status, _, took = service.request("127.0.0.1", "GET", "/dancefloors")
    print(f"{'memory, 3 x 512 TLS connections':44s} before {before / 1024:.1f} MB, peak {peak / 1024:.1f} MB,"
          f" after {after / 1024:.1f} MB (then answered {status} in {took * 1000:.0f} ms)")
    service.stop()


if __name__ == "__main__":
    for case in (baseline, stale_program, flooding_client, session_flood, connection_flood, memory_flood, club):
        if not CASES or case.__name__ in CASES:
            case()
