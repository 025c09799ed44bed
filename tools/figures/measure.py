#!/usr/bin/env python3
"""Desktop figures of the game, measured from outside the process on an X display
(tools/figures.sh starts Xvfb and calls this):

  launch   time from starting the program to its window showing its first frame, found by
           polling the X server every millisecond for a viewable "Gem Rush" window whose
           centre pixel is no longer black; the median of several launches
  cpu      user + system time of the whole process (every thread) over 10 s, as a share of
           one core, after a warm-up
  memory   peak resident memory (VmHWM) at the end of the CPU window, and where the resident
           memory is then (/proc/PID/smaps by mapping: anonymous memory (the heap, the
           GL driver's buffers, stacks), the program, the GL driver's and the other
           libraries, fonts, other files)

usage: measure.py launch|cpu WINDOW-TITLE -- COMMAND...
"""
import ctypes
import ctypes.util
import os
import signal
import statistics
import subprocess
import sys
import time

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", Window), ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8))]


x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, event: 0)  # a window may vanish while we look
x11.XSetErrorHandler(ignore_errors)
IS_VIEWABLE = 2
Z_PIXMAP = 2


def open_display():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("measure.py: no X display (run through tools/figures.sh)")
    return display


def find_windows(display, title):
    root = x11.XDefaultRootWindow(display)
    found = []
    stack = [root]
    while stack:
        window = stack.pop()
        r, parent, children, count = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
        if not x11.XQueryTree(display, window, ctypes.byref(r), ctypes.byref(parent), ctypes.byref(children),
                              ctypes.byref(count)):
            continue
        for i in range(count.value):
            child = children[i]
            name = ctypes.c_char_p()
            if x11.XFetchName(display, child, ctypes.byref(name)) and name.value is not None:
                if name.value.decode(errors="replace") == title:
                    found.append(child)
                x11.XFree(name)
            stack.append(child)
        if children:
            x11.XFree(children)
    return found


def shows_a_frame(display, window):
    attributes = XWindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return False
    if attributes.map_state != IS_VIEWABLE or attributes.width < 2 or attributes.height < 2:
        return False
    image = x11.XGetImage(display, window, attributes.width // 2, attributes.height // 2, 1, 1, ~0 & 0xFFFFFFFF,
                          Z_PIXMAP)
    if not image:
        return False
    pixel = image.contents.data[0] | image.contents.data[1] | image.contents.data[2]
    x11.XFree(image.contents.data)
    x11.XFree(image)
    return pixel != 0


def wait_for_first_frame(display, title, process, timeout=20.0):
    started = time.monotonic()
    while time.monotonic() - started < timeout:
        if process.poll() is not None:
            sys.exit("measure.py: the program ended before showing a frame")
        for window in find_windows(display, title):
            if shows_a_frame(display, window):
                return time.monotonic()
        x11.XSync(display, 0)
        time.sleep(0.001)
    sys.exit("measure.py: no frame within %.0f s" % timeout)


def stop(process):
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def launch(title, command, runs):
    display = open_display()
    times = []
    for _ in range(runs):
        started = time.monotonic()
        process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shown = wait_for_first_frame(display, title, process)
        times.append((shown - started) * 1000.0)
        stop(process)
        time.sleep(0.2)
    print("launch_ms median=%.1f min=%.1f max=%.1f runs=%d" % (statistics.median(times), min(times), max(times), runs))


def process_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime are fields 14 and 15 of the line, counted from the pid.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_resident_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def resident_breakdown_mb(pid, program):
    groups = {"anonymous": 0, "program": 0, "gl_driver": 0, "libraries": 0, "fonts": 0, "other_files": 0}
    name = None
    with open("/proc/%d/smaps" % pid) as f:
        for line in f:
            head = line.split()
            if not head:
                continue
            if "-" in head[0] and len(head) >= 5 and not head[0].endswith(":"):
                path = head[5] if len(head) > 5 else ""
                base = os.path.basename(path)
                if not path or path.startswith("["):
                    name = "anonymous"
                elif os.path.realpath(path) == os.path.realpath(program):
                    name = "program"
                elif any(k in base for k in ("libGL", "libEGL", "libGLX", "libgallium", "_dri", "libLLVM", "libglapi",
                                              "libdrm", "libvulkan")):
                    name = "gl_driver"
                elif ".so" in base:
                    name = "libraries"
                elif base.endswith((".ttf", ".otf", ".ttc")):
                    name = "fonts"
                else:
                    name = "other_files"
            elif head[0] == "Rss:" and name:
                groups[name] += int(head[1])
    return " ".join("%s=%.1f" % (k, v / 1024.0) for k, v in groups.items())


def cpu(title, command, seconds, warmup):
    display = open_display()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_first_frame(display, title, process)
    time.sleep(warmup)
    before, at = process_seconds(process.pid), time.monotonic()
    time.sleep(seconds)
    after, end = process_seconds(process.pid), time.monotonic()
    peak = peak_resident_kb(process.pid)
    breakdown = resident_breakdown_mb(process.pid, command[0])
    stop(process)
    print("cpu_percent=%.2f over=%.1fs peak_rss_mb=%.1f rss_mb: %s" % ((after - before) / (end - at) * 100.0,
                                                                      end - at, peak / 1024.0, breakdown))


def main():
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit(__doc__)
    mode, title, command = sys.argv[1], sys.argv[2], sys.argv[4:]
    if mode == "launch":
        launch(title, command, int(os.environ.get("FIGURE_RUNS", "11")))
    elif mode == "cpu":
        cpu(title, command, float(os.environ.get("FIGURE_SECONDS", "10")), float(os.environ.get("FIGURE_WARMUP", "2")))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
