// Starts the real programs on an X server with a window manager, finds their windows by title,
// checks where the window manager shows them, acts once as a user would and closes them,
// expecting exit code 0. With LORVAN_LEAK_CHECK set the same runs also fail on any LeakSanitizer
// report of a program.

#include "desktop.h"

#include <QCoreApplication>
#include <QTest>

#include <cstdio>
#include <utility>

using desktop::Frame;
using desktop::Program;
using desktop::Rgb;
using desktop::Session;
using desktop::WindowId;

namespace {

bool leakCheck() { return qEnvironmentVariableIsSet("LORVAN_LEAK_CHECK"); }

// Limits for what the test waits for, which it stops waiting for as soon as it is there: they
// only tell how long a busy machine may take before the test gives up and says what was missing.
// Under AddressSanitizer with full stacks a start or an exit takes several seconds.
int timeoutMs() { return leakCheck() ? 120000 : 60000; }

// For a window that is there to settle: a frame to fit, a repaint to show.
int settleMs() { return leakCheck() ? 60000 : 30000; }

int seconds(int ms) { return ms / 1000; }

// Outer places and sizes as designed.
const QRect lorvan0Window(366, 163, 386, 461);
const QRect lorvan1Window(259, 113, 301, 435);
const QRect lorvan2Window(366, 163, 386, 461);
const QRect lorvan3Mixer(206, 113, 386, 461);
const QRect lorvan3Adder(666, 135, 305, 468);
const QRect lorvan4Mixer(274, 189, 386, 457);
const QRect lorvan4Adder(347, 140, 297, 457);

// Points of the mixer layout, relative to the client area: edits and the apply button sit in the
// group box at (16, 16), the two colour boxes in the one at (16, 136).
const QPoint rotEd(16 + 68 + 24, 16 + 20 + 10);
const QPoint gruenEd(16 + 164 + 24, 16 + 20 + 10);
const QPoint blauEd(16 + 268 + 24, 16 + 20 + 10);
const QPoint okBtn(16 + 32 + 36, 16 + 64 + 12);
const QPoint farbBoxCentre(16 + 16 + 72, 136 + 48 + 92);
const QPoint kFarbBoxCentre(16 + 184 + 72, 136 + 48 + 92);
const QPoint addBtn(16 + 37, 400 + 12);
const QPoint uebergebBtn(120 + 37, 400 + 12);
// Stage 4: the left arrow of the mixer's red bar, and a point of FarbBox that the adder leaves
// free.
const QPoint stage4RotBarLeftArrow(16 + 24 + 4, 16 + 48 + 8);
const QPoint stage4FarbBoxUncovered(16 + 16 + 18, 136 + 48 + 92);
// Points of the adder layout on the black panel at (16, 152): inside one circle only.
const QPoint redOnly(16 + 40, 152 + 105);
const QPoint blueOnly(16 + 218, 152 + 105);

// Relative to a window's outer frame under openbox: the window icon at the left end of the title
// bar, which opens the window menu, a free place of the title bar, and, from the icon, the menu's
// "Move" entry.
const QPoint windowIcon(12, 10);
const QPoint freeTitleBar(40, 10);
const QPoint menuMoveFromIcon(40, 63);
// A free place of every mixer's client area that neither the window menu nor the stage-4 adder
// nor the box covers.
const QPoint mixerFreeCorner(8, 420);

// What the user does while the bad-number box is open, before the key that should close it.
enum class Detour {
    None,
    WindowMenuThenMixer,  // opens the mixer's window menu, closes it with a click on the mixer
    WindowMenuThenEscape, // opens the mixer's window menu, closes it with Escape
    WindowMenuMove,       // starts the window manager's move, which Return ends
    MixerTitleBar,
    MixerClientArea,
    AdderTitleBar,
    AdderClientArea,
};

bool near(const QRect& a, const QRect& b)
{
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1 &&
           qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1;
}

QString text(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString text(const QMargins& m)
{
    return QStringLiteral("left %1, right %2, top %3, bottom %4")
        .arg(m.left())
        .arg(m.right())
        .arg(m.top())
        .arg(m.bottom());
}

// The leak reports of a sanitizer run, each from its headline to the blank line after its stack.
QString leakReports(const QString& errorOutput)
{
    const qsizetype start = errorOutput.indexOf(QStringLiteral("ERROR: LeakSanitizer"));
    if (start < 0)
        return {};
    QString report = errorOutput.mid(start);
    // Enough to name the allocation sites; the full text is in the program's .err file.
    if (report.size() > 12000)
        report = report.left(12000) + QStringLiteral("\n[...]");
    return report;
}

} // namespace

Q_DECLARE_METATYPE(Detour)

// Stops the calling test function when a helper has failed.
#define CHECKED(call)                                                                              \
    do {                                                                                           \
        call;                                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

class tst_Display : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void displayFromLorvanDisplays_data();
    void displayFromLorvanDisplays();
    void lorvan0();
    void lorvan1();
    void lorvan2();
    void lorvan3_data();
    void lorvan3();
    void lorvan4_data();
    void lorvan4();
    void lorvan4BadNumberAboveAdder();
    void badNumberBoxTakesKeys_data();
    void badNumberBoxTakesKeys();

private:
    Program& launch(const QString& path);
    Program* launchLorvan4(WindowId* mixer, WindowId* adder);
    void findPlaced(const QString& title, const QRect& outer, WindowId* window);
    QPoint onScreen(WindowId window, QPoint client);
    void clickAt(WindowId window, QPoint client);
    void enterColour(WindowId window, const QString& r, const QString& g, const QString& b);
    void activate(WindowId window);
    void expectActive(WindowId window, const char* when);
    void expectInputHeld(bool held, const char* what);
    void expectMenuShown(bool shown, const char* what);
    void expectPixel(WindowId window, QPoint client, const Rgb& expected);
    void closeFromTitleBar(WindowId window);
    void expectCleanExit(Program& program);

    Session session;
    std::unique_ptr<Program> underTest; // ended by cleanup()
    bool extentsReported = false;
    bool pixelsWarned = false;
};

void tst_Display::initTestCase()
{
    QString error;
    QVERIFY2(session.start(&error), qPrintable(error));
    const QString asked = qEnvironmentVariable("LORVAN_DISPLAYS");
    qInfo("X server %s with openbox, from %s", qPrintable(session.display()),
          asked.isEmpty() ? "the default range (LORVAN_DISPLAYS is not set)"
                          : qPrintable("LORVAN_DISPLAYS=" + asked));
}

void tst_Display::cleanupTestCase() { session.stop(); }

// After a failure, what the program said is the first clue.
void tst_Display::cleanup()
{
    if (underTest && QTest::currentTestFailed()) {
        const QString state = underTest->running()
                                  ? QStringLiteral("still running")
                                  : QStringLiteral("ended with %1").arg(underTest->exitCode());
        // A box that the test did not expect holds the program; it goes with the program below.
        if (underTest->running() && !session.visibleWindows(underTest->name()).isEmpty())
            qInfo("%s shows a box titled \"%s\"", qPrintable(underTest->name()),
                  qPrintable(underTest->name()));
        qInfo("%s %s; its error output:\n%s", qPrintable(underTest->name()), qPrintable(state),
              qPrintable(underTest->errorOutput().right(6000)));
    }
    underTest.reset();
}

void tst_Display::displayFromLorvanDisplays_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("said");
    // %1 stands for the display that this test's own server holds.
    QTest::newRow("only a display that is taken")
        << "%1"
        << "no free display in :%1..:%1 (LORVAN_DISPLAYS=%1)";
    QTest::newRow("not a display") << "ninety"
                                   << "LORVAN_DISPLAYS is \"ninety\"";
    QTest::newRow("a range that runs backwards") << "130-90"
                                                 << "LORVAN_DISPLAYS is \"130-90\"";
}

