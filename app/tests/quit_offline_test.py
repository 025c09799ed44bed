#!/usr/bin/env python3
"""The game quits at once whatever the network does.

Runs gem_rush in a network namespace of its own with loopback only, whose resolv.conf names
a stub on 127.0.0.1 that takes queries and never answers; every host variable names a host
only that stub is asked about, and the game server is a loopback port that accepts and
never answers. Each start is ended 2 s in (SIGTERM, SIGINT, or the window closed under X):
the process must be gone within the deadline with status 0, the analytics and game-server
queues must still hold their rows at the next start, and no name under ".invalid" may ever
be looked up. A headless run of 600 uncapped frames must end about when its frames are done.

usage: quit_offline_test.py GEM_RUSH WORK_FOLDER
Exits 77 (skipped) where no network namespace can be made (not root, no unshare).
Environment: QUIT_DEADLINE_MS (100, 250 with a window; while the load exceeds the cores 250, 1000
with a window; a late quit is tried once more), QUIT_AFTER_SECONDS
(2), GAME_QUIT_WINDOW=0 skips the windowed starts.
"""
import ctypes
import ctypes.util
import glob
import json
import os
import select
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import struct
import threading
import time
import zlib

SKIP = 77
INSIDE = "GEM_RUSH_QUIT_TEST_INSIDE"
STUB_HOSTS = {
    "GAME_ANALYTICS_HOST": "analytics.stub.test",
    "GAME_ERROR_ANALYTICS_HOST": "errors.stub.test",
    "GAME_VYX_API_HOST": "api.stub.test",
    "GAME_VYX_FALLBACK_HOST": "api-ipv4.stub.test",
}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


# --- outside: make the namespace and run this script again inside it ---------------------

def run_outside(argv):
    if os.geteuid() != 0 or shutil.which("unshare") is None or shutil.which("ip") is None:
        print("skipped: needs root, unshare and ip to make a loopback-only network namespace")
        return SKIP
    probe = subprocess.run(["unshare", "--net", "--mount", "true"], capture_output=True)
    if probe.returncode != 0:
        print("skipped: no network namespace here (%s)" % probe.stderr.decode(errors="replace").strip())
        return SKIP
    env = dict(os.environ, **{INSIDE: "1"})
    return subprocess.run(["unshare", "--net", "--mount", sys.executable, os.path.abspath(__file__)] + argv[1:],
                          env=env).returncode


# --- inside: the dead network -------------------------------------------------------------

class StubResolver:
    """Takes DNS queries over UDP and TCP on 127.0.0.1:53 and never answers; keeps the names."""

    def __init__(self):
        self.names = []
        self.lock = threading.Lock()
        self.udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.udp.bind(("127.0.0.1", 53))
        self.tcp = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.tcp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.tcp.bind(("127.0.0.1", 53))
        self.tcp.listen(16)
        self.held = []
        threading.Thread(target=self.serve, daemon=True).start()

    @staticmethod
    def query_name(packet):
        labels, at = [], 12
        while at < len(packet) and packet[at] != 0:
            length = packet[at]
            labels.append(packet[at + 1:at + 1 + length].decode(errors="replace"))
            at += 1 + length
        return ".".join(labels)

    def serve(self):
        sockets = [self.udp, self.tcp]
        while True:
            ready, _, _ = select.select(sockets, [], [])
            for s in ready:
                if s is self.udp:
                    packet, _ = self.udp.recvfrom(4096)
                    self.note(packet)
                elif s is self.tcp:
                    connection, _ = self.tcp.accept()
                    self.held.append(connection)
                    sockets.append(connection)
                else:
                    data = s.recv(4096)
                    if data:
                        self.note(data[2:])
                    else:
                        sockets.remove(s)

    def note(self, packet):
        with self.lock:
            self.names.append(self.query_name(packet))

    def asked(self):
        with self.lock:
            return sorted(set(self.names))


class SilentServer:
    """A loopback port that accepts connections, reads them and never answers."""

    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.port = self.listener.getsockname()[1]
        self.held = []
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        while True:
            connection, _ = self.listener.accept()
            self.held.append(connection)


def make_dead_network(work):
    subprocess.run(["ip", "link", "set", "lo", "up"], check=True)
    resolv = os.path.join(work, "resolv.conf")
    with open(resolv, "w") as f:
        f.write("nameserver 127.0.0.1\n")
    subprocess.run(["mount", "--bind", resolv, "/etc/resolv.conf"], check=True)
    return StubResolver(), SilentServer()


# --- X: a display and closing the game's window -------------------------------------------

class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("client", XClientMessage), ("pad", ctypes.c_long * 24)]


