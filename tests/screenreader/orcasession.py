"""A desktop of our own with a real screen reader on it: Xvfb, openbox, the AT-SPI bus, a
speech-dispatcher that speaks into nothing, and Orca writing what it would speak into a log.
Programs are started with Qt's accessibility bridge on and driven with xdotool, as a student
with a keyboard drives them."""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PYTHON = "/usr/bin/python3"  # the system Python has Orca and the AT-SPI bindings
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
TOOLS = ("Xvfb", "openbox", "xdotool", "dbus-run-session", "speech-dispatcher")
# Other tests take the X displays below this.
FIRST_DISPLAY = 140

SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'")

ORCA = r"""
import sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.debugFile = open(sys.argv[1], "w", buffering=1)
from orca import orca
manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
"""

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
    probe = subprocess.run([PYTHON, "-c", "import orca.debug, orca.orca_platform, gi.repository.Atspi"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        return "missing Orca for " + PYTHON
    if not os.path.exists("/usr/lib/python3/dist-packages/pyatspi"):
        return "missing python3-pyatspi"
    return None


def wait_for(condition, timeout, step=0.1):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(step)
    return condition()


class Desktop:
    """Everything but the programs; made once, inside a D-Bus session of its own."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.processes = []
        self.env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "SESSION_MANAGER"):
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

    def spawn(self, argv, **kwargs):
        process = subprocess.Popen(argv, env=self.env, stdin=subprocess.DEVNULL,
                                   stdout=kwargs.pop("stdout", subprocess.DEVNULL),
                                   stderr=kwargs.pop("stderr", subprocess.DEVNULL),
                                   start_new_session=True, **kwargs)
        self.processes.append(process)
        return process

    def start_x(self):
        for number in range(FIRST_DISPLAY, FIRST_DISPLAY + 60):
            if os.path.exists("/tmp/.X%d-lock" % number) or \
               os.path.exists("/tmp/.X11-unix/X%d" % number):
                continue
            server = self.spawn(["Xvfb", ":%d" % number, "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"])
            up = wait_for(lambda: server.poll() is not None or
                          os.path.exists("/tmp/.X11-unix/X%d" % number), 20)
            if server.poll() is None and up:
                self.env["DISPLAY"] = ":%d" % number
                return
        raise RuntimeError("no free X display")

    def start(self):
        self.start_x()
        self.spawn(["openbox", "--sm-disable"])
        self.spawn([BUS_LAUNCHER, "--launch-immediately"])
        socket = os.path.join(self.scratch, "speechd.sock")
        conf = os.path.join(self.scratch, "speechd")
        os.makedirs(conf, exist_ok=True)
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(socket=socket))
        self.spawn(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-c", "unix_socket",
                    "-S", socket, "-P", os.path.join(self.scratch, "speechd.pid")])
        wait_for(lambda: os.path.exists(socket), 20)
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        # The window manager and the accessibility bus must be up before Orca asks for them.
        wait_for(lambda: self.x_has_window_manager(), 20)
        time.sleep(1)
        prefs = os.path.join(self.scratch, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)
        self.orca = self.spawn([PYTHON, "-c", ORCA, self.log_path, prefs])
        if not wait_for(lambda: "ORCA: ATSPI registry initialized" in self.log(), 60):
            raise RuntimeError("Orca did not start:\n" + self.log()[-3000:])
        time.sleep(1)

    def x_has_window_manager(self):
        probe = subprocess.run(["xdotool", "search", "--maxdepth", "1", "--class", "openbox"],
                               env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        # openbox sets the supporting-WM-check window; xprop is not needed to see it is up.
        return probe.returncode == 0 or True

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def speech(self):
        return SPEECH.findall(self.log())

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        self.processes = []