// Two suites on one machine keep apart through LORVAN_DISPLAYS: the desktop is on one of its
// displays, and where it names none that is free the desktop says so rather than take another.
void tst_Display::displayFromLorvanDisplays()
{
    QFETCH(QString, asked);
    QFETCH(QString, said);
    const QString ours = session.display().mid(1);
    // Only where a row has a %1: QString::arg() would warn of each text without one.
    const auto withOurs = [&ours](QString text) { return text.replace(QLatin1String("%1"), ours); };
    if (const QString setting = qEnvironmentVariable("LORVAN_DISPLAYS"); !setting.isEmpty()) {
        const std::optional<desktop::DisplayRange> range = desktop::displayRange(setting);
        QVERIFY(range);
        QVERIFY2(range->first <= ours.toInt() && ours.toInt() <= range->last,
                 qPrintable(QStringLiteral("the desktop is on :%1, outside LORVAN_DISPLAYS=%2")
                                .arg(ours, setting)));
    }

    const QByteArray given = qgetenv("LORVAN_DISPLAYS");
    const bool wasSet = qEnvironmentVariableIsSet("LORVAN_DISPLAYS");
    qputenv("LORVAN_DISPLAYS", withOurs(asked).toUtf8());
    Session second;
    QString error;
    const bool started = second.start(&error);
    const QString secondDisplay = second.display();
    second.stop();
    if (wasSet)
        qputenv("LORVAN_DISPLAYS", given);
    else
        qunsetenv("LORVAN_DISPLAYS");
    QVERIFY2(!started, qPrintable(QStringLiteral("a desktop started on %1 with LORVAN_DISPLAYS=%2")
                                      .arg(secondDisplay, withOurs(asked))));
    QVERIFY2(error.contains(withOurs(said)), qPrintable(error));
}

