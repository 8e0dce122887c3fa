#include "engine.h"

#include "conversions.h"
#include "scrollbar.h"
#include "scrollbardriver.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace randomevents {

namespace {

// Events per seed: the build's figure (fewer under the sanitizers), or LORVAN_EVENT_COUNT.
int eventsPerSeed()
{
    // ok stays false when the variable is unset or is no number. Zero and negative counts also
    // fall back to the build's figure, so a run has events.
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("LORVAN_EVENT_COUNT", &ok);
    return ok && fromEnvironment > 0 ? fromEnvironment : LORVAN_RANDOM_EVENTS;
}

// Rendered colours are sampled this often, and after the last event of every run.
constexpr int pixelEvery = 25;

// How long one event's own event loops (a menu, a box) may run before the engine ends them.
constexpr int eventLoopLimitMs = 20000;

// A Key event stores an index into keys, so adding, removing or moving an entry changes what a
// given seed does. Repeats serve as weights: Tab fills 3 of the 30 places, so about one key press
// in ten is a Tab.
struct KeySpec {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Keys a user presses, the frequent ones several times.
const std::array keys{
    KeySpec{Qt::Key_Tab, Qt::NoModifier, "Tab"},
    KeySpec{Qt::Key_Tab, Qt::NoModifier, "Tab"},
    KeySpec{Qt::Key_Tab, Qt::NoModifier, "Tab"},
    KeySpec{Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    KeySpec{Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    KeySpec{Qt::Key_Left, Qt::NoModifier, "Left"},
    KeySpec{Qt::Key_Left, Qt::NoModifier, "Left"},
    KeySpec{Qt::Key_Right, Qt::NoModifier, "Right"},
    KeySpec{Qt::Key_Right, Qt::NoModifier, "Right"},
    KeySpec{Qt::Key_Up, Qt::NoModifier, "Up"},
    KeySpec{Qt::Key_Down, Qt::NoModifier, "Down"},
    KeySpec{Qt::Key_Home, Qt::NoModifier, "Home"},
    KeySpec{Qt::Key_End, Qt::NoModifier, "End"},
    KeySpec{Qt::Key_PageUp, Qt::NoModifier, "PgUp"},
    KeySpec{Qt::Key_PageDown, Qt::NoModifier, "PgDn"},
    KeySpec{Qt::Key_Space, Qt::NoModifier, "Space"},
    KeySpec{Qt::Key_Space, Qt::NoModifier, "Space"},
    KeySpec{Qt::Key_Return, Qt::NoModifier, "Return"},
    KeySpec{Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
    KeySpec{Qt::Key_Escape, Qt::NoModifier, "Escape"},
    KeySpec{Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    KeySpec{Qt::Key_Delete, Qt::NoModifier, "Delete"},
    KeySpec{Qt::Key_R, Qt::AltModifier, "Alt+R"},
    KeySpec{Qt::Key_G, Qt::AltModifier, "Alt+G"},
    KeySpec{Qt::Key_B, Qt::AltModifier, "Alt+B"},
    KeySpec{Qt::Key_X, Qt::AltModifier, "Alt+X"},
    KeySpec{Qt::Key_1, Qt::NoModifier, "1"},
    KeySpec{Qt::Key_5, Qt::NoModifier, "5"},
    KeySpec{Qt::Key_Minus, Qt::NoModifier, "-"},
    KeySpec{Qt::Key_A, Qt::NoModifier, "a"},
};

// Event::number of a BarPart event indexes this array when the part is clicked and barPartNames
// when the event is described, so the two must keep the same order.
const std::array barParts{QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine,
                          QStyle::SC_ScrollBarSubPage, QStyle::SC_ScrollBarAddPage};
const std::array barPartNames{"left arrow", "right arrow", "trough left", "trough right"};

// How a bad-number box is answered.
const std::array boxAnswers{"OK clicked", "Return", "Escape", "Space", "title-bar close"};

// generate() draws 0 to 7 for a menu event. describe() uses the numbers below 7 as an index into
// bardriver::contextMenuEntries, so that list needs at least seven entries.
constexpr int menuEscape = 7; // Event::number of a menu left without choosing

// The source of chance for generate(). The engine's sequence is fixed by the seed, but the
// standard leaves the distributions' algorithms to the library, so a seed is sure to give the same
// events only with the same standard library.
class Random {
public:
    explicit Random(quint64 seed) : engine_(seed) {}
    // Gives 0 to n - 1, so n must be at least 1. Callers use it directly as an index.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }
    // Both ends are included, unlike below(): between(1, 3) can give 3.
    int between(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(engine_);
    }
    double fraction(double low = 0, double high = 1)
    {
        return std::uniform_real_distribution<double>(low, high)(engine_);
    }
    // fraction() is spread evenly from 0 up to 1, so chance(0.85) is true about 85 times in 100.
    // It uses up a draw even when the answer is no.
    bool chance(double p) { return fraction() < p; }
    template <typename T>
    const T& pick(const QList<T>& list)
    {
        // The list must not be empty. generate() ensures this by offering only those kinds of
        // event that have a control to aim at. The result refers into the list, so the list has to
        // outlive it.
        return list.at(below(int(list.size())));
    }

private:
    std::mt19937_64 engine_;
};

// What a user types into an edit: mostly numbers the windows take, then numbers they refuse or
// cannot show, then junk.
QString typedText(Random& random)
{
    // One draw splits the cases by percentage: 40 plain numbers, 10 other spellings, 10 too large,
    // 10 negative, 22 junk and the last 8 empty.
    const int kind = random.below(100);
    if (kind < 40)
        return QString::number(random.between(0, 255));
    if (kind < 50) {
        const int value = random.between(0, 255);
        // The same value in different spellings: 255 becomes $FF, 0xff or xff, or gets leading
        // blanks, a plus sign or leading zeros, as in 00255.
        switch (random.below(6)) {
        case 0:
            return QStringLiteral("$") + QString::number(value, 16).toUpper();
        case 1:
            return QStringLiteral("0x") + QString::number(value, 16);
        case 2:
            return QStringLiteral("x") + QString::number(value, 16);
        case 3:
            return QStringLiteral("  ") + QString::number(value);
        case 4:
            return QStringLiteral("+") + QString::number(value);
        default:
            return QStringLiteral("00") + QString::number(value);
        }
    }
    if (kind < 60) {
        // The fixed values sit at the edges: 256 is one more than a byte holds, 2147483647 is the
        // largest 32-bit int and 2147483648 is one beyond it.
        const QStringList large{"256",        "300",        "511",        "65535",
                                "2147483647", "2147483648", "99999999999"};
        return random.chance(0.5) ? QString::number(random.between(256, 70000))
                                  : random.pick(large);
    }
    if (kind < 70) {
        // The list holds the smallest 32-bit int, a minus before zero and a minus before a
        // hexadecimal spelling, none of which the random half can produce.
        const QStringList negative{"-0", "-1", "-255", "-300", "-2147483648", "-$10"};
        return random.chance(0.5) ? QString::number(-random.between(1, 1000))
                                  : random.pick(negative);
    }
    if (kind < 92) {
        // Digits, hexadecimal letters, prefixes, signs and separators, so that junk often comes
        // close to a number and may by chance be one, such as "12". The two letters outside ASCII
        // exercise the other branch of typeInto().
        static const QString alphabet = QStringLiteral("0123456789abcfxyzAFX $-+.,#äß");
        QString junk;
        const int length = random.between(1, 6);
        for (int i = 0; i < length; ++i)
            junk += alphabet.at(random.below(int(alphabet.size())));
        return junk;
    }
    // Empty text is a case of its own: typeInto() presses Delete for it, which empties the edit
    // when its text was selected first.
    return {};
}

// What a user pastes: what no key gives, and more than an edit holds by default.
QString pastedText(Random& random)
{
    switch (random.below(7)) {
    case 0:
        // A null character between two digits. The string is three characters long, so code that
        // stops at the null would see just "1".
        return QStringLiteral("1") + QChar(0) + QStringLiteral("2");
    case 1:
        // A byte order mark before a number. It has no visible shape, so the edit looks as if it
        // held a plain number.
        return QChar(0xFEFF) + QString::number(random.between(0, 255));
    case 2:
        // Half of a surrogate pair without its partner, which is not valid UTF-16 and has no
        // proper UTF-8 form.
        return QString::number(random.between(0, 255)) + QChar(0xD800);
    case 3:
        // A QLineEdit holds 32767 characters unless told otherwise, so with that limit the paste
        // is cut within the zeros and the last characters are lost. In this case that is the x, in
        // the next one the number.
        return QString(40'000, '0') + QStringLiteral("x");
    case 4:
        return QString(40'000, '0') + QString::number(random.between(0, 255));
    case 5:
        return QStringLiteral("  ") + QString::number(random.between(0, 255));
    default:
        return QString::number(random.between(0, 255)) + QStringLiteral("\n");
    }
}

// How a bad-number box that the event brings up is answered.
QString boxNote(const Event& e)
{
    // generate() draws an answer for every event, whether or not a box follows. describe()
    // therefore adds this note just for a click on okBtn and for the Space key.
    return QStringLiteral(" (a box answered with %1)")
        .arg(QString::fromLatin1(boxAnswers.at(e.boxAnswer)));
}

// Names a control by its window's place in the list and by its objectName. A pointer would not do,
// because the program is destroyed and created again between reading its controls and running the
// events.
struct Target {
    int window;
    QString control;
};

QString fractionText(double x, double y)
{
    // Two decimals are for reading only. A replay generates the events again from the seed and so
    // gets the exact fractions.
    return QStringLiteral("(%1, %2)").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
}

QString visible(const QString& text)
{
    // Keeps the large pastes out of the report: 40,001 characters read as their count and the
    // first eight. The inner call gets at most eight characters, so it does not recurse further.
    if (text.size() > 24)
        return QStringLiteral("%1 characters beginning \"%2\"")
            .arg(text.size())
            .arg(visible(text.left(8)));
    QString out;
    for (const QChar c : text) {
        if (c.isPrint() && !c.isSurrogate())
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    return out;
}

QPoint pointIn(const QRect& rect, double x, double y)
{
    // Fractions from 0 to 1 stay inside the rectangle because of the width - 1: in one 101 pixels
    // wide, 0 gives the left pixel, 0.5 the one 50 further and 1 the last. A drag's end may be
    // -0.5 or 1.5 and then lies outside by about half the size.
    return {rect.left() + int(x * (rect.width() - 1)), rect.top() + int(y * (rect.height() - 1))};
}

// Answers what opens in an event's own event loop: picks the event's entry of a context menu
// and answers a bad-number box as the event says. It also ends any loop that runs too long.
class Answerer {
public:
    explicit Answerer(Record& record) : record_(record)
    {
        // A menu or box runs its own event loop inside the call that gave the event, so the Runner
        // cannot act until that loop ends. A timer still fires in there, which is how poll() gets
        // to answer.
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    }

    // Keeps a pointer to the event, which has to stay alive until end(). Forgetting the last menu
    // and box lets those of this event count as new.
    void begin(const Event& event)
    {
        event_ = &event;
        menu_.clear();
        box_.clear();
        polls_ = 0;
        started_.start();
        timer_.start();
    }
    void end() { timer_.stop(); }

private:
    // Runs about every millisecond between begin() and end(). A popup is looked at before a modal
    // window, and a call handles one of them at most.
    void poll()
    {
        // The time counts from begin(), so it covers everything the event does. Once it is over,
        // each further poll closes whatever is still on top, until the nested loops have unwound
        // and end() is reached.
        if (started_.elapsed() > eventLoopLimitMs) {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
            record_.problems << QStringLiteral("an event loop of the event did not end");
            return;
        }
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // menu_ is the menu already answered. A QPointer turns null when its object is
            // deleted, so a new menu at the same address is not mistaken for the old one.
            if (menu != menu_)
                answerMenu(menu);
            else
                stayed(menu, "the context menu stays open after it was answered");
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The order matters: a box that was answered must not get a second answer, and one that is
        // not yet active must wait, since keys sent too early would not test what a user does.
        // Both kinds of waiting are limited by stayed().
        if (modal == box_)
            stayed(modal, "the bad-number box stays open after it was answered");
        else if (QApplication::activeWindow() != modal)
            stayed(modal, "the bad-number box does not take the keyboard");
        else // a user answers the box once it has come up and taken the keyboard
            answerBox(modal);
    }

    void stayed(QWidget* window, const char* problem)
    {
        // Allows some 2000 polls, at least about two seconds, before calling it a problem. Closing
        // the window then lets the event's loop end, so the run can go on to report it.
        if (++polls_ < 2000)
            return;
        record_.problems << QString::fromLatin1(problem);
        window->close();
    }

    void answerMenu(QMenu* menu)
    {
        menu_ = menu;
        polls_ = 0;
        QStringList texts;
        QList<QAction*> entries;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text();
            entries << action;
        }
        if (texts != bardriver::contextMenuEntries)
            record_.problems << QStringLiteral("the context menu offers: ") + texts.join(", ");
        if (event_->number < entries.size())
            bardriver::pointAndClick(menu, menu->actionGeometry(entries.at(event_->number)).center(),
                                     Qt::LeftButton);
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    }

    void answerBox(QWidget* modal)
    {
        box_ = modal;
        polls_ = 0;
        // Counted before the window is identified, so an unexpected modal window is included too.
        // checkOkBtn() later compares this count with what the entries called for.
        ++record_.boxes;
        auto* box = qobject_cast<QMessageBox*>(modal);
        // The box is recognised by its exact text, so a program that words it differently fails
        // here. Such a window is closed rather than answered, and the run ends with the recorded
        // problem.
        if (!box || box->text() != QStringLiteral("Falsche Eingabe!!!")) {
            record_.problems << QStringLiteral("a modal window other than the bad-number box: ") +
                                    modal->windowTitle();
            modal->close();
            return;
        }
        // The cases follow the order of boxAnswers, which boxNote() uses to describe the same
        // number.
        switch (event_->boxAnswer) {
        case 0:
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(box, Qt::Key_Return);
            break;
        case 2:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case 3:
            // Space goes to whatever has the focus instead of to the box itself, since a focused
            // button is what reacts to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            break;
        default:
            // Closes through the QWindow, the way a request from the window system arrives, and
            // not by a button or a key.
            box->windowHandle()->close();
            break;
        }
    }

    // Shared with the Runner, which clears it before begin() and reads the problems and the box
    // count after end().
    Record& record_;
    const Event* event_ = nullptr;
    // Every box is answered here, and the checks after the event judge whether it was due.
    testsupport::UnexpectedBoxGuard::Expected boxesExpected_;
    QTimer timer_;
    QPointer<QMenu> menu_;
    QPointer<QWidget> box_;
    // Polls spent waiting on the current menu or box. Answering one sets it back to 0, so coming
    // up and going away each get the full wait.
    int polls_ = 0;
    QElapsedTimer started_;
};

// Where a run stands, for a sanitizer's report: it ends the process, so no list can be shortened
// then, but the run up to the event can be replayed.
struct Progress {
    // A plain array, so that reportProgress() can print the name while the process is dying
    // without touching a QString. Longer names are cut to 31 characters.
    char program[32] = {};
    quint64 seed = 0;
    int event = -1;
    bool shrinking = false;
};
Progress progress;

[[maybe_unused]] void reportProgress()
{
    // The index is -1 outside Runner::run(), where there is no event to replay up to.
    if (progress.event < 0)
        return;
    std::fprintf(stderr,
                 "\n%s stopped at event %d of seed %llu%s. Replay: LORVAN_SEED=%llu "
                 "LORVAN_EVENTS=0-%d\n",
                 progress.program, progress.event, progress.seed,
                 progress.shrinking ? ", while shortening a failing list" : "", progress.seed,
                 progress.event);
}

// The two indices differ when a run covers part of the events: in the list 3,17,250 a failure at
// the last one has event 250 and position 2. The key identifies the check and is what shrink()
// compares, while the detail may change from replay to replay.
struct Failure {
    int event = -1;    // index into the seed's events
    int position = -1; // position in the run
    QString key;
    QString detail;
};

// Totals of one run. events includes the skipped ones, and kinds is keyed by the number of the
// Kind, which statsText() turns into a name.
struct Stats {
    int events = 0;
    int skipped = 0; // aimed at a window that was not showing
    int boxes = 0;
    int restarts = 0;
    QHash<int, int> kinds;
};

class Runner {
public:
    Runner(Program& program, const QList<Event>& events) : program_(program), events_(events) {}

    // The indices point into the seed's events and must lie within that list. The run stops at the
    // first failing event and returns it, or nothing if every check passed.
    std::optional<Failure> run(const QList<int>& indices, Stats* stats = nullptr)
    {
        // Replays pass no stats, so their events are counted into a throwaway object and do not
        // swell the figures of the first run.
        Stats local;
        Stats& s = stats ? *stats : local;
        std::optional<Failure> failure;
        start();
        for (int position = 0; position < indices.size(); ++position) {
            const Event& event = events_.at(indices.at(position));
            // Set before anything is done with the event, so that a sanitizer's report names the
            // one that ended the process.
            progress.event = indices.at(position);
            program_.beforeEvent();
            // Cleared after beforeEvent() so that signals from that call do not count as effects
            // of the event. The Answerer starts last because it writes to the record.
            record_.reset();
            answerer_.begin(event);
            // A skipped event still goes through the checks below: the program has to be in order
            // after it as well.
            if (!perform(event))
                ++s.skipped;
            answerer_.end();
            // Lets what the event has posted take effect before the counts are taken and the
            // program is checked.
            QCoreApplication::processEvents();
            ++s.events;
            ++s.kinds[int(event.kind)];
            s.boxes += record_.boxes;

            // Problems noted during the event come first, and if there is one the program's own
            // check is left out. The failure then names the first thing that went wrong.
            Checks checks;
            for (const QString& problem : std::as_const(record_.problems))
                checks.expect(false, problem);
            // Counted by position, not by event index: a run of 30 samples colours after its 25th
            // and 30th events. As the last event is sampled too, a list cut off at a failure found
            // by colour still checks colours there.
            const bool pixels = (position + 1) % pixelEvery == 0 || position + 1 == indices.size();
            if (!checks.failed())
                program_.check(checks, record_, pixels);
            if (checks.failed()) {
                failure = Failure{indices.at(position), position, checks.key(), checks.detail()};
                break;
            }
            // The main window's closing ends the program; the user starts it again.
            if (!program_.windows().constFirst()->isVisible()) {
                ++s.restarts;
                stop();
                start();
            }
        }
        // Reached after a failure as well, so the next run does not find the old program still in
        // place.
        stop();
        progress.event = -1;
        return failure;
    }

private:
    void start()
    {
        program_.create();
        // Needed after each create(), because the connections belong to the windows that existed
        // when they were made.
        record_.attach(program_.windows());
    }
    void stop()
    {
        program_.destroy();
        // Handles what the destroyed windows left in the queue before another program is created.
        QCoreApplication::processEvents();
    }

    // Makes the window the active one, as a click into it does under a window manager.
    static bool activate(QWidget* window)
    {
        if (QApplication::activeWindow() == window)
            return true;
        // Activation is asynchronous, hence the wait of up to a second. If it fails, the event
        // counts as skipped, since its input might go elsewhere.
        window->activateWindow();
        return QTest::qWaitForWindowActive(window, 1000);
    }

    // Whether the event could be given: its control is showing.
    bool perform(const Event& event)
    {
        const QList<QWidget*> windows = program_.windows();
        QWidget* window = windows.value(event.window);
        if (event.kind == Kind::Key)
            return pressKey(event);
        if (!window || !window->isVisible())
            return false;
        if (event.kind == Kind::Close) {
            window->windowHandle()->close();
            return true;
        }
        QWidget* control = window->findChild<QWidget*>(event.control);
        if (!control || !control->isVisible() || !activate(window))
            return false;
        auto* bar = qobject_cast<QScrollBar*>(control);
        const QPoint at = pointIn(control->rect(), event.x, event.y);
        switch (event.kind) {
        case Kind::Click:
            QTest::mouseClick(control, Qt::LeftButton, {}, at);
            return true;
        case Kind::Drag: {
            const QPoint to = pointIn(control->rect(), event.x2, event.y2);
            QTest::mousePress(control, Qt::LeftButton, {}, at);
            QTest::mouseMove(control, to);
            QTest::mouseRelease(control, Qt::LeftButton, {}, to);
            return true;
        }
        case Kind::BarPart: {
            const QRect part = bardriver::partRect(bar, barParts.at(event.number));
            if (part.isEmpty())
                return false;
            QTest::mouseClick(bar, Qt::LeftButton, {}, pointIn(part, event.x, event.y));
            return true;
        }
        case Kind::Thumb: {
            const QPoint start = bardriver::partRect(bar, QStyle::SC_ScrollBarSlider).center();
            const int endX = int(event.x2 * bar->width());
            QTest::mousePress(bar, Qt::LeftButton, {}, start);
            QPoint last = start;
            for (int move = 1; move <= event.number; ++move) {
                last = {start.x() + (endX - start.x()) * move / event.number, start.y()};
                QTest::mouseMove(bar, last);
            }
            QTest::mouseRelease(bar, Qt::LeftButton, {}, last);
            record_.actions = event.number;
            return true;
        }
        case Kind::Wheel:
            bardriver::turnWheel(bar, event.number);
            return true;
        case Kind::Menu:
            bardriver::pointAndClick(bar, at, Qt::RightButton);
            return true;
        case Kind::ScreenReader:
            bardriver::setThroughAccessibility(bar, event.number);
            return true;
        case Kind::Type:
        case Kind::Paste:
            typeInto(control, event);
            return true;
        case Kind::Key:
        case Kind::Close:
            break;
        }
        return false;
    }

    void typeInto(QWidget* edit, const Event& event)
    {
        // The click gives the edit the focus and puts the cursor at a random place, which is where
        // text goes if nothing is selected afterwards.
        QTest::mouseClick(edit, Qt::LeftButton, {}, pointIn(edit->rect(), event.x, event.y));
        QWindow* window = edit->window()->windowHandle();
        // A paste replaces the whole text, whatever selectAll says. Typing without it adds to what
        // the edit holds.
        if (event.selectAll || event.kind == Kind::Paste)
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        if (event.kind == Kind::Paste) {
            QGuiApplication::clipboard()->setText(event.text);
            QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        // No text stands for clearing the edit. Without a selection, Delete removes at most the
        // character after the cursor.
        if (event.text.isEmpty())
            QTest::keyClick(window, Qt::Key_Delete);
        for (const QChar c : event.text) {
            // Asked again for each character, because handling the one before may have moved the
            // focus.
            QWidget* focus = QApplication::focusWidget();
            // QTest can turn an ASCII character into a key. Others, such as ä, have no key here
            // and are sent as the text of an unknown key, straight to the focused widget.
            if (c.unicode() < 0x80)
                QTest::keyClick(window, c.toLatin1());
            else if (focus)
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }

    // A key goes to the window that has the focus; with none, the user first clicks into the
    // main window, or the first one that shows.
    bool pressKey(const Event& event)
    {
        const KeySpec& key = keys.at(event.number);
        QWidget* focused = nullptr;
        for (QWidget* window : program_.windows()) {
            if (window->isVisible() && QApplication::activeWindow() == window)
                focused = window;
        }
        // The first visible window that can be made active gets the key. The test of focused
        // inside the loop keeps the later windows from being activated too.
        if (!focused) {
            for (QWidget* window : program_.windows()) {
                if (!focused && window->isVisible() && activate(window))
                    focused = window;
            }
        }
        if (!focused)
            return false;

        // An accelerator of a button clicks it a moment later; wait for that click.
        std::vector<std::unique_ptr<QSignalSpy>> clicks;
        if (key.modifiers & Qt::AltModifier) {
            // The codes of Qt's letter keys equal the capital letters, so Key_R gives "&r". A
            // button labelled "&Reset" would match, since its text is compared in lower case.
            const QString mnemonic = QStringLiteral("&") + QChar(char(key.key)).toLower();
            for (auto* button : focused->findChildren<QPushButton*>()) {
                if (button->isVisible() && button->isEnabled() &&
                    button->text().toLower().contains(mnemonic))
                    clicks.push_back(
                        std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked));
            }
        }
        // A key held with Alt is a command, never text for an edit.
        QList<QPointer<QLineEdit>> edits;
        // Taken before the key is pressed, for the comparison below. The edits are held by
        // QPointer because the key may close a window and delete them.
        QStringList before;
        for (QLineEdit* edit : focused->findChildren<QLineEdit*>()) {
            edits << edit;
            before << edit->text();
        }
        QTest::keyClick(focused->windowHandle(), key.key, key.modifiers);
        // The spies were set up before the key, so a click that came at once is already in them
        // and costs no wait. Otherwise the wait ends with the click or after a second.
        for (const auto& spy : clicks) {
            if (spy->isEmpty())
                spy->wait(1000);
        }
        // Other keys may rightly change an edit, so the texts are compared only for those held
        // with Alt. An edit deleted meanwhile is passed over.
        if (key.modifiers & Qt::AltModifier) {
            for (qsizetype i = 0; i < edits.size(); ++i) {
                if (edits.at(i) && edits.at(i)->text() != before.at(i))
                    record_.problems << QStringLiteral("%1 typed into %2: \"%3\"")
                                            .arg(QString::fromLatin1(key.name),
                                                 edits.at(i)->objectName(), edits.at(i)->text());
            }
        }
        return true;
    }

    Program& program_;
    const QList<Event>& events_;
    // Must stay declared before answerer_, which is constructed with a reference to it.
    Record record_;
    Answerer answerer_{record_};
};

// The shortest list found that still fails with the same check, by delta debugging: drop chunks
// of events as long as the rest still fails, halving the chunks when none can go.
QList<int> shrink(Runner& runner, QList<int> failing, const QString& key, int* replays)
{
    // failing has to fail with key already. The list is replaced only by shorter ones that fail in
    // the same way, so whatever is returned still does, even when the budget runs out early.
    QElapsedTimer spent;
    spent.start();
    // Another failure does not count: dropping events may uncover a different fault, and following
    // that would leave the report with a list for the wrong check.
    const auto fails = [&](const QList<int>& candidate) {
        ++*replays;
        const std::optional<Failure> f = runner.run(candidate);
        return f && f->key == key;
    };
    // Limits the search to 400 replays or three minutes. It is asked between replays, so one that
    // has begun runs to its end.
    const auto withinBudget = [&] { return *replays < 400 && spent.elapsed() < 180'000; };
    int chunks = 2;
    while (failing.size() >= 2 && withinBudget()) {
        // Rounded up so that the chunks cover the whole list: 10 events in 4 chunks give a size of
        // 3, and the last chunk holds one.
        const qsizetype chunk = (failing.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (qsizetype start = 0; start < failing.size() && withinBudget(); start += chunk) {
            // Everything but the chunk at start. mid() copes with a last chunk that is shorter
            // than the others.
            QList<int> rest = failing.mid(0, start) + failing.mid(start + chunk);
            if (!rest.isEmpty() && fails(rest)) {
                failing = rest;
                // One chunk is gone, so one fewer keeps the size about the same: 8 events in 4
                // chunks of 2 become 6 in 3 chunks of 2. The search then starts again from the
                // front.
                chunks = std::max(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // Chunks of one event cannot be made smaller, so there is nothing left to try.
            if (chunk == 1)
                break;
            // Twice as many chunks, but no more than there are events, so the size does not fall
            // below one.
            chunks = int(std::min<qsizetype>(failing.size(), qsizetype(chunks) * 2));
        }
    }
    return failing;
}

QString statsText(const Stats& s)
{
    // The position in this list is the number of the Kind, so a new kind needs its name at the
    // matching place.
    const QStringList names{"clicks", "drags",   "bar parts",     "thumb drags",
                            "wheel",  "menu",    "screen reader", "keys",
                            "typing", "pasting", "window closes"};
    QStringList parts;
    for (int kind = 0; kind < names.size(); ++kind)
        parts << QStringLiteral("%1 %2").arg(s.kinds.value(kind)).arg(names.at(kind));
    return QStringLiteral("%1 events (%2); %3 aimed at hidden windows; %4 bad-number boxes "
                          "answered; %5 restarts after the main window closed")
        .arg(s.events)
        .arg(parts.join(", "))
        .arg(s.skipped)
        .arg(s.boxes)
        .arg(s.restarts);
}

// LORVAN_EVENTS: indices and ranges, "3,17,250" or "0-1234".
QList<int> replayList()
{
    QList<int> indices;
    const QString text = qEnvironmentVariable("LORVAN_EVENTS");
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        // A single number splits into one piece, which serves as both first and last: "17" gives
        // 17 alone, while "0-1234" gives 1235 indices. Order and repeats are kept as written.
        const QStringList ends = part.split('-');
        const int first = ends.constFirst().trimmed().toInt();
        const int last = ends.constLast().trimmed().toInt();
        for (int i = first; i <= last; ++i)
            indices << i;
    }
    return indices;
}

} // namespace

// Returns names rather than widgets, so the result stays usable after the windows are gone. The
// order of the windows matters: their positions become Event::window.
QList<WindowControls> controlsOf(const QList<QWidget*>& windows)
{
    QList<WindowControls> all;
    for (const QWidget* window : windows) {
        WindowControls controls{window->objectName(), {}, {}, {}, {}};
        for (const QWidget* child : window->findChildren<QWidget*>()) {
            const QString name = child->objectName();
            // Events find their control by objectName, so one without a name cannot be aimed at.
            // Names beginning with qt_ belong to the inner parts of Qt's own widgets.
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")))
                continue;
            if (qobject_cast<const QLineEdit*>(child))
                controls.edits << name;
            else if (qobject_cast<const QScrollBar*>(child))
                controls.bars << name;
            else if (qobject_cast<const QPushButton*>(child))
                controls.buttons << name;
            else
                controls.others << name;
        }
        all << controls;
    }
    return all;
}

// The events follow from the arguments alone. They are drawn one after another and no draw depends
// on count, so a larger count adds events at the end and leaves the earlier ones as they were.
// Replays rely on this, and any added draw shifts the events that come after it.
QList<Event> generate(quint64 seed, int count, const QList<WindowControls>& windows)
{
    QList<Target> edits, bars, buttons, others, everything;
    for (int w = 0; w < windows.size(); ++w) {
        const WindowControls& c = windows.at(w);
        for (const QString& name : c.edits)
            edits << Target{w, name};
        for (const QString& name : c.bars)
            bars << Target{w, name};
        for (const QString& name : c.buttons)
            buttons << Target{w, name};
        for (const QString& name : c.others)
            others << Target{w, name};
    }
    everything = edits + bars + buttons + others;

    struct Weighted {
        Kind kind;
        int weight;
    };
    QList<Weighted> kinds;
    // A kind without a control to aim at is left out, which keeps pick() from getting an empty
    // list. Keys and closing need no control, so the total weight is never zero.
    const auto offer = [&kinds](Kind kind, int weight, bool possible) {
        if (possible)
            kinds << Weighted{kind, weight};
    };
    // In tenths of a percent or so. Closing the only window ends the program: rarely, then.
    offer(Kind::Type, 160, !edits.isEmpty());
    offer(Kind::Paste, 20, !edits.isEmpty());
    offer(Kind::Click, 200, !buttons.isEmpty() || !others.isEmpty());
    offer(Kind::BarPart, 140, !bars.isEmpty());
    offer(Kind::Thumb, 60, !bars.isEmpty());
    offer(Kind::Wheel, 50, !bars.isEmpty());
    offer(Kind::Menu, 50, !bars.isEmpty());
    offer(Kind::ScreenReader, 20, !bars.isEmpty());
    offer(Kind::Key, 220, true);
    offer(Kind::Drag, 40, !everything.isEmpty());
    offer(Kind::Close, windows.size() > 1 ? 20 : 4, true);
    int total = 0;
    for (const Weighted& k : kinds)
        total += k.weight;

    Random random(seed);
    QList<Event> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Walks through the weights. With edits present, 0 to 159 is typing and 160 to 179
        // pasting: a draw of 170 is past the first 160, leaves 10, and 10 is below 20. As draw is
        // less than total, some kind is always hit.
        int draw = random.below(total);
        Kind kind = kinds.constFirst().kind;
        for (const Weighted& k : kinds) {
            if (draw < k.weight) {
                kind = k.kind;
                break;
            }
            draw -= k.weight;
        }
        Event e;
        e.kind = kind;
        // Drawn for every kind, used or not. The second point reaches beyond the control on both
        // sides so that drags can end outside it.
        e.x = random.fraction();
        e.y = random.fraction();
        e.x2 = random.fraction(-0.5, 1.5);
        e.y2 = random.fraction(-0.5, 1.5);
        e.boxAnswer = random.below(int(boxAnswers.size()));
        const auto aim = [&e](const Target& t) {
            e.window = t.window;
            e.control = t.control;
        };
        switch (kind) {
        case Kind::Type:
            aim(random.pick(edits));
            e.text = typedText(random);
            e.selectAll = random.chance(0.85);
            break;
        case Kind::Paste:
            aim(random.pick(edits));
            e.text = pastedText(random);
            break;
        case Kind::Click: {
            // Buttons mostly; the one that ends the program rarely, so that runs get somewhere.
            Target t = random.pick(buttons.isEmpty() ? others : buttons);
            // Each time endBtn comes up it is kept with a chance of 5 in 100 and drawn again
            // otherwise. The loop ends even if it is the sole button, as it is kept sooner or
            // later.
            while (!buttons.isEmpty() && t.control == QStringLiteral("endBtn") &&
                   !random.chance(0.05))
                t = random.pick(buttons);
            // A quarter of the clicks go to controls that are neither edits, bars nor buttons, if
            // there are any.
            if (!others.isEmpty() && random.chance(0.25))
                t = random.pick(others);
            aim(t);
            break;
        }
        case Kind::BarPart:
            aim(random.pick(bars));
            e.number = random.below(int(barParts.size()));
            break;
        case Kind::Thumb:
            aim(random.pick(bars));
            e.number = random.between(1, 3);
            break;
        case Kind::Wheel:
            aim(random.pick(bars));
            // The sign is the direction of the turn. Zero cannot come up, so the wheel always
            // moves.
            e.number = random.chance(0.5) ? random.between(1, 3) : -random.between(1, 3);
            break;
        case Kind::Menu:
            aim(random.pick(bars));
            e.number = random.below(menuEscape + 1);
            break;
        case Kind::ScreenReader:
            aim(random.pick(bars));
            // Goes 20 beyond 0 to 255 at either end, so values out of that range are set too.
            e.number = random.between(-20, 275);
            break;
        case Kind::Key:
            e.number = random.below(int(keys.size()));
            break;
        case Kind::Drag:
            aim(random.pick(everything));
            break;
        case Kind::Close:
            // Mostly a second window; the main window's closing ends the program.
            e.window = windows.size() > 1 && random.chance(0.85)
                           ? random.between(1, int(windows.size()) - 1)
                           : 0;
            break;
        }
        events << e;
    }
    return events;
}

// Describes what the event intends, not what came of it: an event that was skipped reads just like
// one that was given. windows must be the list the events were generated from.
QString describe(const Event& e, const QList<WindowControls>& windows)
{
    const QString where = QStringLiteral("%1 of %2").arg(e.control, windows.value(e.window).name);
    switch (e.kind) {
    case Kind::Click:
        return QStringLiteral("click %1 at %2%3")
            .arg(where, fractionText(e.x, e.y),
                 e.control == QStringLiteral("okBtn") ? boxNote(e) : QString());
    case Kind::Drag:
        return QStringLiteral("drag on %1 from %2 to %3")
            .arg(where, fractionText(e.x, e.y), fractionText(e.x2, e.y2));
    case Kind::BarPart:
        return QStringLiteral("click the %1 of %2")
            .arg(QString::fromLatin1(barPartNames.at(e.number)), where);
    case Kind::Thumb:
        return QStringLiteral("drag the thumb of %1 to %2 of its width in %3 moves")
            .arg(where)
            .arg(e.x2, 0, 'f', 2)
            .arg(e.number);
    case Kind::Wheel:
        return QStringLiteral("turn the wheel %1 notches over %2").arg(e.number).arg(where);
    case Kind::Menu:
        return QStringLiteral("context menu of %1 at %2: %3")
            .arg(where, fractionText(e.x, e.y),
                 e.number < menuEscape ? bardriver::contextMenuEntries.at(e.number)
                                       : QStringLiteral("Escape"));
    case Kind::ScreenReader:
        return QStringLiteral("screen reader sets %1 to %2").arg(where).arg(e.number);
    case Kind::Key:
        return QStringLiteral("key %1%2")
            .arg(QString::fromLatin1(keys.at(e.number).name),
                 keys.at(e.number).key == Qt::Key_Space ? boxNote(e) : QString());
    case Kind::Type:
        return QStringLiteral("type \"%1\" into %2%3")
            .arg(visible(e.text), where,
                 e.selectAll ? QString() : QStringLiteral(", adding to its text"));
    case Kind::Paste:
        return QStringLiteral("paste \"%1\" into %2").arg(visible(e.text), where);
    case Kind::Close:
        return QStringLiteral("close %1 from its title bar").arg(windows.value(e.window).name);
    }
    return {};
}

void Record::attach(const QList<QWidget*>& windows)
{
    // The connections below have this object as their context, so replacing it drops those made
    // for the former windows. Without that, a second attach() to the same windows would count each
    // signal twice.
    connections_ = std::make_unique<QObject>();
    QObject* context = connections_.get();
    for (int w = 0; w < windows.size(); ++w) {
        QWidget* window = windows.at(w);
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            // Window index and button name, such as "0/okBtn". clicks() builds the same key, so
            // the two must change together.
            const QString key = QStringLiteral("%1/%2").arg(w).arg(button->objectName());
            QObject::connect(button, &QAbstractButton::clicked, context,
                             [this, key] { ++clicks_[key]; });
            if (button->objectName() != QStringLiteral("okBtn"))
                continue;
            // pressed comes before clicked, so the entries are kept as they were before the
            // button's own handler could change them. A window with an okBtn must hold the three
            // edits, whose texts are read without a further test.
            QObject::connect(button, &QAbstractButton::pressed, context, [this, w, window] {
                QStringList texts;
                for (const char* name : {"rotEd", "gruenEd", "blauEd"})
                    texts << window->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
                pressedEntries_[w] = texts;
            });
        }
        for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
            // Counts changes by the user and by the program alike, summed over the bars of a
            // window. userScrolled is counted apart, for the toolkit's bars.
            QObject::connect(bar, &QScrollBar::valueChanged, context,
                             [this, w] { ++valueChanges_[w]; });
            if (auto* ours = qobject_cast<toolkit::ScrollBar*>(bar))
                QObject::connect(ours, &toolkit::ScrollBar::userScrolled, context,
                                 [this, w] { ++userScrolls_[w]; });
        }
    }
}

// Clears what one event left behind and keeps the connections, so it can be called between events
// without attaching again.
void Record::reset()
{
    actions = 1;
    boxes = 0;
    problems.clear();
    clicks_.clear();
    pressedEntries_.clear();
    valueChanges_.clear();
    userScrolls_.clear();
}

int Record::clicks(int window, const QString& button) const
{
    return clicks_.value(QStringLiteral("%1/%2").arg(window).arg(button));
}

void Checks::expect(bool ok, const QString& key, const QString& detail)
{
    // The first failure stands and later ones are ignored. Values that vary belong in detail: the
    // key must read the same on a replay, or shrink() takes it for another failure.
    if (ok || failed())
        return;
    key_ = key;
    detail_ = detail;
}

void addSeedRows()
{
    QTest::addColumn<quint64>("seed");
    bool ok = false;
    // A seed given by hand replaces all the others. An unset variable does not convert, so ok
    // stays false and the usual rows follow.
    const quint64 chosen = qEnvironmentVariable("LORVAN_SEED").toULongLong(&ok);
    if (ok) {
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(chosen))) << chosen;
        return;
    }
    for (const quint64 seed : {1ull, 2ull, 3ull})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    // A seed of its own every day, so that runs over time cover more than the fixed ones; the
    // test command names it in its log.
    const quint64 today =
        qEnvironmentVariableIsSet("LORVAN_DAY_SEED")
            ? qEnvironmentVariable("LORVAN_DAY_SEED").toULongLong()
            : QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toULongLong();
    // Without the variable, the date's eight digits read as one number are the seed. The row's
    // name states it, so a failure can be replayed on a later day.
    QTest::newRow(qPrintable(QStringLiteral("seed %1, the day's").arg(today))) << today;
}

void runSeedRow(Program& program)
{
    QFETCH(quint64, seed);
    const QList<int> replay = replayList();
    // Raised to reach the highest index asked for: with 1000 events as the usual figure, a replay
    // of "0-1234" generates 1235.
    int count = eventsPerSeed();
    for (const int index : replay)
        count = std::max(count, index + 1);

    // Created once just to learn the names of the controls, which the events need before the first
    // run. The Runner creates its own.
    program.create();
    const QList<WindowControls> controls = controlsOf(program.windows());
    program.destroy();
    const QList<Event> events = generate(seed, count, controls);
    QList<int> indices = replay;
    if (indices.isEmpty()) {
        for (int i = 0; i < count; ++i)
            indices << i;
    }

    qstrncpy(progress.program, qPrintable(program.name()), sizeof progress.program);
    progress.seed = seed;
    progress.shrinking = false;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(reportProgress);
#endif

    Runner runner(program, events);
    Stats stats;
    QElapsedTimer timer;
    timer.start();
    const std::optional<Failure> failure = runner.run(indices, &stats);
    qInfo("%s, seed %llu: %s; %lld ms", qPrintable(program.name()), seed,
          qPrintable(statsText(stats)), timer.elapsed());
    if (!failure)
        return;

    // Events after the failing one were not given, so they cannot have a part in it.
    QList<int> shortest = indices.mid(0, failure->position + 1);
    QString note;
    // A list chosen through LORVAN_EVENTS is reported as it stands, up to the failure, and not
    // shortened further.
    if (replay.isEmpty()) {
        progress.shrinking = true;
        int replays = 1;
        // The failure has to come again before shortening makes sense. If it depends on timing,
        // dropping events would prove nothing. This replay is the one replays starts with.
        const std::optional<Failure> again = runner.run(shortest);
        if (again && again->key == failure->key)
            shortest = shrink(runner, shortest, failure->key, &replays);
        else
            note = QStringLiteral(" (it did not fail again on a replay; the whole run is given)");
        note += QStringLiteral(" after %1 replays").arg(replays);
    }
    QStringList lines;
    lines << QStringLiteral("%1 failed at event %2 of seed %3: %4%5")
                 .arg(program.name())
                 .arg(failure->event)
                 .arg(seed)
                 .arg(failure->key, failure->detail.isEmpty()
                                        ? QString()
                                        : QStringLiteral(" (") + failure->detail + ")");
    lines << QStringLiteral("Shortest failing list, %1 events%2:").arg(shortest.size()).arg(note);
    QStringList numbers;
    for (const int index : shortest) {
        lines << QStringLiteral("  #%1 %2").arg(index).arg(describe(events.at(index), controls));
        numbers << QString::number(index);
    }
    // Meant to be used as a command: the two variables bring back the same events and run just
    // those in the list.
    lines << QStringLiteral("Replay: LORVAN_SEED=%1 LORVAN_EVENTS=%2 %3")
                 .arg(seed)
                 .arg(numbers.join(','), QCoreApplication::applicationFilePath());
    QFAIL(qPrintable(lines.join('\n')));
}

namespace {
// Kept outside the function because a message handler is a plain function pointer, so the lambda
// cannot capture anything.
QtMessageHandler previousHandler = nullptr;
} // namespace

void quietPlatformNotes()
{
    // To be called once: after a second call previousHandler would be this same lambda, which
    // would then call itself without end.
    previousHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (type == QtWarningMsg && message.startsWith(QStringLiteral("This plugin does not "
                                                                          "support")))
                return;
            if (previousHandler)
                previousHandler(type, context, message);
        });
}

QColor centreColour(const QImage& windowImage, const QWidget* control)
{
    // windowImage must show the control's whole window at one image pixel per widget pixel, as the
    // mapped position is used directly. The same holds for colourAt().
    return windowImage.pixelColor(control->mapTo(control->window(), control->rect().center()));
}

QColor colourAt(const QImage& windowImage, const QWidget* control, const QPoint& point)
{
    return windowImage.pixelColor(control->mapTo(control->window(), point));
}

QStringList textsOf(const QWidget* window, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names) {
        const QWidget* control = window->findChild<QWidget*>(name);
        if (auto* edit = qobject_cast<const QLineEdit*>(control))
            texts << edit->text();
        else if (auto* label = qobject_cast<const QLabel*>(control))
            texts << label->text();
        else
            qFatal("%s has no edit or label %s", qPrintable(window->objectName()),
                   qPrintable(name));
    }
    return texts;
}

QList<int> positionsOf(const QWidget* window, const QStringList& names)
{
    QList<int> positions;
    for (const QString& name : names) {
        const auto* bar = window->findChild<QScrollBar*>(name);
        if (!bar)
            qFatal("%s has no bar %s", qPrintable(window->objectName()), qPrintable(name));
        positions << bar->value();
    }
    return positions;
}

QList<int> clamped(const QList<int>& values)
{
    QList<int> result;
    // Limits to a byte's range: -5 becomes 0 and 300 becomes 255. lowBytes() treats the same
    // numbers differently.
    for (const int v : values)
        result << std::clamp(v, 0, 255);
    return result;
}

QColor lowBytes(const QList<int>& rgb)
{
    // Keeps the lowest eight bits: 256 becomes 0, 300 becomes 44 and -1 becomes 255. The list must
    // hold red, green and blue in that order.
    return QColor(rgb.at(0) & 0xFF, rgb.at(1) & 0xFF, rgb.at(2) & 0xFF);
}

QColor complementOf(const QColor& colour)
{
    return QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue());
}

QString listed(const QList<int>& values) { return decimals(values).join(", "); }

QStringList decimals(const QList<int>& values)
{
    QStringList texts;
    for (const int v : values)
        texts << QString::number(v);
    return texts;
}

std::optional<int> converted(const QString& text)
{
    // Uses the conversion itself to decide what counts as a number. A ConversionError means the
    // text is refused; other exceptions pass through to the caller.
    try {
        return conversions::parseInt32(text.toStdString());
    } catch (const conversions::ConversionError&) {
        return std::nullopt;
    }
}

// One refused entry refuses them all: 12, -1 and 3 give nothing when negatives are refused.
// Accepted values come back as typed, so 300 stays 300 and is neither clamped nor cut to a byte.
std::optional<QList<int>> accepted(const QStringList& entries, bool negativesRefused)
{
    QList<int> values;
    for (const QString& entry : entries) {
        const std::optional<int> value = converted(entry);
        if (!value || (negativesRefused && *value < 0))
            return std::nullopt;
        values << *value;
    }
    return values;
}

// Checks the boxes and edits of the first window after an event and returns the accepted numbers.
// Nothing is returned both without a click on okBtn and for a refused entry, so a caller who needs
// to tell these apart has to ask the record.
std::optional<QList<int>> checkOkBtn(Checks& checks, const Record& record, bool negativesRefused,
                                     const QWidget* window, const QString& rewriter)
{
    if (record.clicks(0, QStringLiteral("okBtn")) == 0) {
        checks.expect(record.boxes == 0, QStringLiteral("a bad-number box came without okBtn"));
        return std::nullopt;
    }
    static const QStringList edits{"rotEd", "gruenEd", "blauEd"};
    // The texts at the moment of the press. Comparing the edits with them shows whether the click
    // changed what was typed; a null window leaves that comparison out.
    const QStringList entries = record.pressedEntries(0);
    if (window)
        checks.expect(textsOf(window, edits) == entries, rewriter + " rewrote the edits");
    const auto typed = accepted(entries, negativesRefused);
    if (typed) {
        checks.expect(record.boxes == 0, QStringLiteral("good entries brought the bad-number box"),
                      entries.join(", "));
    } else {
        // Exactly one box is due, even if several of the three entries are bad.
        checks.expect(record.boxes == 1,
                      QStringLiteral("a bad entry did not bring one bad-number box"),
                      QStringLiteral("%1 boxes").arg(record.boxes));
    }
    return typed;
}

QColor checkBoxes(Checks& checks, const QImage& image, const QWidget* window, const QList<int>& rgb,
                  const QString& complementBox, const QString& shown)
{
    // Numbers beyond a byte are expected to show by their lowest eight bits, so for 300 the box
    // should have 44 in that channel.
    const QColor colour = lowBytes(rgb);
    const QColor box = centreColour(image, window->findChild<QWidget*>("FarbBox"));
    checks.expect(box == colour, "FarbBox does not show " + shown,
                  box.name() + " for " + listed(rgb));
    const QColor complement = centreColour(image, window->findChild<QWidget*>(complementBox));
    // Compared with the complement of the expected colour, not of the one found in FarbBox, so a
    // wrong FarbBox does not shift what is expected here.
    checks.expect(complement == complementOf(colour),
                  complementBox + " does not show the complement",
                  complement.name() + " for " + listed(rgb));
    // The colour actually seen, which differs from the expected one when the first check has
    // failed.
    return box;
}

} // namespace randomevents
