#!/usr/bin/python3
"""What a student hears of each program with the Orca screen reader: each program runs on an X
server of the test's own with the AT-SPI bus and Orca, keys are typed as a student types them,
and what Orca sends to speech (its debug log) must hold the key words of each step. Key words,
not sentences, so that another wording of Orca's does not fail the test.

Needs Xvfb, openbox, xdotool, dbus, at-spi2-core, speech-dispatcher, Orca and python3-pyatspi;
exits 77 (skipped) naming what is missing. LORVAN0..LORVAN4 name the programs; with -v every
step's speech is printed; LORVAN_QT_VERSION (as CMake sets it) says how a notification sounds."""
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orcasession  # noqa: E402

SKIP = 77
# Orca's transcript varies when keys come faster than this.
KEY_DELAY_MS = 200
# Generous: a busy two-core machine under a sanitizer is slow.
STEP_TIMEOUT = float(os.environ.get("LORVAN_ORCA_STEP_TIMEOUT", "30"))
VERBOSE = "-v" in sys.argv


def whole(number):
    """A number heard whole, not as the start of a longer one nor cut short."""
    return r"(?<![\d#])%s(?![\d])" % number


def role(german, qt):
    """A role as Orca says it: Orca 43 (Debian 12) in its own German words, Orca 48 (Debian 13)
    in the words that the program gives, which are Qt's English ones."""
    return r"(?:%s|%s)" % (german, qt)


NOTIFICATION = role("Benachrichtigung", "notification")
# Between the role and the text of a notification: one utterance or two.
THEN = r"(?: \| | )"


def qt_version():
    """The Qt that the programs are built with, as CMake tells it; None when run by hand."""
    parts = os.environ.get("LORVAN_QT_VERSION", "").split(".")
    return tuple(int(p) for p in parts[:2]) if len(parts) >= 2 else None


# What the programs tell away from the focus, in front of its sentence: before Qt 6.8 they show
# a notification, which Orca names by its role; since, Qt sends an announcement, of which Orca
# speaks the sentence alone. Either, when the version is not known.
if qt_version() is None:
    TOLD = r"(?:^|(?<=\| )|%s%s)" % (NOTIFICATION, THEN)
elif qt_version() < (6, 8):
    TOLD = NOTIFICATION + THEN
else:
    TOLD = r"(?:^|(?<=\| ))"

# Each step: what the student does, and the key words (regular expressions) that must be heard
# after it; "once:WORDS" must be heard exactly once. "type:TEXT" types text; "orca+KEY" holds
# Orca's modifier; "hold:KEY" holds a key down long enough to repeat; anything else is an
# xdotool key chord.
LORVAN0 = [
    ("start", [r"\brot\b", whole(255)]),
    ("Tab", [r"grün", whole(255)]),
    ("shift+Tab", [r"\brot\b", whole(255)]),
    ("ctrl+a type:255 Tab type:128 Tab type:0 Tab", [r"übernehmen"]),
    ("space", [r"rot 255, grün 128, blau 0", r"#FF8000"]),
    ("shift+Tab", [r"blau", whole(0)]),
    ("shift+Tab", [r"grün", whole(128)]),
    # Where am I, on the edit.
    ("KP_Enter", [r"grün", whole(128)]),
    # The word query at the end of the text once froze the program.
    ("End ctrl+Left", [whole(128)]),
    ("Tab", [r"blau"]),
    # Flat review: the bottom line, then up past "beenden" to the line of the colour boxes.
    ("orca+KP_Page_Up KP_Up", [r"HTML-Farbcode #FF8000"]),
    ("KP_Home KP_Home", [r"eingestellte Farbe rot 255, grün 128, blau 0 \(#FF8000\)",
                         r"Komplementärfarbe rot 0, grün 127, blau 255"]),
]

LORVAN1 = [
    ("start", [r"rot", role("Rollbalken", "scroll bar"), whole(255)]),
    ("Left Left", [whole(253)]),
    ("KP_Up", [r"\brot 253"]),
    # The number beside the bar, as Orca reviews a label: by its text.
    ("KP_Right", [whole(253)]),
    # The Ereignisweg's replay, started from its button, tells each row as it reaches it.
    ("F12", [r"Ereignisweg"]),
    ("Tab Tab Tab Tab Tab Tab Tab Tab", [r"Zeitlupe"]),
    ("space", [r"1, Steuerung, FarbForm2\.rotBarChange", r"3, Ansicht, FarbForm2\.Anzeigen",
               r"Zeitlupe beendet"]),
    # A step back from the replay's last row: the row, and what the windows showed after it
    # (recorded before the window opened: no pictures, and it says so).
    ("alt+Left", [r"8, Modell, modell von FarbForm2\.getGruen", r"nach Schritt 8: "]),
]