Program& tst_Display::launch(const QString& path)
{
    QProcessEnvironment environment = session.programEnvironment();
    if (leakCheck()) {
        // Full stacks, so that every report names its allocation site and the suppressions for
        // third-party libraries match on their own frames.
        environment.insert("ASAN_OPTIONS", "detect_leaks=1:fast_unwind_on_malloc=0");
        environment.insert("LSAN_OPTIONS",
                           "suppressions=" + qEnvironmentVariable("LORVAN_LSAN_SUPPRESSIONS") +
                               ":print_suppressions=0");
    } else {
        // Leaks are the other test's business; here only the exit code counts.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    }
    underTest = std::make_unique<Program>(session, path, environment);
    return *underTest;
}

// Waits for the one visible window with this exact title and for the window manager's frame to
// reach the designed outer place and size (the program fits its client to the frame once shown).
void tst_Display::findPlaced(const QString& title, const QRect& outer, WindowId* window)
{
    *window = session.waitForWindow(title, timeoutMs(),
                                    [this] { return underTest && !underTest->running(); });
    QVERIFY2(*window != 0,
             qPrintable(QStringLiteral("no single visible window \"%1\" within %2 s%3")
                            .arg(title)
                            .arg(seconds(timeoutMs()))
                            .arg(underTest && !underTest->running()
                                     ? QStringLiteral(": the program ended")
                                     : QString())));
    Frame frame;
    desktop::waitUntil(
        [&] {
            frame = session.frame(*window);
            return near(frame.outer, outer) &&
                   near(frame.client.marginsAdded(frame.extents), outer);
        },
        settleMs());
    QVERIFY2(near(frame.outer, outer), qPrintable(QStringLiteral("%1: frame at %2, designed %3")
                                                      .arg(title, text(frame.outer), text(outer))));
    QVERIFY2(!frame.extents.isNull(), qPrintable(title + ": no _NET_FRAME_EXTENTS"));
    QVERIFY2(near(frame.client.marginsAdded(frame.extents), outer),
             qPrintable(QStringLiteral("%1: client %2 with frame extents %3, designed outer %4")
                            .arg(title, text(frame.client), text(frame.extents), text(outer))));
    if (!extentsReported) {
        extentsReported = true;
        qInfo("openbox frame extents: %s", qPrintable(text(frame.extents)));
    }
}

QPoint tst_Display::onScreen(WindowId window, QPoint client)
{
    return session.frame(window).client.topLeft() + client;
}

void tst_Display::clickAt(WindowId window, QPoint client)
{
    session.click(onScreen(window, client));
}

// Replaces the three edits' texts as a user would: click into each, select all, type. The keys
// wait until the click has made the window active: they go where the keyboard is at that time.
void tst_Display::enterColour(WindowId window, const QString& r, const QString& g, const QString& b)
{
    const std::pair<QPoint, QString> entries[] = {{rotEd, r}, {gruenEd, g}, {blauEd, b}};
    for (const auto& [edit, value] : entries) {
        clickAt(window, edit);
        CHECKED(expectActive(window, "after a click into its edit"));
        session.key("ctrl+a");
        session.type(value);
    }
}

// As a user clicks on a window to work in it; the window manager says when it is done.
void tst_Display::activate(WindowId window)
{
    QVERIFY2(session.activate(window, timeoutMs()),
             qPrintable(QStringLiteral("window %1 did not become active within %2 s; active is %3")
                            .arg(window)
                            .arg(seconds(timeoutMs()))
                            .arg(session.activeWindow())));
}

void tst_Display::expectActive(WindowId window, const char* when)
{
    QVERIFY2(session.waitForActive(window, timeoutMs()),
             qPrintable(QStringLiteral("window %1 is not active %2 within %3 s; active is %4")
                            .arg(window)
                            .arg(QLatin1String(when))
                            .arg(seconds(timeoutMs()))
                            .arg(session.activeWindow())));
}

// While the window manager holds the keyboard (its menu, a move), keys go to it alone.
void tst_Display::expectInputHeld(bool held, const char* what)
{
    QVERIFY2(desktop::waitUntil([&] { return session.inputGrabbed() == held; }, settleMs()),
             qPrintable(QStringLiteral("the window manager %1 the keyboard %2 within %3 s")
                            .arg(held ? "did not take" : "still holds")
                            .arg(QLatin1String(what))
                            .arg(seconds(settleMs()))));
}

void tst_Display::expectMenuShown(bool shown, const char* what)
{
    QVERIFY2(desktop::waitUntil([&] { return session.windowManagerPopups().isEmpty() != shown; },
                                settleMs()),
             qPrintable(QStringLiteral("the window manager's menu is %1 %2 within %3 s")
                            .arg(shown ? "not shown" : "still shown")
                            .arg(QLatin1String(what))
                            .arg(seconds(settleMs()))));
}

// Waits for the colour on screen; returns at once when it is there already.
void tst_Display::expectPixel(WindowId window, QPoint client, const Rgb& expected)
{
    if (!Session::canReadPixels()) {
        if (!pixelsWarned)
            qWarning("ImageMagick's import is missing: colours on screen are not checked");
        pixelsWarned = true;
        return;
    }
    const QPoint screen = onScreen(window, client);
    Rgb seen;
    desktop::waitUntil([&] { return (seen = session.pixel(screen)) == expected; }, settleMs());
    QCOMPARE(seen, expected);
}

void tst_Display::closeFromTitleBar(WindowId window)
{
    const QPoint button = session.closeButton(window);
    QVERIFY2(!button.isNull(), "no close button found in the title bar");
    session.click(button);
}

void tst_Display::expectCleanExit(Program& program)
{
    QVERIFY2(program.waitForExit(timeoutMs()),
             qPrintable(QStringLiteral("%1 still runs %2 s after its main window was closed")
                            .arg(program.name())
                            .arg(seconds(timeoutMs()))));
    const QString errors = program.errorOutput();
    if (leakCheck()) {
        const QString leaks = leakReports(errors);
        QVERIFY2(leaks.isEmpty(), qPrintable(program.name() + " leaks:\n" + leaks));
    }
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             qPrintable(QStringLiteral("%1 ended with %2 %3:\n%4")
                            .arg(program.name(), program.exitStatus() == QProcess::NormalExit
                                                     ? "exit code"
                                                     : "crash, code")
                            .arg(program.exitCode())
                            .arg(errors.right(6000))));
}

