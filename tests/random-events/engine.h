#pragma once

#include "programs.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

// Random events on a program's windows, as a user might give them, with the program's own checks
// after every event. Events are drawn from a seed before the run, so that any subset of them can
// be replayed on a fresh program: a failure is cut down to the shortest list that still fails and
// printed with the seed, ready to replay:
//   LORVAN_SEED=<seed> LORVAN_EVENTS=<i,j,...> tst_randomeventsN
// LORVAN_EVENT_COUNT sets how many events a seed draws.
namespace randomevents {

enum class Kind {
    Click,        // a left click on a control
    Drag,         // press on a control, move, release, possibly outside it
    BarPart,      // a click on a bar's arrow or trough
    Thumb,        // the thumb dragged in one to three moves
    Wheel,        // wheel notches over a bar
    Menu,         // an entry of a bar's context menu, or the menu left with Escape
    ScreenReader, // a value set through the accessibility interface
    Key,          // a key, with modifiers, to the window that has the focus
    Type,         // click into an edit, select all (or not), type
    Paste,        // click into an edit, select all, paste
    Close,        // the window's title-bar close button
};

struct Event {
    Kind kind = Kind::Click;
    int window = 0;  // index into the program's windows
    QString control; // object name; empty for Key and Close
    double x = 0.5;  // where the press is, as a fraction of the control or bar part
    double y = 0.5;
    double x2 = 0.5; // where a drag ends, as a fraction; may lie outside
    double y2 = 0.5;
    int number = 0;        // bar part, notches, menu entry, value, key, moves
    QString text;          // what is typed or pasted
    bool selectAll = true; // typing replaces the edit's text rather than adding to it
    int boxAnswer = 0;     // how a bad-number box that opens is answered
};

// The controls of one window, by object name.
struct WindowControls {
    QString name;
    QStringList edits;
    QStringList bars;
    QStringList buttons;
    QStringList others;
};

// The controls of the program's windows as they are at start.
QList<WindowControls> controlsOf(const QList<QWidget*>& windows);

QList<Event> generate(quint64 seed, int count, const QList<WindowControls>& windows);
QString describe(const Event& event, const QList<WindowControls>& windows);

// What the user did and saw in one event, as far as the program's checks care: presses and
// clicks of buttons, with the edits' texts at the press of okBtn; changes of bar positions, by
// anyone and by the user; and the bad-number boxes that were answered.
class Record {
public:
    void attach(const QList<QWidget*>& windows);
    void reset();

    int actions = 1;      // user actions in the event: a dragged thumb's moves, else one
    int boxes = 0;        // bad-number boxes answered
    QStringList problems; // what the engine itself saw go wrong: odd boxes, menus that stay

