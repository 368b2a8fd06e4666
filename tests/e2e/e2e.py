"""Helpers for end-to-end tests of a real window: a private Xvfb server without a window
manager, a program under test with its log, xdotool input, root-window screenshots and
pixel comparison with PNG renders.

Every process started here is stopped when its `with` block ends, also on errors, on a
deadline (see `run_case`) and on SIGTERM; children also die with the harness (PR_SET_PDEATHSIG).
"""

import argparse
import ctypes
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

REQUIRED_TOOLS = ("Xvfb", "xdotool", "import", "xwininfo", "xprop")
SCREEN_SIZE = (1280, 1024)
POLL_SECONDS = 0.05
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")
# A bus address nothing listens on: GLib then runs every application as a lone instance.
NO_SESSION_BUS = "unix:path=/nonexistent/e2e-no-session-bus"
# Set to "1" by a test script that runs itself under dbus-run-session: the session bus it
# inherits is its own, and programs on its X server keep it.
PRIVATE_SESSION_MARK = "GLASS_E2E_PRIVATE_SESSION"


class E2EError(Exception):
    """A test expectation failed or the environment cannot run the test."""


class Deadline(E2EError):
    pass


def require_tools():
    missing = [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]
    if missing:
        raise E2EError("missing tools: " + ", ".join(missing) +
                       " (install xvfb xdotool imagemagick x11-utils, e.g. scripts/deps.sh test)")


def _die_with_parent():
    PR_SET_PDEATHSIG = 1
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    except (OSError, AttributeError):
        pass


def _stop(process, grace=3.0):
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def wait_until(predicate, timeout, what):
    """Polls predicate until it returns a true value, which is returned."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise E2EError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(POLL_SECONDS)


THEME_CSS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "theme", "gtk.css")
THEME_NAME = "GlassE2E"


class XServer:
    """Xvfb on a display number it picks itself, 1280 x 1024 x 24, no window manager.

    Programs on it run in a GTK setting of their own: the theme in theme/gtk.css (the stock
    one with the standard table's button colours, so that the system colours the GTK display
    reads match formrender's) and accelerator underlines shown all the time, as headless
    renders show them. `settings_env` gives the environment for other settings."""

    def __init__(self):
        self.process = None
        self.display = None
        self.gtk_dir = None

    def __enter__(self):
        self.gtk_dir = tempfile.mkdtemp(prefix="e2e-gtk-")
        theme_dir = os.path.join(self.gtk_dir, "share", "themes", THEME_NAME, "gtk-3.0")
        os.makedirs(theme_dir)
        shutil.copy(THEME_CSS, os.path.join(theme_dir, "gtk.css"))
        for auto in (False, True):
            self._write_settings(auto)
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN_SIZE,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=_die_with_parent)
        os.close(write_end)
        try:
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            if not number:
                raise E2EError("Xvfb did not start")
            self.display = ":" + number
        except BaseException:
            _stop(self.process)
            raise
        return self

    def __exit__(self, *exc):
        _stop(self.process)
        if self.gtk_dir:
            shutil.rmtree(self.gtk_dir, ignore_errors=True)
        return False

    def _settings_dir(self, auto_mnemonics):
        return os.path.join(self.gtk_dir, "auto-mnemonics" if auto_mnemonics else "plain", "xdg")

    def _write_settings(self, auto_mnemonics):
        directory = os.path.join(self._settings_dir(auto_mnemonics), "gtk-3.0")
        os.makedirs(directory)
        with open(os.path.join(directory, "settings.ini"), "w") as f:
            f.write("[Settings]\ngtk-auto-mnemonics = %s\n" % ("true" if auto_mnemonics else "false"))

    def settings_env(self, auto_mnemonics=False, theme=THEME_NAME):
        """Environment for a program with other GTK settings: accelerator underlines only
        while Alt is held, or another theme (for example "Adwaita:dark"; None leaves the
        theme to GTK's settings, which the program may then change)."""
        # GTK reads the system settings files in XDG_CONFIG_DIRS; the last one wins.
        system = os.environ.get("XDG_CONFIG_DIRS") or "/etc/xdg"
        return {
            "GTK_DATA_PREFIX": self.gtk_dir,
            "GTK_THEME": theme,
            "XDG_CONFIG_DIRS": system + ":" + self._settings_dir(auto_mnemonics),
        }

    def env(self, extra=None):
        """The environment of a program on this server; a variable that `extra` maps to None
        is left out. No session bus unless `extra` names one or the script runs in a private
        session (PRIVATE_SESSION_MARK): a single-instance program under test must not hand
        its work to one running on the developer's desktop."""
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display,
            "GDK_BACKEND": "x11",
            "NO_AT_BRIDGE": "1",
            "GSETTINGS_BACKEND": "memory",
            "GTK_CSD": "0",
        })
        env.update(self.settings_env())
        if os.environ.get(PRIVATE_SESSION_MARK) != "1":
            env["DBUS_SESSION_BUS_ADDRESS"] = NO_SESSION_BUS
        env.pop("WAYLAND_DISPLAY", None)
        # A value of None takes the variable away (NO_AT_BRIDGE, for the accessibility tests).
        for name, value in (extra or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def run(self, *argv, check=True):
        result = subprocess.run(list(argv), env=self.env(), capture_output=True, text=True, timeout=20)
        if check and result.returncode != 0:
            raise E2EError("%s failed (%d): %s" % (" ".join(argv), result.returncode, result.stderr.strip()))
        return result.stdout


class SessionBus:
    """A private D-Bus session bus (dbus-daemon), for programs that look for their running
    instance on it. `address` goes into DBUS_SESSION_BUS_ADDRESS."""

    def __init__(self):
        self.process = None
        self.address = None

    def __enter__(self):
        if shutil.which("dbus-daemon") is None:
            raise E2EError("missing tool: dbus-daemon (install dbus-daemon, e.g. scripts/deps.sh test)")
        self.process = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, preexec_fn=_die_with_parent)
        self.address = self.process.stdout.readline().strip()
        if not self.address:
            _stop(self.process)
            raise E2EError("dbus-daemon did not start")
        return self

    def __exit__(self, *exc):
        _stop(self.process)
        return False