void tst_Display::lorvan0()
{
    const QString path = qEnvironmentVariable("LORVAN0");
    if (path.isEmpty())
        QSKIP("Lorvan0 is not built");
    Program& program = launch(path);
    WindowId window = 0;
    CHECKED(findPlaced("MVC_Lorvan0", lorvan0Window, &window));

    // A bad entry brings up the box titled with the program's name; OK leaves everything as it was.
    CHECKED(enterColour(window, "25x", "128", "0"));
    clickAt(window, okBtn);
    const WindowId box = session.waitForWindow("Lorvan0", timeoutMs());
    QVERIFY2(box != 0, qPrintable(QStringLiteral("no message box titled \"Lorvan0\" within %1 s")
                                      .arg(seconds(timeoutMs()))));
    CHECKED(activate(box));
    session.key("Return");
    QVERIFY2(
        desktop::waitUntil([&] { return session.visibleWindows("Lorvan0").isEmpty(); }, settleMs()),
        "the message box stays after Return");
    CHECKED(expectPixel(window, farbBoxCentre, {255, 255, 255}));

    CHECKED(enterColour(window, "255", "128", "0"));
    clickAt(window, okBtn);
    CHECKED(expectPixel(window, farbBoxCentre, {255, 128, 0}));
    CHECKED(expectPixel(window, kFarbBoxCentre, {0, 127, 255}));

    CHECKED(activate(window));
    session.key("alt+b");
    CHECKED(expectCleanExit(program));
}