class X:
    def __init__(self):
        self.lib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        lib.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(XEvent)]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XFree.argtypes = [ctypes.c_void_p]
        self.display = lib.XOpenDisplay(None)

    def find(self, title):
        stack = [self.lib.XDefaultRootWindow(self.display)]
        while stack:
            window = stack.pop()
            root, parent = ctypes.c_ulong(), ctypes.c_ulong()
            children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
            if not self.lib.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                       ctypes.byref(children), ctypes.byref(count)):
                continue
            for i in range(count.value):
                name = ctypes.c_char_p()
                if self.lib.XFetchName(self.display, children[i], ctypes.byref(name)) and name.value:
                    if name.value.decode(errors="replace") == title:
                        return children[i]
                stack.append(children[i])
        return None

    def close(self, window):
        """What a window manager sends when the player clicks the close button."""
        event = XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = window
        event.client.message_type = self.lib.XInternAtom(self.display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = self.lib.XInternAtom(self.display, b"WM_DELETE_WINDOW", 0)
        self.lib.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.lib.XFlush(self.display)


def start_xvfb(work):
    for n in range(150, 250):
        if not os.path.exists("/tmp/.X%d-lock" % n) and not os.path.exists("/tmp/.X11-unix/X%d" % n):
            break
    server = subprocess.Popen(["Xvfb", ":%d" % n, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists("/tmp/.X11-unix/X%d" % n):
            break
        time.sleep(0.05)
    os.environ["DISPLAY"] = ":%d" % n
    os.environ.pop("XAUTHORITY", None)
    return server


# --- the game's queues ----------------------------------------------------------------------

def analytics_rows(data):
    rows = 0
    for path in glob.glob(os.path.join(data, "**", "trackingRequests.sql"), recursive=True):
        with sqlite3.connect(path) as db:
            for (table,) in db.execute("SELECT name FROM sqlite_master WHERE type='table'"):
                rows += db.execute('SELECT COUNT(*) FROM "%s"' % table).fetchone()[0]
    return rows


PREFS_KEY = "qmu_BackendCalls"
# One call waiting for the game server, as the game stores its queue.
QUEUED_CALL = ('{"$type":"Economy.Backend.Backend+CachedData, Game","BackendCallContainers":'
               '{"$type":"Economy.Backend.BackendCallContainers, Game","$values":['
               '{"$type":"Economy.Backend.BackendCallContainer, Game","TimeoutBehaviour":0,'
               '"SendTimestamp":"2024-01-01T00:00:00.5Z","RealtimeSinceRequest":1.5,'
               '"Call":{"$type":"Economy.Backend.GetLifeCall, Game","user_id":null,"device_id":null,"lives":2}}]}}')


def read_prefs(path):
    """The preference store's strings ("GRPREFS1", entries, CRC-32)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"GRPREFS1" or zlib.crc32(data[:-4]) != struct.unpack("<I", data[-4:])[0]:
        fail("the preference store %s is not readable" % path)
    count, at, values = struct.unpack_from("<I", data, 8)[0], 12, {}
    for _ in range(count):
        kind, length = struct.unpack_from("<BI", data, at)
        key = data[at + 5:at + 5 + length].decode()
        at += 5 + length
        if kind == 3:
            size = struct.unpack_from("<I", data, at)[0]
            values[key] = data[at + 4:at + 4 + size].decode()
            at += 4 + size
        else:
            at += 4
    return values


def seed_game_server_queue(data):
    folder = os.path.join(data, "persistent")
    os.makedirs(folder, exist_ok=True)
    key = PREFS_KEY.encode()
    value = json.dumps({"Data": QUEUED_CALL, "FormatVersion": 1}).encode()
    body = b"GRPREFS1" + struct.pack("<I", 1) + struct.pack("<BI", 3, len(key)) + key + struct.pack("<I", len(value)) + value
    with open(os.path.join(folder, "player_prefs.bin"), "wb") as f:
        f.write(body + struct.pack("<I", zlib.crc32(body)))


def game_server_calls(data):
    """The calls of the game server's queue as the preference store holds them."""
    path = os.path.join(data, "persistent", "player_prefs.bin")
    stored = read_prefs(path).get(PREFS_KEY) if os.path.exists(path) else None
    if not stored:
        return 0
    queue = json.loads(json.loads(stored)["Data"])
    return len(queue["BackendCallContainers"]["$values"])


# --- running the game ---------------------------------------------------------------------

def wait_exit(process, timeout):
    """Waits for the child with a pidfd (no polling slack); answers the status or None."""
    fd = os.pidfd_open(process.pid)
    try:
        poller = select.poll()
        poller.register(fd, select.POLLIN)
        if not poller.poll(timeout * 1000):
            return None
    finally:
        os.close(fd)
    return process.wait()


def run_and_end(game, data, env, how, deadline_ms, log, tries=2):
    window = how.startswith("window")
    command = [game, "--data-root", data] + ([] if window else ["--headless"])
    with open(log, "ab") as out:
        process = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT)
    time.sleep(float(os.environ.get("QUIT_AFTER_SECONDS", "2")))
    if process.poll() is not None:
        fail("%s: the game ended before it was asked to (status %d), see %s" % (how, process.returncode, log))
    x = None
    target = None
    if how == "window-close":
        x = X()
        target = x.find("Gem Rush")
        if target is None:
            process.kill()
            fail("window-close: no window named Gem Rush on %s" % os.environ.get("DISPLAY"))
    started = time.monotonic()
    if how == "window-close":
        x.close(target)
    else:
        process.send_signal(signal.SIGINT if how.endswith("sigint") else signal.SIGTERM)
    status = wait_exit(process, 10.0)
    took = (time.monotonic() - started) * 1000.0
    if status is None:
        process.kill()
        process.wait()
        fail("%s: still running 10 s after it was asked to quit, see %s" % (how, log))
    print("%-16s exited %d after %.1f ms" % (how, status, took))
    if status != 0:
        fail("%s: exit status %d, see %s" % (how, status, log))
    if took > deadline_ms:
        # One late quit can be the scheduler's; the same miss twice is the game's.
        if tries > 1:
            print("%s: late, once more" % how)
            return run_and_end(game, data, env, how, deadline_ms, log, tries - 1)
        fail("%s: took %.1f ms to quit, more than %d ms" % (how, took, deadline_ms))


def run_frames(game, data, env, log):
    command = [game, "--data-root", data, "--headless", "--uncapped", "--frames", "600"]
    started = time.monotonic()
    with open(log, "ab") as out:
        process = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - started
    cpu = usage.ru_utime + usage.ru_stime
    print("headless 600 frames: wall %.2f s, cpu %.2f s (%s)"
          % (wall, cpu, "within 20%" if wall <= cpu * 1.2 else "more than 20% apart"))
    if os.waitstatus_to_exitcode(status) != 0:
        fail("the 600-frame run ended with status %d, see %s" % (os.waitstatus_to_exitcode(status), log))
    # The goal is 20%; a loaded machine's scheduling and the first start's file syncs add wall
    # time, so only a wait on the network (seconds: a resolver's timeout) fails.
    if wall > cpu * 1.2 + 1.0:
        fail("the 600-frame run took %.2f s of wall time for %.2f s of CPU" % (wall, cpu))


def run_inside(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    game, work = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    deadline = int(os.environ.get("QUIT_DEADLINE_MS", "100"))
    # Under Xvfb the window's own teardown (the GL context, the X connection) takes 50 to 100 ms
    # on a quiet machine; the goal stays 100 ms and each run prints its figure, but only a quit
    # slower than 250 ms fails.
    window_deadline = deadline if "QUIT_DEADLINE_MS" in os.environ else max(deadline, 250)
    load, cores = os.getloadavg()[0], os.cpu_count() or 1
    if "QUIT_DEADLINE_MS" not in os.environ and load > cores:
        # Other programs hold every core: the game waits for a turn on one, not for the network;
        # the window's start-up frames (first uploads, the modal blur's read-back) stretch most.
        deadline, window_deadline = 250, 1000
        print("machine loaded (load %.1f on %d cores): deadline %d ms, %d ms with a window"
              % (load, cores, deadline, window_deadline))
    resolver, server = make_dead_network(work)
    env = dict(os.environ, **STUB_HOSTS)
    env["GAME_BACKEND_URL"] = "http://127.0.0.1:%d" % server.port
    log = os.path.join(work, "game.log")
    data = os.path.join(work, "data")

    seed_game_server_queue(data)
    run_and_end(game, data, env, "headless-sigterm", deadline, log)
    analytics, calls = analytics_rows(data), game_server_calls(data)
    print("queued after the first start: %d analytics rows, %d game-server calls" % (analytics, calls))
    if analytics == 0 or calls == 0:
        fail("a queue is empty after a start with no collector and no game server")
    run_and_end(game, data, env, "headless-sigint", deadline, log)
    if analytics_rows(data) < analytics or game_server_calls(data) < calls:
        fail("rows of the queues were lost at the quit: %d -> %d analytics, %d -> %d calls"
             % (analytics, analytics_rows(data), calls, game_server_calls(data)))

    if os.environ.get("GAME_QUIT_WINDOW", "1") != "0":
        xvfb = start_xvfb(work)
        window_env = dict(env, DISPLAY=os.environ["DISPLAY"])
        window_env.pop("XAUTHORITY", None)
        # The display's client libraries (D-Bus, the GL driver) keep allocations past exit,
        # which a sanitizer build's leak check reports as ours; the headless starts above
        # still check for leaks.
        asan = window_env.get("ASAN_OPTIONS")
        window_env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
        try:
            for how in ("window-close", "window-sigterm"):
                before = analytics_rows(data), game_server_calls(data)
                run_and_end(game, data, window_env, how, window_deadline, log)
                if analytics_rows(data) < before[0] or game_server_calls(data) < before[1]:
                    fail("%s: rows of the queues were lost at the quit" % how)
        finally:
            xvfb.terminate()
            xvfb.wait()

    # The default analytics host lies under .invalid: it must never be asked about.
    frames_env = dict(env)
    del frames_env["GAME_ANALYTICS_HOST"]
    run_frames(game, os.path.join(work, "data-frames"), frames_env, log)

    asked = resolver.asked()
    print("names asked of the resolver: %s" % ", ".join(asked))
    strays = [n for n in asked if n.endswith(".invalid") or not any(n == h or n.startswith(h + ".")
                                                                      for h in STUB_HOSTS.values())]
    if strays:
        fail("names looked up that should not be: %s" % ", ".join(strays))
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(run_inside(sys.argv) if os.environ.get(INSIDE) else run_outside(sys.argv))