class Program:
    """The program under test; its standard output is collected line by line. `extra_env`
    adds variables to its environment."""

    def __init__(self, xserver, argv, extra_env=None):
        self.xserver = xserver
        self.argv = list(argv)
        self.extra_env = extra_env
        self.process = None
        self.lines = []
        self.stderr = ""
        self._lock = threading.Lock()
        self._readers = []

    def __enter__(self):
        self.process = subprocess.Popen(
            self.argv, env=self.xserver.env(self.extra_env), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
            stderr=subprocess.PIPE, text=True, preexec_fn=_die_with_parent)
        self._readers = [threading.Thread(target=self._read_stdout, daemon=True),
                         threading.Thread(target=self._read_stderr, daemon=True)]
        for reader in self._readers:
            reader.start()
        return self

    def __exit__(self, *exc):
        _stop(self.process)
        for reader in self._readers:
            reader.join(timeout=2)
        return False

    def _read_stdout(self):
        for line in self.process.stdout:
            with self._lock:
                self.lines.append(line.rstrip("\n"))

    def _read_stderr(self):
        self.stderr = self.process.stderr.read()

    def log(self):
        with self._lock:
            return list(self.lines)

    def mark(self):
        """A position in the log; `since` returns what came after it."""
        return len(self.log())

    def since(self, mark):
        return self.log()[mark:]

    def wait_for_line(self, line, mark=0, timeout=10):
        def seen():
            self.check_running()
            return line in self.since(mark)
        wait_until(seen, timeout, "log line %r; log so far: %r" % (line, self.since(mark)))

    def check_running(self):
        if self.process.poll() is not None:
            raise E2EError("the program ended early with code %d; stderr:\n%s"
                           % (self.process.returncode, self.stderr[-4000:]))

    def wait_exit(self, timeout=15):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise E2EError("the program did not end within %.0f s" % timeout)
        for reader in self._readers:
            reader.join(timeout=5)
        return code


