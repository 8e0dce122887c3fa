#pragma once

#include <QMargins>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

struct xcb_connection_t;

// A desktop of the test's own: an X server (Xvfb) on a free display from :90 up (LORVAN_DISPLAYS,
// e.g. 140-180, moves the range, so that two checkouts can run their tests side by side), a window
// manager (openbox), and the X tools that look at windows from outside and act as the user's mouse
// and keyboard. Nothing here knows the programs under test. Every wait is for a sign that what
// it waits for is there, up to a generous limit, so that a busy machine only makes it slower.
namespace desktop {

using WindowId = quint32;

struct Rgb {
    int r = -1, g = -1, b = -1;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
char* toString(const Rgb& c);

// Display numbers to try, first to last.
struct DisplayRange {
    int first = 0, last = 0;
    friend bool operator==(const DisplayRange&, const DisplayRange&) = default;
};
// "90-130" or a single "95", blanks allowed around the numbers; nothing for any other text or a
// range that runs backwards.
std::optional<DisplayRange> displayRange(const QString& text);

// The displays to try: LORVAN_DISPLAYS, or :90 to :130 when it is not set; nothing, and why in
// error, when it says no range.
std::optional<DisplayRange> displaysToTry(QString* error);

// Polls until the condition holds or the time is up; returns whether it held.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs);

// A window's outer frame and what it is made of.
struct Frame {
    QRect outer;      // the window manager's frame window
    QRect client;     // the program's own window
    QMargins extents; // _NET_FRAME_EXTENTS
};

class Session {
public:
    // The programs this class runs; an empty list means the desktop can be built here.
    static QStringList missingTools();
    // Reading the screen takes ImageMagick's import, which the rest does without.
    static bool canReadPixels();

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() { stop(); }

    // Starts Xvfb and openbox; on failure returns false and says why in error.
    bool start(QString* error);
    void stop();
    QString display() const { return display_; }

    // The environment a program under test gets: this display on the xcb platform, no scaling.
    QProcessEnvironment programEnvironment() const;
    QString scratchPath(const QString& name) const { return scratch_.filePath(name); }

    // Runs an X tool against this display; returns its standard output.
    QString tool(const QString& program, const QStringList& args, bool* ok = nullptr) const;

    QList<WindowId> visibleWindows(const QString& exactTitle) const;
    // 0 if none came in time or giveUp said so first.
    WindowId waitForWindow(const QString& exactTitle, int timeoutMs,
                           const std::function<bool()>& giveUp = {}) const;
    Frame frame(WindowId window) const;
    QStringList netWmState(WindowId window) const;
    // The managed windows from bottom to top, as the window manager stacks them.
    QList<WindowId> stackingOrder() const;
    // Centre of the close button in the window's title bar, or a null point if there is none.
    QPoint closeButton(WindowId window) const;

    bool activate(WindowId window, int timeoutMs) const;
    // Waits, without asking for it, until the window manager shows the window active.
    bool waitForActive(WindowId window, int timeoutMs) const;
    // The window that the window manager shows active, 0 for none.
    WindowId activeWindow() const;
    // Whether a client holds the keyboard or the pointer, as the window manager does while its
    // menu is open or it moves a window; asked without taking either. Keys sent meanwhile reach
    // the holder, not the focused window.
    bool inputGrabbed() const;
    // What the window manager shows of its own beside the frames of windows: its menus.
    QList<WindowId> windowManagerPopups() const;
    void click(QPoint screen) const;
    void key(const QString& keys) const; // xdotool key syntax: "alt+b", "ctrl+a", "Left"
    void type(const QString& text) const;
    // Asks the window manager to close the window, as its title bar's close button does.
    void requestClose(WindowId window) const;

    Rgb pixel(QPoint screen) const;

private:
    bool startServer(QString* error);
    bool startWindowManager(QString* error);
    bool connectProbe(QString* error);
    WindowId parent(WindowId window, WindowId* root) const;
    WindowId outerFrame(WindowId window) const;

    QTemporaryDir scratch_;
    // A connection of our own and a window that is never shown, on which a grab can only fail,
    // telling whether another client holds the input.
    xcb_connection_t* connection_ = nullptr;
    quint32 probe_ = 0;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
    QString display_;
};

// One run of a program under test, its output kept in files so that a full pipe never stalls it.
class Program {
public:
    Program(const Session& session, const QString& path, const QProcessEnvironment& environment);
    ~Program();

    bool waitForExit(int timeoutMs);
    bool running() const { return process_.state() != QProcess::NotRunning; }
    int exitCode() const { return process_.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return process_.exitStatus(); }
    QString errorOutput() const;
    QString name() const { return name_; }

private:
    QProcess process_;
    QString name_;
    QString errorFile_;
};

} // namespace desktop