LORVAN2 = [
    ("start", [r"\brot\b", whole(255)]),
    ("ctrl+a type:255 Tab type:128 Tab type:0 Tab space", [r"rot 255, grün 128, blau 0"]),
    ("shift+Tab", [r"blau", whole(0)]),
    ("shift+Tab", [r"grün", whole(128)]),
    ("End ctrl+Left", [whole(128)]),
    ("Tab", [r"blau"]),
]

LORVAN3 = [
    ("start", [r"\brot\b", whole(255)]),
    ("ctrl+a type:0 Tab type:0 Tab type:255 Tab space", [r"rot 0, grün 0, blau 255"]),
    ("shift+Tab", [r"blau", whole(255)]),
    ("End ctrl+Left", [whole(255)]),
    # The adder's bar changes the mixer's colour, away from the focus: the bar's value is heard,
    # the mixer's colour when the mixer is active again.
    ("Tab Tab Tab space", [r"MVC_Farbaddierer"]),
    ("Left", [whole(254)]),
    # A held arrow key is heard once its last value, after it is let go.
    ("hold:Left", [r"\b2[0-4]\d\b"]),
    # Back in the mixer, whose colour changed while it was in the background: told once, there.
    # Orca names the window, or only its focus ("Addierer", the mixer's button) when Qt reports
    # the adder's deactivation after the mixer's activation, as it does now and then here.
    ("alt+Tab", [r"MVC_Lorvanmischer|Addierer Druckknopf",
                 r"once:eingestellte Farbe[^|]*rot \d+, grün 255, blau 255"]),
]

LORVAN4 = [
    # The adder starts on top; closing it leaves the mixer.
    ("start", [r"rot", whole(255)]),
    ("Tab Tab Tab space", [r"MVC_Lorvanmischer", r"\brot\b", whole(255)]),
    ("ctrl+a type:0 Tab type:128 Tab", [r"blau", whole(255)]),
    ("End ctrl+Left", [whole(255)]),
    ("Tab space", [r"rot 0, grün 128, blau 255"]),
    ("Tab Tab Tab Tab Tab Tab", [r"übergeben"]),
    ("space", [r"ein Modell", r"rot 0, grün 128, blau 255", r"gesperrt", r"Fokus.*\brot\b"]),
]

PROGRAMS = [("LORVAN0", LORVAN0), ("LORVAN1", LORVAN1), ("LORVAN2", LORVAN2),
            ("LORVAN3", LORVAN3), ("LORVAN4", LORVAN4)]


def press(desktop, action):
    for part in action.split():
        if part.startswith("hold:"):
            subprocess.run(["xdotool", "keydown", part[5:]], env=desktop.env, check=True)
            time.sleep(1.5)
            command = ["xdotool", "keyup", part[5:]]
        elif part.startswith("type:"):
            command = ["xdotool", "type", "--delay", str(KEY_DELAY_MS), part[5:]]
        elif part.startswith("orca+"):
            key = part[5:]
            command = ["xdotool", "keydown", "--delay", str(KEY_DELAY_MS), "KP_Insert",
                       "key", "--delay", str(KEY_DELAY_MS), key,
                       "keyup", "--delay", str(KEY_DELAY_MS), "KP_Insert"]
        else:
            command = ["xdotool", "key", "--delay", str(KEY_DELAY_MS), part]
        subprocess.run(command, env=desktop.env, check=True)
        time.sleep(KEY_DELAY_MS / 1000)


def heard(word, spoken):
    if word.startswith("once:"):
        return len(re.findall(word[5:], spoken)) == 1
    return re.search(word, spoken) is not None


def heard_all(desktop, since, words):
    spoken = " | ".join(desktop.speech()[since:])
    return all(heard(w, spoken) for w in words)


def wait_quiet(desktop, seconds=1.5, timeout=20):
    """Until Orca has said nothing new for a while: the step is over."""
    end = time.monotonic() + timeout
    count, since = len(desktop.speech()), time.monotonic()
    while time.monotonic() < end:
        time.sleep(0.2)
        now = len(desktop.speech())
        if now != count:
            count, since = now, time.monotonic()
        elif time.monotonic() - since >= seconds:
            return


def wait_shown(desktop, process):
    """Waits until the program's window is shown and active, as the window manager shows it;
    None then, or what was not ready."""
    windows = orcasession.wait_for(
        lambda: process.poll() is not None or desktop.windows_of(process.pid),
        orcasession.READY_TIMEOUT)
    if process.poll() is not None:
        return "the program ended (%d) before its window was shown" % process.returncode
    if not windows:
        return ("the program's window was not shown in %g s (Orca was listening)"
                % orcasession.READY_TIMEOUT)
    if not orcasession.wait_for(lambda: desktop.active_window() in desktop.windows_of(process.pid),
                                orcasession.READY_TIMEOUT):
        return ("the program's window was shown but never became active in %g s"
                % orcasession.READY_TIMEOUT)
    return None