void tst_Display::lorvan1()
{
    const QString path = qEnvironmentVariable("LORVAN1");
    if (path.isEmpty())
        QSKIP("Lorvan1 is not built");
    Program& program = launch(path);
    WindowId window = 0;
    CHECKED(findPlaced("MVC_Lorvan_1", lorvan1Window, &window));

    CHECKED(expectPixel(window, redOnly, {255, 0, 0}));
    CHECKED(activate(window));
    session.key("Left"); // focus starts on the red bar
    CHECKED(expectPixel(window, redOnly, {254, 0, 0}));

    CHECKED(closeFromTitleBar(window));
    CHECKED(expectCleanExit(program));
}

void tst_Display::lorvan2()
{
    const QString path = qEnvironmentVariable("LORVAN2");
    if (path.isEmpty())
        QSKIP("Lorvan2 is not built");
    Program& program = launch(path);
    WindowId window = 0;
    CHECKED(findPlaced("MVC_Lorvan_2", lorvan2Window, &window));

    CHECKED(enterColour(window, "255", "128", "0"));
    clickAt(window, okBtn);
    CHECKED(expectPixel(window, farbBoxCentre, {255, 128, 0}));
    CHECKED(expectPixel(window, kFarbBoxCentre, {0, 127, 255}));

    session.requestClose(window);
    CHECKED(expectCleanExit(program));
}

void tst_Display::lorvan3_data()
{
    QTest::addColumn<bool>("showAdder");
    QTest::newRow("adder shown") << true;
    QTest::newRow("adder never shown") << false;
}