class Desktop:
    """xdotool and friends on one X server."""

    def __init__(self, xserver):
        self.x = xserver

    def find_window(self, title, timeout=10):
        """The id of the one visible window whose title is exactly `title`."""
        pattern = "^" + re.escape(title) + "$"

        def search():
            out = self.x.run("xdotool", "search", "--onlyvisible", "--name", pattern, check=False)
            ids = out.split()
            return ids[0] if len(ids) == 1 else None
        return wait_until(search, timeout, "a window titled %r" % title)

    def window_gone(self, title, timeout=10):
        pattern = "^" + re.escape(title) + "$"
        wait_until(lambda: not self.x.run("xdotool", "search", "--onlyvisible", "--name", pattern,
                                          check=False).split(),
                   timeout, "the window titled %r to go" % title)

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        out = self.x.run("xdotool", "getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def popup_windows(self):
        """Geometry of every viewable override-redirect window (menus) on the screen. GTK's
        own input-only helper windows sit off the screen and are left out."""
        tree = self.x.run("xwininfo", "-root", "-children")
        found = []
        for window in re.findall(r"^\s+(0x[0-9a-f]+) ", tree, re.M):
            info = self.x.run("xwininfo", "-id", window, check=False)
            if "IsViewable" not in info or "Override Redirect State: yes" not in info:
                continue
            numbers = {key: int(value) for key, value in
                       re.findall(r"(Absolute upper-left [XY]|Width|Height):\s+(-?\d+)", info)}
            if numbers.get("Width", 0) <= 1 or numbers.get("Height", 0) <= 1:
                continue
            area = (numbers["Absolute upper-left X"], numbers["Absolute upper-left Y"],
                    numbers["Width"], numbers["Height"])
            if area[0] + area[2] > 0 and area[1] + area[3] > 0:
                found.append(area)
        return found

    def wait_popup(self, timeout=10):
        return wait_until(lambda: self.popup_windows(), timeout, "a popup menu window")[0]

    def wait_no_popup(self, timeout=10):
        wait_until(lambda: not self.popup_windows(), timeout, "the popup menu to close")

    def focus(self, window):
        # Without a window manager nobody gives new windows the keyboard focus.
        self.x.run("xdotool", "windowfocus", "--sync", str(window))

    def pointer(self):
        out = self.x.run("xdotool", "getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def move(self, x, y):
        # Not "mousemove --sync": it waits for a motion that never comes when the pointer
        # is there already.
        self.x.run("xdotool", "mousemove", str(x), str(y))
        wait_until(lambda: self.pointer() == (x, y), 5, "the pointer at (%d, %d)" % (x, y))

    def click(self, button=1, repeat=1, delay_ms=100):
        self.x.run("xdotool", "click", "--repeat", str(repeat), "--delay", str(delay_ms), str(button))

    def press(self, button=1):
        self.x.run("xdotool", "mousedown", str(button))

    def release(self, button=1):
        self.x.run("xdotool", "mouseup", str(button))

    def key(self, *names):
        self.x.run("xdotool", "key", "--delay", "30", *names)

    def key_down(self, name):
        self.x.run("xdotool", "keydown", name)

    def key_up(self, name):
        self.x.run("xdotool", "keyup", name)

    def resize(self, window, width, height):
        self.x.run("xdotool", "windowsize", "--sync", str(window), str(width), str(height))

    def screenshot(self, area):
        """The pixels of area = (x, y, width, height) of the root window, as an Image."""
        x, y, w, h = area
        data = subprocess.run(
            ["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
             "-depth", "8", "ppm:-"],
            env=self.x.env(), capture_output=True, timeout=20, check=True).stdout
        return Image.from_ppm(data)


class Image:
    """8-bit RGB pixels, rows top-down."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise E2EError("image data does not match %d x %d" % (width, height))
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, w, h):
        rows = [self.rgb[3 * ((y + r) * self.width + x):3 * ((y + r) * self.width + x + w)] for r in range(h)]
        return Image(w, h, b"".join(rows))

    @staticmethod
    def from_ppm(data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise E2EError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, data[pos + 1:pos + 1 + width * height * 3])

    @staticmethod
    def from_png(path):
        """An 8-bit RGB or RGBA, non-interlaced PNG (what our encoder writes)."""
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise E2EError("%s is not a PNG file" % path)
        pos, idat, header = 8, [], None
        while pos < len(data):
            length, kind = struct.unpack(">I4s", data[pos:pos + 8])
            body = data[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                header = struct.unpack(">IIBBBBB", body)
            elif kind == b"IDAT":
                idat.append(body)
            pos += 12 + length
        width, height, depth, colour, _, _, interlace = header
        channels = {2: 3, 6: 4}.get(colour)
        if depth != 8 or channels is None or interlace:
            raise E2EError("%s: only 8-bit RGB/RGBA non-interlaced PNGs are read" % path)
        raw = zlib.decompress(b"".join(idat))
        stride = width * channels
        out, previous = bytearray(), bytearray(stride)
        for y in range(height):
            kind = raw[y * (stride + 1)]
            row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                up = previous[i]
                upper_left = previous[i - channels] if i >= channels else 0
                if kind == 1:
                    row[i] = (row[i] + left) & 255
                elif kind == 2:
                    row[i] = (row[i] + up) & 255
                elif kind == 3:
                    row[i] = (row[i] + (left + up) // 2) & 255
                elif kind == 4:
                    p = left + up - upper_left
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                    row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else upper_left)) & 255
            previous = row
            if channels == 4:
                out += b"".join(bytes(row[i:i + 3]) for i in range(0, stride, 4))
            else:
                out += row
        return Image(width, height, out)

    def save_ppm(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.rgb)


def differences(actual, expected, limit=8):
    """Up to `limit` (x, y, actual, expected) pixels that differ, and how many differ."""
    if (actual.width, actual.height) != (expected.width, expected.height):
        raise E2EError("image sizes differ: %dx%d, expected %dx%d"
                       % (actual.width, actual.height, expected.width, expected.height))
    found, count = [], 0
    if actual.rgb == expected.rgb:
        return found, count
    for y in range(actual.height):
        for x in range(actual.width):
            a, e = actual.pixel(x, y), expected.pixel(x, y)
            if a != e:
                count += 1
                if len(found) < limit:
                    found.append((x, y, a, e))
    return found, count


def assert_same_image(actual, expected, what, artifacts):
    found, count = differences(actual, expected)
    if count:
        base = os.path.join(artifacts, re.sub(r"\W+", "_", what))
        actual.save_ppm(base + "_actual.ppm")
        expected.save_ppm(base + "_expected.ppm")
        raise E2EError("%s: %d pixels differ, first (x, y, actual, expected): %s; images in %s_*.ppm"
                       % (what, count, found, base))


def wait_for_image(desktop, area, expected, what, artifacts, timeout=10):
    """Waits until the screen area shows exactly `expected` (painting is asynchronous)."""
    last = [None]

    def matches():
        last[0] = desktop.screenshot(area)
        return last[0].rgb == expected.rgb
    try:
        wait_until(matches, timeout, what)
    except E2EError:
        assert_same_image(last[0], expected, what, artifacts)


def wait_for_change(desktop, area, before, what, timeout=10):
    """Waits until the screen area differs from `before`; returns the new pixels."""
    shot = [None]

    def changed():
        shot[0] = desktop.screenshot(area)
        return shot[0].rgb != before.rgb
    wait_until(changed, timeout, what)
    return shot[0]


def render_reference(command_template, artifacts, name, **fields):
    """Runs a command that writes a PNG to {png} (other {fields} filled in) and reads it."""
    png = os.path.join(artifacts, name + ".png")
    argv = [part.format(png=png, **fields) for part in shlex.split(command_template)]
    result = subprocess.run(argv, capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise E2EError("reference render %r failed (%d): %s" % (argv, result.returncode, result.stderr))
    return Image.from_png(png)


def assert_clean_exit(program, code):
    if code != 0:
        raise E2EError("exit code %d; stderr:\n%s" % (code, program.stderr[-4000:]))
    if SANITIZER_REPORT.search(program.stderr):
        raise E2EError("sanitizer report:\n" + program.stderr[-8000:])


def run_case(cases, argv=None, description=None, add_arguments=None, deadline_seconds=75):
    """Command-line entry of a test script: parses arguments, requires the tools, runs the
    named case under a deadline and turns failures into a message and exit code 1."""
    parser = argparse.ArgumentParser(description=description)
    if add_arguments:
        add_arguments(parser)
    parser.add_argument("--artifacts", help="where failing screenshots go (default: a temporary directory)")
    parser.add_argument("case", choices=sorted(cases))
    args = parser.parse_args(argv)

    def on_deadline(signum, frame):
        raise Deadline("the test ran longer than %d s" % deadline_seconds)

    def on_terminate(signum, frame):
        raise SystemExit("terminated")

    signal.signal(signal.SIGALRM, on_deadline)
    signal.signal(signal.SIGTERM, on_terminate)
    signal.alarm(deadline_seconds)
    own_artifacts = args.artifacts is None
    try:
        require_tools()
        args.artifacts = args.artifacts or tempfile.mkdtemp(prefix="e2e-")
        cases[args.case](args)
    except E2EError as error:
        print("FAIL %s: %s" % (args.case, error), file=sys.stderr)
        if own_artifacts:
            print("files of the failed run are in", args.artifacts, file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
    if own_artifacts:
        shutil.rmtree(args.artifacts, ignore_errors=True)
    print("PASS", args.case)
    return 0
