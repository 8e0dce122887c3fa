"""A desktop of our own with a real screen reader on it: Xvfb, openbox, the AT-SPI bus, a
speech-dispatcher that speaks into nothing, and Orca writing what it would speak into a log.
Programs are started with Qt's accessibility bridge on and driven with xdotool, as a student
with a keyboard drives them."""
import os
import re
import select
import shutil
import signal
import socket
import subprocess
import time

PYTHON = "/usr/bin/python3"  # the system Python has Orca and the AT-SPI bindings
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "dbus-run-session", "speech-dispatcher")
# The display numbers tried when LORVAN_DISPLAYS gives none; the display test takes 90..130.
DEFAULT_DISPLAYS = (140, 199)
# The longest wait for one sign that a part of the desktop is ready. Generous: on a busy two-core
# machine a cold start of Orca alone can take half a minute; the wait ends as soon as the sign is
# there.
READY_TIMEOUT = float(os.environ.get("LORVAN_ORCA_READY_TIMEOUT", "120"))

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'")

# Orca with its debug log at the level that has what it speaks. Orca 43 (Debian 12) names its
# settings manager getManager and getPrefsDir, Orca 48 (Debian 13) get_manager and get_prefs_dir;
# orca.orca comes first, since Orca 48's modules import each other in its order.
ORCA = r"""
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca, settings_manager
manager = getattr(settings_manager, "get_manager", None) or settings_manager.getManager
manager = manager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, (getattr(manager, "get_prefs_dir", None) or manager.getPrefsDir)())
sys.exit(orca.main())
"""

# What Orca writes to its log just before it enters its event loop, its listeners registered:
# Orca 43, then Orca 48.
ORCA_LISTENING = ("ORCA: Starting registry", "ORCA: Starting Atspi main event loop")

SPEECHD_CONF = """CommunicationMethod "unix_socket"
SocketPath "{socket}"
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
DefaultLanguage "de"
LogLevel 1
"""