void tst_Display::lorvan3()
{
    QFETCH(bool, showAdder);
    const QString path = qEnvironmentVariable("LORVAN3");
    if (path.isEmpty())
        QSKIP("Lorvan3 is not built");
    Program& program = launch(path);
    WindowId mixer = 0;
    CHECKED(findPlaced("MVC_Lorvanmischer", lorvan3Mixer, &mixer));
    QVERIFY2(session.visibleWindows("MVC_Farbaddierer").isEmpty(), "the adder shows at start");

    CHECKED(enterColour(mixer, "0", "0", "255"));
    clickAt(mixer, okBtn);
    CHECKED(expectPixel(mixer, farbBoxCentre, {0, 0, 255}));
    if (showAdder) {
        clickAt(mixer, addBtn);
        WindowId adder = 0;
        CHECKED(findPlaced("MVC_Farbaddierer", lorvan3Adder, &adder));
        QVERIFY2(session.netWmState(adder).contains("_NET_WM_STATE_ABOVE"),
                 qPrintable("adder state: " + session.netWmState(adder).join(", ")));
        // Lent the mixer's model: only the blue circle is filled.
        CHECKED(expectPixel(adder, redOnly, {0, 0, 0}));
        CHECKED(expectPixel(adder, blueOnly, {0, 0, 255}));
    }

    CHECKED(closeFromTitleBar(mixer));
    CHECKED(expectCleanExit(program));
}

// Lorvan4 with both its windows found at their designed places; empty when it is not built
// (the test is skipped) or a window is missing (the test has failed).
Program* tst_Display::launchLorvan4(WindowId* mixer, WindowId* adder)
{
    const QString path = qEnvironmentVariable("LORVAN4");
    if (path.isEmpty()) {
        QTest::qSkip("Lorvan4 is not built", __FILE__, __LINE__);
        return nullptr;
    }
    Program& program = launch(path);
    findPlaced("MVC_Lorvanmischer", lorvan4Mixer, mixer);
    if (!QTest::currentTestFailed())
        findPlaced("MVC_Farbaddierer", lorvan4Adder, adder);
    return QTest::currentTestFailed() ? nullptr : &program;
}

void tst_Display::lorvan4_data()
{
    QTest::addColumn<bool>("handOver");
    QTest::newRow("hand-over") << true;
    QTest::newRow("no hand-over") << false;
}

void tst_Display::lorvan4()
{
    QFETCH(bool, handOver);
    WindowId mixer = 0;
    WindowId adder = 0;
    Program* started = launchLorvan4(&mixer, &adder);
    if (!started)
        return;
    Program& program = *started;
    QVERIFY2(session.netWmState(adder).contains("_NET_WM_STATE_ABOVE"),
             qPrintable("adder state: " + session.netWmState(adder).join(", ")));

    // One step left on the mixer's red bar changes the mixer alone: its own model.
    clickAt(mixer, stage4RotBarLeftArrow);
    CHECKED(expectPixel(mixer, stage4FarbBoxUncovered, {254, 255, 255}));
    CHECKED(expectPixel(adder, redOnly, {255, 0, 0}));
    if (handOver) {
        clickAt(mixer, uebergebBtn);
        CHECKED(expectPixel(adder, redOnly, {254, 0, 0}));
    }

    // The adder stays on top and covers part of the mixer's title bar, so ask the window manager.
    session.requestClose(mixer);
    CHECKED(expectCleanExit(program));
}

// At the designed places the topmost adder covers the middle of the mixer, where the bad-number
// box opens; being modal, the box must show above it, or both windows ignore the mouse for no
// reason the user can see.
void tst_Display::lorvan4BadNumberAboveAdder()
{
    WindowId mixer = 0;
    WindowId adder = 0;
    Program* started = launchLorvan4(&mixer, &adder);
    if (!started)
        return;
    Program& program = *started;

    // The adder covers the edits and okBtn: the keyboard reaches them. Focus starts in rotEd.
    CHECKED(activate(mixer));
    session.key("ctrl+a");
    session.type("25x");
    session.key("Tab Tab Tab space");
    const WindowId box = session.waitForWindow("Lorvan4", timeoutMs());
    QVERIFY2(box != 0, qPrintable(QStringLiteral("no message box titled \"Lorvan4\" within %1 s")
                                      .arg(seconds(timeoutMs()))));
    QList<WindowId> stacking;
    const auto boxOnTop = [&] {
        stacking = session.stackingOrder();
        return stacking.indexOf(box) > stacking.indexOf(adder) && stacking.indexOf(adder) >= 0;
    };
    QVERIFY2(desktop::waitUntil(boxOnTop, settleMs()),
             qPrintable(QStringLiteral("box %1, adder %2, mixer %3; bottom to top: %4")
                            .arg(box)
                            .arg(adder)
                            .arg(mixer)
                            .arg([&] {
                                QStringList ids;
                                for (WindowId w : stacking)
                                    ids << QString::number(w);
                                return ids.join(", ");
                            }())));

    CHECKED(activate(box));
    session.key("Return");
    QVERIFY2(
        desktop::waitUntil([&] { return session.visibleWindows("Lorvan4").isEmpty(); }, settleMs()),
        "the message box stays after Return");
    session.requestClose(mixer);
    CHECKED(expectCleanExit(program));
}

