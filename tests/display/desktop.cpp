/*
 * Builds a private X desktop out of child processes, then looks at it and acts on it by running
 * command-line X tools and parsing their text. Session::start works in a fixed order: X server,
 * window manager, own xcb connection. The later steps need display_, which the server step sets,
 * and stop() undoes them in reverse. Window queries and simulated input go through tool(), which
 * blocks until its child ends; output that does not parse becomes 0, -1 or an empty value instead
 * of an error. Waits poll through waitUntil and need no event loop. Program runs one executable
 * with its output in the session's scratch directory, so those files last no longer than the
 * Session.
 */
#include "desktop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#ifdef LORVAN_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <cstdlib>

namespace desktop {

// "140-180" gives {140, 180}, " 95 " gives {95, 95}, and "130-90" gives nothing because it runs
// backwards. Both ends belong to the range.
std::optional<DisplayRange> displayRange(const QString& text)
{
    // At most four digits per number, so the toInt() calls below cannot overflow. The second
    // number is optional as a group together with its hyphen, which rules out "90-".
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,4})\\s*(?:-\\s*(\\d{1,4})\\s*)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.captured(1).toInt();
    const int last = match.captured(2).isEmpty() ? first : match.captured(2).toInt();
    if (last < first)
        return std::nullopt;
    return DisplayRange{first, last};
}