def told_of_window(desktop, log_start, name):
    """Whether Orca's log has an activation or a focus in the program since it started; Orca 43
    names the program "[application | NAME]", Orca 48 "in NAME (Qt ...)"."""
    told = desktop.log()[log_start:]
    return re.search(r"EVENT MANAGER: (?:window:activate|object:state-changed:focused|focus:) "
                     r"for .*(?:application \| %s\]| in %s \()" % (name, name), told) is not None


def reactivate(desktop, process):
    """Takes the program's window away, as a switch to another one does, and gives it back."""
    for window in desktop.windows_of(process.pid)[:1]:
        for command in ("windowminimize", "windowactivate"):
            subprocess.run(["xdotool", command, "--sync", window], env=desktop.env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def unheard(desktop, log_start, name):
    """Why nothing at all was heard: Orca told nothing of the program, or it was told but said
    nothing."""
    told = desktop.log()[log_start:]
    if name not in told:
        return (" (the program's window was shown and active, but Orca's log names no event of "
                "%s: Orca was not listening to it)" % name)
    return " (Orca's log names events of %s, yet it said nothing)" % name


def run_program(desktop, variable, steps):
    program = os.environ.get(variable)
    if not program or not os.access(program, os.X_OK):
        return ["%s: no program (set %s)" % (variable, variable)]
    failures = []
    env = dict(desktop.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("QT_QPA_PLATFORM", None)
    wait_quiet(desktop)
    since = len(desktop.speech())
    process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               start_new_session=True)
    name = os.path.basename(program)
    log_start = len(desktop.log())
    try:
        shown = wait_shown(desktop, process)
        if shown:
            failures.append("%s: %s" % (name, shown))
            return failures
        for action, words in steps:
            if action != "start":
                wait_quiet(desktop)
                since = len(desktop.speech())
                press(desktop, action)
            heard_now = orcasession.wait_for(lambda: heard_all(desktop, since, words),
                                             STEP_TIMEOUT)
            if not heard_now and action == "start" and not told_of_window(desktop, log_start, name):
                # Qt's bridge joins the accessibility bus while the program starts; on a busy
                # machine the window can be active before it has joined, and what it tells then
                # reaches no screen reader. A student who hears nothing switches away and back,
                # then moves the focus and back.
                print("%s: Orca was told of no window of it at start; switching away and back, "
                      "then Tab and Shift+Tab" % name, flush=True)
                reactivate(desktop, process)
                press(desktop, "Tab shift+Tab")
                orcasession.wait_for(lambda: heard_all(desktop, since, words), STEP_TIMEOUT)
            # Judged when Orca is done: "once" must not come a second time.
            wait_quiet(desktop)
            ok = heard_all(desktop, since, words)
            spoken = desktop.speech()[since:]
            if VERBOSE:
                print("%s [%s]: %s" % (name, action, spoken), flush=True)
            if not ok:
                missing = [w for w in words if not heard(w, " | ".join(spoken))]
                failures.append("%s [%s]: did not hear %s; heard %s%s"
                                % (name, action, missing, spoken,
                                   unheard(desktop, log_start, name) if not spoken else ""))
                break
            if process.poll() is not None:
                failures.append("%s [%s]: the program ended (%d)"
                                % (name, action, process.returncode))
                break
    finally:
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        errors = process.stderr.read().decode(errors="replace")
        process.stderr.close()
        if "ERROR: AddressSanitizer" in errors or "runtime error:" in errors:
            failures.append("%s: sanitizer report:\n%s" % (name, errors[-4000:]))
    return failures


def main():
    reason = orcasession.missing()
    if reason:
        print("SKIP: " + reason)
        return SKIP
    if os.environ.get("LORVAN_IN_SESSION") != "1":
        # A D-Bus session of our own, which the accessibility bus and Orca join.
        env = dict(os.environ, LORVAN_IN_SESSION="1")
        return subprocess.run(["dbus-run-session", "--", orcasession.PYTHON] + sys.argv,
                              env=env, stderr=subprocess.DEVNULL if not VERBOSE else None
                              ).returncode
    scratch = tempfile.mkdtemp(prefix="lorvan-orca-")
    desktop = orcasession.Desktop(scratch)
    failures = []
    try:
        desktop.start()
        only = [a for a in sys.argv[1:] if a.startswith("LORVAN")]
        for variable, steps in PROGRAMS:
            if not only or variable in only:
                failures += run_program(desktop, variable, steps)
    except orcasession.NotReady as error:
        failures.append(str(error))
    finally:
        desktop.stop()
        if failures and os.path.exists(desktop.log_path):
            print("Orca's log: %s" % desktop.log_path)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        subprocess.run(["rm", "-rf", scratch])
        print("PASS")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