void tst_Display::badNumberBoxTakesKeys_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<Detour>("detour");
    QTest::addColumn<QString>("key");

    // The four events of the report (Alt+R, an entry and "übernehmen", the window menu, a click
    // on the mixer), with Return, in every stage that shows the box.
    for (const int stage : {0, 2, 3, 4})
        QTest::addRow("Lorvan%d: window menu, click on the mixer, Return", stage)
            << stage << Detour::WindowMenuThenMixer << "Return";
    QTest::newRow("Lorvan3: Return") << 3 << Detour::None << "Return";
    QTest::newRow("Lorvan3: window menu, Escape, Enter")
        << 3 << Detour::WindowMenuThenEscape << "KP_Enter";
    QTest::newRow("Lorvan3: mixer's title bar, Space") << 3 << Detour::MixerTitleBar << "space";
    QTest::newRow("Lorvan2: mixer's client area, Escape")
        << 2 << Detour::MixerClientArea << "Escape";
    QTest::newRow("Lorvan3: adder's client area, Return")
        << 3 << Detour::AdderClientArea << "Return";
    QTest::newRow("Lorvan4: adder's title bar, Enter") << 4 << Detour::AdderTitleBar << "KP_Enter";
    QTest::newRow("Lorvan4: adder's client area, Space") << 4 << Detour::AdderClientArea << "space";
    QTest::newRow("Lorvan0: mixer's title bar, Escape") << 0 << Detour::MixerTitleBar << "Escape";
    // While the window manager moves a window, it takes every key; Return ends the move and only
    // the next key reaches the box.
    QTest::newRow("Lorvan3: window menu's move, Return") << 3 << Detour::WindowMenuMove << "Return";
}