namespace {

// Generous: on a loaded machine a cold start of Xvfb or openbox takes several seconds, an X tool
// one; only something that has hung takes a minute.
constexpr int startTimeoutMs = 60000;
constexpr int toolTimeoutMs = 60000;
// The display numbers tried when LORVAN_DISPLAYS gives none.
constexpr DisplayRange defaultDisplays{90, 130};

const QStringList requiredTools = {"Xvfb", "openbox", "xdotool", "wmctrl", "xprop", "xwininfo"};

// Returns true if the process ended by itself within the time, false if it had to be killed.
// Either way the caller may read the process's remaining output afterwards.
bool finish(QProcess& process, int timeoutMs)
{
    // waitForFinished returns false for a process that has already ended, which would look like a
    // timeout here.
    if (process.state() == QProcess::NotRunning)
        return true;
    if (process.waitForFinished(timeoutMs))
        return true;
    process.kill();
    // Collects the killed child, so that its QProcess is not destroyed while still marked as
    // running.
    process.waitForFinished(toolTimeoutMs);
    return false;
}

// Asks politely first, allows three seconds, then lets finish() kill. The pointer is null
// afterwards, and a null pointer is accepted, so stop() may run after a partial start or twice.
void terminate(std::unique_ptr<QProcess>& process)
{
    if (!process)
        return;
    process->terminate();
    finish(*process, 3000);
    process.reset();
}

// Reads the first "label: number" in the text, so "Width" in "  Width: 640" gives 640. The match
// is case-sensitive, which keeps "Border width" apart from "Width". A missing label gives -1.
int field(const QString& text, const QString& label)
{
    const QRegularExpression pattern(QRegularExpression::escape(label) +
                                     QStringLiteral(R"(:\s*(-?\d+))"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Root-window coordinates, since the "Absolute" lines are read and not the "Relative" ones. If the
// tool printed nothing, every field is -1.
QRect absoluteGeometry(const QString& xwininfo)
{
    return {field(xwininfo, "Absolute upper-left X"), field(xwininfo, "Absolute upper-left Y"),
            field(xwininfo, "Width"), field(xwininfo, "Height")};
}

// xdotool takes a POSIX extended expression; anchor it and quote every special character.
QString exactPattern(const QString& title)
{
    // "Farbe (1)" becomes "^Farbe \(1\)$", which does not match a longer title such as "Farbe (1)
    // neu".
    QString pattern = QStringLiteral("^");
    for (const QChar c : title) {
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('$');
}

// The notation that xwininfo, xprop and wmctrl take for ids: 4194307 becomes 0x400003. xdotool is
// given decimal ids instead.
QString hex(WindowId window) { return QStringLiteral("0x") + QString::number(window, 16); }

} // namespace

// Qt Test finds this overload by argument-dependent lookup and prints the result when a comparison
// of two Rgb values fails. It releases the string with delete[], so the string must come from
// qstrdup.
char* toString(const Rgb& c)
{
    const QString text = QStringLiteral("(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b);
    return qstrdup(text.toLatin1().constData());
}

// The condition is tested before the clock, so it runs at least once even with a timeout of 0, and
// once more after the last sleep. The time limit does not interrupt a condition that is itself
// slow, such as one that runs a tool.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        // Blocks the thread without running an event loop, so the condition must not depend on
        // queued signals or timers of this thread.
        QThread::msleep(25);
    }
}

bool Session::canReadPixels() { return !QStandardPaths::findExecutable("import").isEmpty(); }

QStringList Session::missingTools()
{
    QStringList missing;
    for (const QString& tool : requiredTools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing;
}

// The scratch directory comes first because the logs of both servers go there. A failed
// startServer leaves nothing to undo, as server_ is set only on success; after that, a failing
// step has to go through stop().
bool Session::start(QString* error)
{
    if (!scratch_.isValid()) {
        *error = QStringLiteral("no temporary directory");
        return false;
    }
    if (!startServer(error))
        return false;
    if (!startWindowManager(error) || !connectProbe(error)) {
        stop();
        return false;
    }
    return true;
}

// An empty variable counts as not set. The error text is written only when nothing is returned.
std::optional<DisplayRange> displaysToTry(QString* error)
{
    const QString asked = qEnvironmentVariable("LORVAN_DISPLAYS");
    if (asked.isEmpty())
        return defaultDisplays;
    const std::optional<DisplayRange> range = displayRange(asked);
    if (!range)
        *error = QStringLiteral("LORVAN_DISPLAYS is \"%1\"; give a display number or a range "
                                "such as 90-130")
                     .arg(asked);
    return range;
}

// -displayfd makes Xvfb write its display number once it accepts clients; a server that finds the
// number taken meanwhile exits instead, and the next number is tried.
bool Session::startServer(QString* error)
{
    const std::optional<DisplayRange> range = displaysToTry(error);
    if (!range)
        return false;
    const QString from =
        qEnvironmentVariableIsEmpty("LORVAN_DISPLAYS")
            ? QStringLiteral("the default range; LORVAN_DISPLAYS sets another")
            : QStringLiteral("LORVAN_DISPLAYS=") + qEnvironmentVariable("LORVAN_DISPLAYS");
    // The two counters serve the final message alone: numbers skipped because of a lock file or
    // socket, and servers that ended without announcing their number.
    int locked = 0;
    int ended = 0;
    for (int number = range->first; number <= range->last; ++number) {
        // Saves starting a server that could not get the number. It is no reservation: another
        // server may still take the number before Xvfb does, and the loop handles that further
        // down.
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)) ||
            QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
            ++locked;
            continue;
        }
        auto server = std::make_unique<QProcess>();
        // Appending keeps the messages of earlier attempts, since each number tried writes to the
        // same log.
        server->setStandardErrorFile(scratch_.filePath("Xvfb.log"), QIODevice::Append);
        // The 1 after -displayfd is standard output, which is read below. -noreset keeps the
        // server from resetting when its last client leaves, as the short-lived X tools do all the
        // time.
        server->start(QStringLiteral("Xvfb"),
                      {QStringLiteral(":%1").arg(number), "-screen", "0", "1280x1024x24", "-dpi",
                       "96", "-nolisten", "tcp", "-noreset", "-displayfd", "1"});
        if (!server->waitForStarted(startTimeoutMs)) {
            *error = QStringLiteral("Xvfb does not start: ") + server->errorString();
            return false;
        }
        QByteArray announced;
        const QDeadlineTimer deadline(startTimeoutMs);
        // Ends at a complete line, at the server's exit or at the deadline. The short reads let
        // the loop notice an exit soon, and the pieces are added up because the number may arrive
        // split.
        while (!announced.contains('\n') && server->state() == QProcess::Running &&
               !deadline.hasExpired()) {
            server->waitForReadyRead(100);
            announced += server->readAllStandardOutput();
        }
        // For number 97 the server writes "97" and a line break; trimming leaves "97" to compare.
        if (announced.trimmed() == QByteArray::number(number)) {
            // Ownership passes to the session only here. On the other paths the local pointer ends
            // the server itself.
            server_ = std::move(server);
            display_ = QStringLiteral(":%1").arg(number);
            return true;
        }
        // A server that still runs but has not announced this number counts as hung, not as a
        // taken display, so the search ends here and does not spend another full timeout on each
        // further number.
        if (server->state() == QProcess::Running) {
            terminate(server);
            *error = QStringLiteral("Xvfb :%1 did not say that it accepts clients (its -displayfd) "
                                    "within %2 s")
                         .arg(number)
                         .arg(startTimeoutMs / 1000);
            return false;
        }
        // The server exited by itself, so the next number gets its turn. terminate() has only the
        // process object left to clean up.
        ++ended;
        terminate(server);
    }
    // Reached when no number in the range worked. The last 2000 bytes of the log are enough to
    // show the latest attempts.
    QFile log(scratch_.filePath("Xvfb.log"));
    const QString said = log.open(QIODevice::ReadOnly)
                             ? QString::fromLocal8Bit(log.readAll().right(2000)).trimmed()
                             : QString();
    *error = QStringLiteral("no free display in :%1..:%2 (%3): %4 locked by other servers, %5 "
                            "taken as Xvfb started%6")
                 .arg(range->first)
                 .arg(range->last)
                 .arg(from)
                 .arg(locked)
                 .arg(ended)
                 .arg(said.isEmpty() ? QString() : QStringLiteral("; Xvfb said:\n") + said);
    return false;
}

// openbox with its packaged configuration only, so that a user's own settings change nothing.
bool Session::startWindowManager(QString* error)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    // These three point openbox at directories inside the scratch directory, where no user
    // settings exist, so it falls back to the system-wide ones.
    environment.insert("XDG_CONFIG_HOME", scratch_.filePath("config"));
    environment.insert("XDG_CACHE_HOME", scratch_.filePath("cache"));
    environment.insert("XDG_DATA_HOME", scratch_.filePath("data"));
    windowManager_ = std::make_unique<QProcess>();
    windowManager_->setProcessEnvironment(environment);
    windowManager_->setStandardOutputFile(scratch_.filePath("openbox.log"));
    windowManager_->setStandardErrorFile(scratch_.filePath("openbox.log"), QIODevice::Append);
    windowManager_->start(QStringLiteral("openbox"), {"--sm-disable"});
    if (!windowManager_->waitForStarted(startTimeoutMs)) {
        *error = QStringLiteral("openbox does not start: ") + windowManager_->errorString();
        return false;
    }
    // The supporting-WM window is set once openbox manages the screen.
    const bool managing = waitUntil(
        [this] {
            // True in two cases: openbox is no longer running, or the property is set. xprop
            // prints "window id" only for a property that exists.
            return windowManager_->state() != QProcess::Running ||
                   tool("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
        },
        startTimeoutMs);
    // A true result may also mean that openbox ended, so its state has to be tested again before
    // success is reported.
    if (!managing || windowManager_->state() != QProcess::Running) {
        QFile log(scratch_.filePath("openbox.log"));
        log.open(QIODevice::ReadOnly);
        const QString what =
            windowManager_->state() != QProcess::Running
                ? QStringLiteral("openbox ended before it managed %1").arg(display_)
                : QStringLiteral("openbox did not set _NET_SUPPORTING_WM_CHECK on the root "
                                 "window of %1 within %2 s")
                      .arg(display_)
                      .arg(startTimeoutMs / 1000);
        *error = what + QStringLiteral("; its log:\n") +
                 QString::fromLocal8Bit(log.readAll().right(2000));
        return false;
    }
    return true;
}

// Sets up what inputGrabbed() needs. Without libxcb it still succeeds with a warning, and
// inputGrabbed() then reports false throughout.
bool Session::connectProbe(QString* error)
{
#ifdef LORVAN_HAVE_XCB
    connection_ = xcb_connect(qPrintable(display_), nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for. The
    // failed connection stays in connection_ and is released by the stop() that start() calls.
    if (xcb_connection_has_error(connection_)) {
        *error = QStringLiteral("no connection to %1 of our own").arg(display_);
        return false;
    }
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    probe_ = xcb_generate_id(connection_);
    // An input-only window must have depth 0 and border width 0, the third argument and the one
    // before the class. No map request follows, which inputGrabbed() relies on.
    xcb_create_window(connection_, 0, probe_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    // xcb buffers requests; this sends the creation to the server now.
    xcb_flush(connection_);
#else
    Q_UNUSED(error);
    qWarning("built without libxcb: the window manager's hold on the keyboard is not waited for");
#endif
    return true;
}

// Tries to grab both devices on the unmapped probe window and reads the reason for the refusal.
// Returns false when there is no connection.
bool Session::inputGrabbed() const
{
#ifdef LORVAN_HAVE_XCB
    if (!connection_)
        return false;
    // The probe window is never mapped, so a grab on it fails: with "already grabbed" while
    // another client holds the device, with "not viewable" while nobody does.
    const auto keyboard = xcb_grab_keyboard(connection_, 0, probe_, XCB_CURRENT_TIME,
                                            XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // Sent before the keyboard's reply is awaited, so both questions share one round trip.
    const auto pointer =
        xcb_grab_pointer(connection_, 0, probe_, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    xcb_grab_keyboard_reply_t* keyboardReply =
        xcb_grab_keyboard_reply(connection_, keyboard, nullptr);
    xcb_grab_pointer_reply_t* pointerReply = xcb_grab_pointer_reply(connection_, pointer, nullptr);
    // Frozen counts as held too: another client's grab has frozen the device. A null reply, as
    // from a broken connection, counts as not held.
    const auto held = [](const auto* reply) {
        return reply && (reply->status == XCB_GRAB_STATUS_ALREADY_GRABBED ||
                         reply->status == XCB_GRAB_STATUS_FROZEN);
    };
    const bool grabbed = held(keyboardReply) || held(pointerReply);
    // xcb allocates replies with malloc and leaves them to the caller; free accepts null.
    std::free(keyboardReply);
    std::free(pointerReply);
    return grabbed;
#else
    return false;
#endif
}

// Clients go before the server: first our own connection, then the window manager, then Xvfb.
// Repeated calls are harmless because each pointer is null afterwards; start(), on failure, and
// the destructor both call it.
void Session::stop()
{
#ifdef LORVAN_HAVE_XCB
    if (connection_)
        xcb_disconnect(connection_);
#endif
    connection_ = nullptr;
    terminate(windowManager_);
    terminate(server_);
    display_.clear();
}

QProcessEnvironment Session::programEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Whatever the caller's session says about platform and scaling must not move the windows.
    for (const char* name :
         {"QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI",
          "QT_STYLE_OVERRIDE", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert("DISPLAY", display_);
    environment.insert("QT_QPA_PLATFORM", "xcb");
    // The XDG rules want a runtime directory that only its owner can enter, and Qt warns about
    // other permissions. Read, write and execute for the owner make 0700.
    const QString runtime = scratch_.filePath("runtime");
    if (QDir().mkpath(runtime))
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert("XDG_RUNTIME_DIR", runtime);
    return environment;
}

// Blocks until the tool ends or is killed at the timeout. Output is returned even after a failure,
// so a caller that passes no ok sees a failed tool as empty or partial text. Standard error is not
// returned.
QString Session::tool(const QString& program, const QStringList& args, bool* ok) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    process.setProcessEnvironment(environment);
    process.start(program, args);
    // If the tool did not start, finish() is skipped and done is false.
    const bool done = process.waitForStarted(toolTimeoutMs) && finish(process, toolTimeoutMs);
    if (ok)
        *ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// xdotool prints one decimal id per line. No match and a failed search both give an empty list.
QList<WindowId> Session::visibleWindows(const QString& exactTitle) const
{
    QList<WindowId> windows;
    const QString out =
        tool("xdotool", {"search", "--onlyvisible", "--name", exactPattern(exactTitle)});
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        windows << line.trimmed().toUInt();
    return windows;
}

WindowId Session::waitForWindow(const QString& exactTitle, int timeoutMs,
                                const std::function<bool()>& giveUp) const
{
    WindowId found = 0;
    waitUntil(
        [&] {
            const QList<WindowId> windows = visibleWindows(exactTitle);
            // Two windows with the same title count as not found yet, so the wait goes on until
            // exactly one is left and the caller never gets an arbitrary one.
            found = windows.size() == 1 ? windows.first() : 0;
            // giveUp is asked only when this poll found no single window, so a window that is
            // there wins over giving up.
            return found != 0 || (giveUp && giveUp());
        },
        timeoutMs);
    return found;
}

// Reads both ids from one xwininfo call. A missing line leaves an empty capture, which converts to
// 0; outerFrame() takes that as the end of the climb.
WindowId Session::parent(WindowId window, WindowId* root) const
{
    const QString tree = tool("xwininfo", {"-children", "-id", hex(window)});
    const QRegularExpression parentLine(R"(Parent window id:\s*(0x[0-9a-fA-F]+))");
    const QRegularExpression rootLine(R"(Root window id:\s*(0x[0-9a-fA-F]+))");
    if (root)
        *root = rootLine.match(tree).captured(1).toUInt(nullptr, 16);
    return parentLine.match(tree).captured(1).toUInt(nullptr, 16);
}

// The frame is the client's ancestor just below the root window.
WindowId Session::outerFrame(WindowId window) const
{
    WindowId root = 0;
    WindowId outer = window;
    // Climbs until the next parent is the root: client, decoration, frame, root gives the frame. A
    // window directly below the root, or one whose parent cannot be read, is returned as it is.
    // The limit of eight steps bounds the number of tool runs.
    for (int depth = 0; depth < 8; ++depth) {
        const WindowId up = parent(outer, &root);
        if (up == 0 || up == root)
            break;
        outer = up;
    }
    return outer;
}

// Three separate queries, so the parts agree only if the window does not move or change in
// between.
Frame Session::frame(WindowId window) const
{
    Frame frame;
    frame.client = absoluteGeometry(tool("xwininfo", {"-id", hex(window)}));
    frame.outer = absoluteGeometry(tool("xwininfo", {"-id", hex(outerFrame(window))}));

    const QString extents = tool("xprop", {"-id", hex(window), "-notype", "_NET_FRAME_EXTENTS"});
    const QRegularExpressionMatch m =
        QRegularExpression(R"(=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+))").match(extents);
    // QMargins takes left, top, right, bottom, so the second and third captures change places: "=
    // 1, 2, 20, 5" becomes QMargins(1, 20, 2, 5). Without the property the margins stay 0.
    if (m.hasMatch()) // left, right, top, bottom
        frame.extents = QMargins(m.captured(1).toInt(), m.captured(3).toInt(),
                                 m.captured(2).toInt(), m.captured(4).toInt());
    return frame;
}

// "_NET_WM_STATE = A, B" gives {"A", "B"}. A window without the property has no equals sign in the
// output and gives an empty list.
QStringList Session::netWmState(WindowId window) const
{
    const QString out = tool("xprop", {"-id", hex(window), "-notype", "_NET_WM_STATE"});
    const qsizetype equals = out.indexOf('=');
    if (equals < 0)
        return {};
    QStringList atoms;
    for (const QString& atom : out.mid(equals + 1).split(',', Qt::SkipEmptyParts))
        atoms << atom.trimmed();
    return atoms;
}

QList<WindowId> Session::stackingOrder() const
{
    // "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400003, 0x600007"
    const QString out = tool("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    const qsizetype hash = out.indexOf('#');
    QList<WindowId> windows;
    if (hash < 0)
        return windows;
    // Base 0 lets the 0x prefix choose hexadecimal.
    for (const QString& id : out.mid(hash + 1).split(',', Qt::SkipEmptyParts))
        windows << id.trimmed().toUInt(nullptr, 0);
    return windows;
}

// The window manager draws its buttons as small square windows in the title bar, close rightmost.
QPoint Session::closeButton(WindowId window) const
{
    const Frame f = frame(window);
    // -tree lists descendants at every depth, so buttons nested inside a title bar window are
    // found as well.
    const QString tree = tool("xwininfo", {"-tree", "-id", hex(outerFrame(window))});
    // In a line ending "18x18+300+3  +420+103" the captures are the size 18x18 and the last pair,
    // 420 and 103, the position on the screen. The pair relative to the parent is matched but not
    // captured.
    const QRegularExpression child(
        R"(^\s*0x[0-9a-fA-F]+ .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$)",
        QRegularExpression::MultilineOption);
    QRect best;
    for (auto it = child.globalMatch(tree); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QRect r(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                      m.captured(2).toInt());
        // 18x17 passes; a 200x18 title label fails on its width.
        const bool square = r.width() >= 8 && r.width() <= 24 && qAbs(r.width() - r.height()) <= 2;
        // Above the client area and right of the frame's middle, which leaves out buttons at the
        // left end. QRect::bottom() is the last row inside, so a button may reach down to the row
        // just above the client.
        const bool inTitleBar = r.top() >= f.outer.top() && r.bottom() < f.client.top() &&
                                r.left() > f.outer.center().x();
        // Keeps the rightmost candidate, whatever order the tree lists them in.
        if (square && inTitleBar && (best.isNull() || r.left() > best.left()))
            best = r;
    }
    return best.isNull() ? QPoint() : best.center();
}

// The tool's own result is ignored; what counts is that the window manager reports the window
// active before the time is up.
bool Session::activate(WindowId window, int timeoutMs) const
{
    tool("xdotool", {"windowactivate", QString::number(window)});
    return waitUntil([&] { return activeWindow() == window; }, timeoutMs);
}

bool Session::waitForActive(WindowId window, int timeoutMs) const
{
    return waitUntil([&] { return activeWindow() == window; }, timeoutMs);
}

// When no window is active or xdotool fails, the text does not convert and the result is 0.
WindowId Session::activeWindow() const
{
    return tool("xdotool", {"getactivewindow"}).trimmed().toUInt();
}

// The window manager's menus are shown top-level windows of its own: they carry no WM_CLASS, which
// every program's window does, and frame no managed window.
QList<WindowId> Session::windowManagerPopups() const
{
    // The frames of the managed windows, to be left out below. Each takes several tool runs, so
    // this query is slow with many windows open.
    QList<WindowId> frames;
    const QString clients = tool("xprop", {"-root", "_NET_CLIENT_LIST"});
    const qsizetype hash = clients.indexOf('#');
    if (hash >= 0)
        for (const QString& id : clients.mid(hash + 1).split(',', Qt::SkipEmptyParts))
            frames << outerFrame(id.trimmed().toUInt(nullptr, 0));
    const WindowId root = QRegularExpression(R"(Window id:\s*(0x[0-9a-fA-F]+))")
                              .match(tool("xwininfo", {"-root"}))
                              .captured(1)
                              .toUInt(nullptr, 16);
    QList<WindowId> popups;
    // Depth 1 limits the search to the root and its direct children, the level at which frames and
    // menus lie.
    const QString shown =
        tool("xdotool", {"search", "--onlyvisible", "--maxdepth", "1", "--name", ""});
    for (const QString& line : shown.split('\n', Qt::SkipEmptyParts)) {
        const WindowId window = line.trimmed().toUInt();
        // The search can return the root window itself, which is no popup.
        if (window == root || frames.contains(window))
            continue;
        // The parenthesis matters: xprop prints "WM_CLASS(STRING) = ..." for a set property but
        // "WM_CLASS:  not found." for a missing one, so the bare name would match both.
        if (!tool("xprop", {"-id", hex(window), "WM_CLASS"}).contains("WM_CLASS("))
            popups << window;
    }
    return popups;
}

// Takes screen coordinates, as closeButton() returns them. Moving and clicking share one xdotool
// run, and --sync holds the click back until the pointer has moved.
void Session::click(QPoint screen) const
{
    tool("xdotool", {"mousemove", "--sync", QString::number(screen.x()),
                     QString::number(screen.y()), "click", "1"});
}

// Blanks separate keystrokes: "ctrl+a Left" presses ctrl+a, then Left, 30 ms apart. The keys go to
// whoever holds the keyboard, so an open menu would swallow them.
void Session::key(const QString& keys) const
{
    tool("xdotool", QStringList{"key", "--delay", "30"} + keys.split(' ', Qt::SkipEmptyParts));
}

// The text is a single argument and passes no shell, so blanks and quotes arrive as written.
void Session::type(const QString& text) const { tool("xdotool", {"type", "--delay", "30", text}); }

// -i makes wmctrl read the argument as a window id and not as a title. This is a request, so the
// window may still be there when the call returns.
void Session::requestClose(WindowId window) const { tool("wmctrl", {"-i", "-c", hex(window)}); }

// import crops one pixel and prints it as text: "0,0: (255,128,0)" becomes {255, 128, 0}, with
// depth 8 keeping values within 0 to 255. Unreadable output gives -1 in each channel, which equals
// no real colour.
Rgb Session::pixel(QPoint screen) const
{
    const QString out = tool("import", {"-window", "root", "-crop",
                                        QStringLiteral("1x1+%1+%2").arg(screen.x()).arg(screen.y()),
                                        "-depth", "8", "txt:-"});
    const QRegularExpressionMatch m =
        QRegularExpression(R"(0,0:\s*\((\d+),(\d+),(\d+))").match(out);
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

// Starts the program at once, without arguments. A failed start is not reported here; it shows as
// running() being false and in errorOutput().
Program::Program(const Session& session, const QString& path,
                 const QProcessEnvironment& environment)
    : name_(QFileInfo(path).baseName())
{
    // Counts across all instances in this process, so two runs of the same program get separate
    // files, such as name-1.err and name-2.err.
    static int runs = 0;
    const QString base = session.scratchPath(QStringLiteral("%1-%2").arg(name_).arg(++runs));
    errorFile_ = base + ".err";
    process_.setProcessEnvironment(environment);
    process_.setStandardOutputFile(base + ".out");
    process_.setStandardErrorFile(errorFile_);
    process_.start(path, {});
    process_.waitForStarted(toolTimeoutMs);
}

// Kills without asking first, so a program that hangs or shows a dialog cannot hold up the test,
// then waits so that the process is gone before its QProcess is.
Program::~Program()
{
    if (running()) {
        process_.kill();
        process_.waitForFinished(toolTimeoutMs);
    }
}

// The state is tested first because waitForFinished returns false for a program that has already
// ended. Unlike finish(), a timeout leaves the program running.
bool Program::waitForExit(int timeoutMs)
{
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

// May be called while the program runs and then returns what it has written so far. A program that
// never started wrote nothing, so QProcess's own reason is put in front.
QString Program::errorOutput() const
{
    QString text;
    if (process_.error() == QProcess::FailedToStart)
        text = QStringLiteral("failed to start: ") + process_.errorString() + QLatin1Char('\n');
    QFile file(errorFile_);
    if (file.open(QIODevice::ReadOnly))
        text += QString::fromLocal8Bit(file.readAll());
    return text;
}

} // namespace desktop