def missing():
    """What this machine lacks to run the screen reader, or None."""
    for tool in TOOLS:
        if shutil.which(tool) is None:
            return "missing " + tool
    if not os.access(BUS_LAUNCHER, os.X_OK):
        return "missing " + BUS_LAUNCHER + " (at-spi2-core)"
    if not os.access(PYTHON, os.X_OK):
        return "missing " + PYTHON
    probe = subprocess.run(
        [PYTHON, "-c", "import orca.debug, orca.orca_platform, gi.repository.Atspi"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        return "missing Orca for " + PYTHON
    if not os.path.exists("/usr/lib/python3/dist-packages/pyatspi"):
        return "missing python3-pyatspi"
    return None


def display_range(text):
    """(first, last) of a display number or a range such as 140-180, or None."""
    match = re.fullmatch(r"\s*(\d{1,4})\s*(?:-\s*(\d{1,4})\s*)?", text)
    if not match:
        return None
    first = int(match.group(1))
    last = int(match.group(2)) if match.group(2) else first
    return (first, last) if first <= last else None


def wait_for(condition, timeout, step=0.1):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return condition()


class NotReady(RuntimeError):
    """A part of the desktop gave no sign of being ready; the message says which and what."""


class Desktop:
    """Everything but the programs; made once, inside a D-Bus session of its own. Each part is
    started once the one it needs is ready, each judged by a sign of its own, never by time."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.processes = []
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER", "DISPLAY"):
            self.env.pop(name, None)
        self.env.update(LANGUAGE="de", LANG="C.UTF-8", LC_ALL="C.UTF-8",
                        HOME=scratch, XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                        XDG_DATA_HOME=os.path.join(scratch, "data"),
                        XDG_RUNTIME_DIR=os.path.join(scratch, "run"),
                        XDG_CACHE_HOME=os.path.join(scratch, "cache"),
                        NO_AT_BRIDGE="0", GTK_MODULES="")
        for d in ("config", "data", "run", "cache"):
            os.makedirs(os.path.join(scratch, d), mode=0o700, exist_ok=True)
        self.log_path = os.path.join(scratch, "orca.log")
        self.orca = None

    def spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", subprocess.DEVNULL),
                                   stderr=kwargs.pop("stderr", subprocess.DEVNULL),
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def start(self):
        self.start_x()
        self.start_window_manager()
        self.start_accessibility_bus()
        self.start_speech()
        self.start_orca()

    def start_x(self):
        """Xvfb on the first free display of LORVAN_DISPLAYS: -displayfd makes it write its
        number once it accepts clients; one that finds the number taken meanwhile exits."""
        asked = os.environ.get("LORVAN_DISPLAYS", "")
        span = display_range(asked) if asked else DEFAULT_DISPLAYS
        if span is None:
            raise NotReady('LORVAN_DISPLAYS is "%s"; give a display number or a range such as '
                           '140-180' % asked)
        told = "LORVAN_DISPLAYS=%s" % asked if asked else "the default range"
        log_path = os.path.join(self.scratch, "Xvfb.log")
        tried = []
        for number in range(span[0], span[1] + 1):
            if os.path.exists("/tmp/.X%d-lock" % number) or \
               os.path.exists("/tmp/.X11-unix/X%d" % number):
                continue
            tried.append(number)
            with open(log_path, "a") as log:
                server = self.spawn(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp", "-noreset", "-displayfd", "1"],
                                    stdout=subprocess.PIPE, stderr=log)
            announced = self.read_line(server, READY_TIMEOUT)
            if announced == str(number):
                self.env["DISPLAY"] = ":%d" % number
                return
            self.end(server)
        if not tried:
            raise NotReady("no free X display: :%d..:%d (%s) are all taken"
                           % (span[0], span[1], told))
        raise NotReady("no Xvfb started on :%d..:%d (%s); its log:\n%s"
                       % (span[0], span[1], told, self.tail(log_path)))

    @staticmethod
    def read_line(process, timeout):
        """The first line a process writes, or "" when it ends or stays silent that long."""
        line = b""
        end = time.monotonic() + timeout
        fd = process.stdout.fileno()
        while b"\n" not in line and time.monotonic() < end:
            ready, _, _ = select.select([fd], [], [], 0.1)
            if ready:
                chunk = os.read(fd, 64)
                if not chunk:
                    break
                line += chunk
            elif process.poll() is not None:
                break
        return line.decode(errors="replace").strip()

    def start_window_manager(self):
        log_path = os.path.join(self.scratch, "openbox.log")
        with open(log_path, "w") as log:
            manager = self.spawn(["openbox", "--sm-disable"], stdout=log, stderr=log)
        # openbox sets the supporting-WM-check window once it manages the screen.
        if not wait_for(lambda: manager.poll() is not None or self.window_manager_ready(),
                        READY_TIMEOUT) or manager.poll() is not None:
            raise NotReady("openbox did not manage %s: %s"
                           % (self.env["DISPLAY"], self.tail(log_path)))

    def window_manager_ready(self):
        probe = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        return b"window id" in probe.stdout

    def start_accessibility_bus(self):
        launcher = self.spawn([BUS_LAUNCHER, "--launch-immediately"])
        if not wait_for(lambda: launcher.poll() is not None or self.registry_answers(),
                        READY_TIMEOUT) or launcher.poll() is not None:
            raise NotReady("the AT-SPI bus did not answer: no registry on the accessibility bus "
                           "of the D-Bus session (at-spi-bus-launcher %s)"
                           % ("ended" if launcher.poll() is not None else "still running"))

    def registry_answers(self):
        """Whether the AT-SPI registry answers on the accessibility bus, which the bus launcher
        tells the session bus of."""
        try:
            from gi.repository import Gio, GLib
        except ImportError:
            return True  # missing() found the bindings, so this is not reached
        try:
            session = Gio.DBusConnection.new_for_address_sync(
                self.env["DBUS_SESSION_BUS_ADDRESS"],
                Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            try:
                # Not started on demand: the launcher is ours, a second one would compete.
                reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                          "GetAddress", None, GLib.VariantType("(s)"),
                                          Gio.DBusCallFlags.NO_AUTO_START, 2000, None)
            finally:
                session.close_sync(None)
            bus = Gio.DBusConnection.new_for_address_sync(
                reply.unpack()[0], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
                Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
            try:
                bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                              "org.freedesktop.DBus.Properties", "Get",
                              GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "ChildCount")),
                              None, Gio.DBusCallFlags.NONE, 2000, None)
            finally:
                bus.close_sync(None)
            return True
        except (GLib.Error, KeyError):
            return False

    def start_speech(self):
        socket_path = os.path.join(self.scratch, "speechd.sock")
        conf = os.path.join(self.scratch, "speechd")
        os.makedirs(conf, exist_ok=True)
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(socket=socket_path))
        server = self.spawn(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-c",
                             "unix_socket", "-S", socket_path,
                             "-P", os.path.join(self.scratch, "speechd.pid")])
        if not wait_for(lambda: server.poll() is not None or self.accepts(socket_path),
                        READY_TIMEOUT) or server.poll() is not None:
            raise NotReady("speech-dispatcher did not listen on " + socket_path)
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket_path

    @staticmethod
    def accepts(path):
        probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            probe.connect(path)
            return True
        except OSError:
            return False
        finally:
            probe.close()

    def start_orca(self):
        prefs = os.path.join(self.scratch, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        self.orca = self.spawn([PYTHON, "-c", ORCA, self.log_path, prefs],
                               stderr=open(os.path.join(self.scratch, "orca.err"), "w"))
        if not wait_for(lambda: self.orca.poll() is not None or self.orca_listening(),
                        READY_TIMEOUT) or self.orca.poll() is not None:
            what = ("ended (%d)" % self.orca.returncode if self.orca.poll() is not None
                    else "gave no sign of listening in %g s (%s)"
                    % (READY_TIMEOUT, " or ".join('"%s"' % sign for sign in ORCA_LISTENING)))
            raise NotReady("Orca %s; its log ends:\n%s\nits errors:\n%s"
                           % (what, self.log()[-3000:],
                              self.tail(os.path.join(self.scratch, "orca.err"))))

    def orca_listening(self):
        log = self.log()
        return any(sign in log for sign in ORCA_LISTENING)

    def windows_of(self, pid):
        """The shown top-level windows of a process, as the window manager knows them."""
        probe = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        return probe.stdout.split()

    def active_window(self):
        probe = subprocess.run(["xdotool", "getactivewindow"], env=self.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        return probe.stdout.strip()

    @staticmethod
    def tail(path, size=2000):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()[-size:]
        except FileNotFoundError:
            return ""

    def end(self, process):
        if process.poll() is None:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        if process.stdout:
            process.stdout.close()
        self.processes.remove(process)

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def speech(self):
        return SPEECH.findall(self.log())

    def stop(self):
        for process in reversed(self.processes[:]):
            self.end(process)