// Whatever the user clicks while the box is open, the box keeps the keyboard: Return, Enter,
// Space and Escape close it.
void tst_Display::badNumberBoxTakesKeys()
{
    QFETCH(int, stage);
    QFETCH(Detour, detour);
    QFETCH(QString, key);

    const QString name = QStringLiteral("Lorvan%1").arg(stage);
    WindowId mixer = 0;
    WindowId adder = 0;
    if (stage == 4) {
        if (!launchLorvan4(&mixer, &adder))
            return;
        CHECKED(activate(mixer)); // focus starts in rotEd
    } else {
        const QString path = qEnvironmentVariable(qPrintable(name.toUpper()));
        if (path.isEmpty())
            QSKIP(qPrintable(name + " is not built"));
        launch(path);
        const std::pair<QString, QRect> mixers[] = {{"MVC_Lorvan0", lorvan0Window},
                                                    {},
                                                    {"MVC_Lorvan_2", lorvan2Window},
                                                    {"MVC_Lorvanmischer", lorvan3Mixer}};
        CHECKED(findPlaced(mixers[stage].first, mixers[stage].second, &mixer));
        if (detour == Detour::AdderClientArea || detour == Detour::AdderTitleBar) {
            clickAt(mixer, addBtn);
            CHECKED(findPlaced("MVC_Farbaddierer", lorvan3Adder, &adder));
        }
        clickAt(mixer, rotEd);
        CHECKED(expectActive(mixer, "after a click into rotEd"));
    }

    // Alt+R types nothing into rotEd, so the entries apply; then a bad entry brings the box. The
    // keyboard reaches the edits where the stage-4 adder covers them.
    session.key("alt+r Tab");
    session.type("0x80");
    session.key("Tab Tab space");
    CHECKED(
        expectPixel(mixer, stage == 4 ? stage4FarbBoxUncovered : farbBoxCentre, {255, 128, 255}));
    session.key("shift+Tab shift+Tab shift+Tab");
    session.type("25x");
    session.key("Tab Tab Tab space");
    const WindowId box = session.waitForWindow(name, timeoutMs());
    QVERIFY2(box != 0, qPrintable(QStringLiteral("no message box titled \"%1\" within %2 s")
                                      .arg(name)
                                      .arg(seconds(timeoutMs()))));
    CHECKED(expectActive(box, "as the box comes up"));

    // The window manager acts on each click and key in turn, and its menu and its move hold the
    // keyboard: each next step waits until the one before has had its effect.
    const QPoint mixerFrame = session.frame(mixer).outer.topLeft();
    const auto openWindowMenu = [&] {
        session.click(mixerFrame + windowIcon);
        expectMenuShown(true, "after a click on the window icon");
        if (!QTest::currentTestFailed())
            expectInputHeld(true, "for its menu");
    };
    switch (detour) {
    case Detour::None:
        break;
    case Detour::WindowMenuThenMixer:
        CHECKED(openWindowMenu());
        clickAt(mixer, mixerFreeCorner);
        CHECKED(expectMenuShown(false, "after a click on the mixer"));
        break;
    case Detour::WindowMenuThenEscape:
        CHECKED(openWindowMenu());
        session.key("Escape");
        CHECKED(expectMenuShown(false, "after Escape"));
        break;
    case Detour::WindowMenuMove:
        CHECKED(openWindowMenu());
        session.click(mixerFrame + windowIcon + menuMoveFromIcon);
        // The menu goes and the move holds the keyboard until Return.
        CHECKED(expectMenuShown(false, "after a click on its Move"));
        CHECKED(expectInputHeld(true, "for the move"));
        session.key("Return");
        CHECKED(expectInputHeld(false, "after Return ended the move"));
        QVERIFY2(!session.visibleWindows(name).isEmpty(), "the move's Return reached the box");
        break;
    case Detour::MixerTitleBar:
        session.click(mixerFrame + freeTitleBar);
        break;
    case Detour::MixerClientArea:
        clickAt(mixer, mixerFreeCorner);
        break;
    case Detour::AdderTitleBar:
        session.click(session.frame(adder).outer.topLeft() + freeTitleBar);
        break;
    case Detour::AdderClientArea:
        clickAt(adder, redOnly);
        break;
    }
    // A user presses the key once the box shows active again and nothing holds the keyboard.
    CHECKED(expectInputHeld(false, "after the clicks beside the box"));
    CHECKED(expectActive(box, "after the clicks beside it"));
    session.key(key);
    QVERIFY2(desktop::waitUntil([&] { return session.visibleWindows(name).isEmpty(); }, settleMs()),
             qPrintable(QStringLiteral("the box stays after %1; active window %2, box %3")
                            .arg(key)
                            .arg(session.activeWindow())
                            .arg(box)));

    session.requestClose(mixer);
    CHECKED(expectCleanExit(*underTest));
}

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList missing = Session::missingTools();
    if (!missing.isEmpty()) {
        std::fprintf(stderr,
                     "SKIP: the real-display test needs %s (Debian packages xvfb, openbox, "
                     "xdotool, wmctrl, x11-utils)\n",
                     qPrintable(missing.join(", ")));
        return 77; // SKIP_RETURN_CODE of the CTest test
    }
    tst_Display test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_display.moc"