    int clicks(int window, const QString& button) const;
    QStringList pressedEntries(int window) const { return pressedEntries_.value(window); }
    int valueChanges(int window) const { return valueChanges_.value(window); }
    int userScrolls(int window) const { return userScrolls_.value(window); }

private:
    QHash<QString, int> clicks_; // "window/button"
    QHash<int, QStringList> pressedEntries_;
    QHash<int, int> valueChanges_;
    QHash<int, int> userScrolls_;
    std::unique_ptr<QObject> connections_;
};

// The first failed check of an event.
class Checks {
public:
    void expect(bool ok, const QString& key, const QString& detail = {});
    bool failed() const { return !key_.isEmpty(); }
    QString key() const { return key_; }
    QString detail() const { return detail_; }

private:
    QString key_;
    QString detail_;
};

// A program under random events: made afresh for every run, checked after every event.
class Program {
public:
    virtual ~Program() = default;
    virtual QString name() const = 0;
    // The windows as the program makes them, shown as at start.
    virtual void create() = 0;
    // Destroys the windows in reverse order of creation.
    virtual void destroy() = 0;
    // The program's windows, the main window first.
    virtual QList<QWidget*> windows() const = 0;
    // Called before each event, to keep what the checks compare with.
    virtual void beforeEvent() {}
    // What users rely on, after the event; pixels says whether rendered colours are sampled too.
    virtual void check(Checks& checks, const Record& record, bool pixels) = 0;
};

// A stage's program as its createForms() makes it. A stage takes its windows, and resets what it
// keeps, in started(); it lets go of what it keeps on them in ended(), after the windows are gone.
template <auto createForms>
class StageProgram : public Program {
public:
    void create() override
    {
        forms.emplace();
        started(forms->main());
    }
    void destroy() override
    {
        forms.reset();
        ended();
    }

protected:
    virtual void started(QWidget* main) = 0;
    virtual void ended() {}

private:
    std::optional<testsupport::Program<createForms>> forms;
};

// Runs the seeds of the current QtTest row on the program; fails the test with the seed and the
// shortest failing list of events.
void runSeedRow(Program& program);
// One row per seed: a fixed list and one from today's date, or LORVAN_SEED alone.
void addSeedRows();
// Silences the offscreen platform's notes on what it cannot do (raise a menu, grab the
// keyboard), which every context menu would print.
void quietPlatformNotes();

// Helpers for the checks.
QColor centreColour(const QImage& windowImage, const QWidget* control);
// The colour at a point of a control in a rendering of its window.
QColor colourAt(const QImage& windowImage, const QWidget* control, const QPoint& point);
// What the named edits or labels of a window hold, in order.
QStringList textsOf(const QWidget* window, const QStringList& names);
// Where the named bars of a window stand, in order.
QList<int> positionsOf(const QWidget* window, const QStringList& names);
QList<int> clamped(const QList<int>& values); // each into 0..255
QColor lowBytes(const QList<int>& rgb);       // each channel from a component's low 8 bits
QColor complementOf(const QColor& colour);
QStringList decimals(const QList<int>& values);
QString listed(const QList<int>& values);
// Whether the text converts as the windows convert it, and to what.
std::optional<int> converted(const QString& text);
// The components a mixer window applies for these entries, or nothing if it must refuse them:
// one does not convert, or is negative where negatives are refused.
std::optional<QList<int>> accepted(const QStringList& entries, bool negativesRefused);

// The checks of a press of okBtn in a mixer window: with a bad entry (or a negative one, where
// negatives are refused) exactly one bad-number box, with good entries none, and no box without
// okBtn. With rewriter, a name for the window ("the window"), the edits must keep what was typed.
// Gives the components applied, if the event applied good entries.
std::optional<QList<int>> checkOkBtn(Checks& checks, const Record& record, bool negativesRefused,
                                     const QWidget* window = nullptr, const QString& rewriter = {});
// The checks of a mixer window's two boxes in its rendering: FarbBox shows the components' low
// 8 bits and the named box their complement; shown says what they are ("the model"). Gives the
// colour FarbBox shows.
QColor checkBoxes(Checks& checks, const QImage& image, const QWidget* window, const QList<int>& rgb,
                  const QString& complementBox, const QString& shown);

// A mixer window whose model tells no one, checked against what the user last applied: okBtn as
// checkOkBtn says, with negatives refused, the entries applied reduced, and the boxes showing the
// applied colour and its complement.
template <auto createForms>
class ApplyingProgram : public StageProgram<createForms> {
public:
    explicit ApplyingProgram(QString name) : name_(std::move(name)) {}

    QString name() const override { return name_; }
    QList<QWidget*> windows() const override { return {window}; }

    void check(Checks& checks, const Record& record, bool pixels) override
    {
        if (const auto typed = checkOkBtn(checks, record, true, window, "the window"))
            applied = {(*typed)[0] % 256, (*typed)[1] % 256, (*typed)[2] % 256};
        checkShown(checks);
        if (!pixels || checks.failed())
            return;
        checkBoxes(checks, window->grab().toImage(), window, applied, "KFarbBox",
                   "the applied colour");
    }

protected:
    // The stage's own checks of what the window shows, made before the boxes are sampled.
    virtual void checkShown(Checks&) {}

    QWidget* window = nullptr;
    QList<int> applied; // what the user last applied with success

private:
    void started(QWidget* main) override
    {
        window = main;
        applied = {255, 255, 255};
    }

    QString name_;
};

// The test of a stage's program: one row per seed.
class StageTest : public QObject {
    Q_OBJECT
protected:
    virtual std::unique_ptr<Program> program() const = 0;

private slots:
    void initTestCase() { quietPlatformNotes(); }
    void events_data() { addSeedRows(); }
    void events()
    {
        const std::unique_ptr<Program> run = program();
        runSeedRow(*run);
    }
};

} // namespace randomevents
