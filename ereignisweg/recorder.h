#pragma once

#include "looks.h"
#include "parts.h"
#include "probe.h"

#include <QHash>
#include <QLoggingCategory>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lorvanMvc)

// The road of each user action, step by step, as the program runs it: every lesson function
// that runs, nested under the one that called it, with what it read, set and was answered. Kept
// from the program's start, whether a window shows it or not.
namespace ereignisweg {

enum class StepKind {
    Function,     // a function of the lesson's windows
    ModelCall,    // an operation of a model, with its object and arguments
    Notification, // a model calling the function in one of its notification slots
    ModelGone,    // a model released
    Refusal,      // an entry the program refused
};

// What a step read, set, was answered, left in its model or told the user, in order.
struct StepValue {
    // Input: the control that the user's event reached, shown by its outline alone.
    enum class Kind { Input, Read, Set, Answer, Holds, Message };
    Kind kind = Kind::Read;
    QPointer<QWidget> control; // read or set
    QString name;              // the control's name
    QVariant value;            // as the control or the model holds it
    watch::Answer answer = watch::Answer::Component;
    watch::Place place;
};
struct Step {
    int number = 0; // in its block, from 1
    StepKind kind = StepKind::Function;
    Part part = Part::Steuerung;
    // The function's name as the program's debug information gives it; lives as long as the
    // program.
    const char* name = "";
    std::array<std::int32_t, 3> arguments{};
    int argumentCount = 0;
    QString object;           // the window's name; the model's name, "modell von farbForm"
    QString objectClass;      // the window's or the model's class
    QPointer<QWidget> window; // where the step happens; empty for a model
    const void* model = nullptr; // the model object of a model's operation
    // The function's first statement (line) and its head (declLine); the statement that called it.
    watch::Place place;
    unsigned declLine = 0;
    watch::Place from;
    int depth = 0;   // 0 for a function called from outside the lesson
    int parent = -1; // the index of the calling step in its block, or -1
    QString caller;  // who calls it, as a sequence diagram names the participants
    QString callee;
    QString refusal; // a refusal's reason and the text refused
    std::vector<StepValue> values;
    bool readControls = false;
    bool setControls = false;
    bool changedModel = false; // called a model's operation that changes it
    bool open = false;         // still running
    // The windows and objects as the step found them and left them; empty where nobody looked.
    std::shared_ptr<const Moment> before, after;

    bool isModel() const
    {
        return kind == StepKind::ModelCall || kind == StepKind::Notification ||
               kind == StepKind::ModelGone;
    }
    QString objectName() const { return object; }
    // The function's name; a model's operation with its arguments, "setRGB(255, 128, 0)";
    // "Ablehnung: keine Zahl \"x\"".
    QString call() const;
    // "stage0/uForm.cpp:37": the function's first statement.
    QString placeText() const;
    // "stage0/uForm.cpp:60": the statement that called it, or empty.
    QString fromText() const;
    // What it read, set, was answered or left, joined by ", ".
    QString valuesText() const;
    static QString valueText(const StepValue& value);
    // "3, Ansicht, window.function": number, part, object and call.
    QString spoken() const;
    // The whole row as a screen reader hears it once: also its values and places.
    QString spokenWhole() const;
    QList<QWidget*> controls() const;
};

// One user action, or the program's own steps at start (block 0).
struct Block {
    int number = 0;
    bool fromUser = false; // started by the user's input, not by the program itself
    QString input;         // what the user did: "Klick auf „übernehmen“", "rotBar Pfeil links"
    std::vector<Step> steps;
};

// Hears what runs, through the probe, and keeps the blocks. It tells through its signals:
// stepsRecorded after new or changed steps, cleared when it was emptied.
class MomentTaker;

class Recorder : public QObject, public watch::Listener {
    Q_OBJECT
public:
    static constexpr int keptBlocks = 100;

    static Recorder& instance();

    // Listens to what runs and to the user's input from now on.
    void install();

    // Empties it; numbering goes on, so that an action keeps its number.
    void clear();
    // Empties it and numbers from 0 again, as for a program that starts anew in the same process
    // (the tests, the README's renderer).
    void restart();
    // The user's input has reached target: the next step starts a new action. The event filter
    // calls it; a test may too.
    void userInput(QObject* target, const QString& input = {});

    const std::deque<Block>& blocks() const { return blocks_; }
    const Block* newest() const { return blocks_.empty() ? nullptr : &blocks_.back(); }
    const Step* step(int blockNumber, int index) const;
    // The steps changed since the last call, by block number and index, oldest first; a step
    // that was added since is among them only if it changed after it was added.
    std::vector<std::pair<int, int>> takeChanged();
    // A step model follows the recorder from now on (or no longer): only then are the changed
    // steps kept for it.
    void follow(bool on);
    // Someone looks at the windows and objects of the steps from now on (or no longer): only then
    // does each step keep them as it found and left them.
    void look(bool on);
    bool looking() const { return lookers_ > 0; }

    // What the user's input event was, in words: "Klick auf „übernehmen“".
    static QString describeInput(QObject* target, QEvent* event);

    // watch::Listener
    void entered(const watch::Call& call) override;
    void left(const watch::LessonFunction& function) override;
    void answered(std::int32_t value, watch::Answer kind) override;
    void answered(const std::string& text) override;
    void holds(const void* model, const std::int32_t* components, int count) override;
    void modelMade(const void* model) override;
    void modelGone(const void* model, watch::Place where) override;
    void touched(watch::Touch touch, const QObject* control, const QVariant& value,
                 watch::Place where) override;
    void refused(const char* reason, std::string_view text, watch::Place where) override;
    void told(const QObject* window, const QString& text, watch::Place where) override;

signals:
    void stepsRecorded();
    // A step as it starts: a function entered, a notification made.
    void stepAdded(const ereignisweg::Step& step);
    void cleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;
    void disconnectNotify(const QMetaMethod& signal) override;

private:
    // What the recorder knows of a lesson function, worked out at its first run.
    struct FunctionInfo {
        QPointer<QWidget> window;
        QString className;
        bool isModel = false;
        bool isSpecial = false; // a constructor or destructor
        bool known = false;
    };
    struct ModelInfo {
        QString name;
        int made = 0;      // the order of making
        bool ready = true; // made, or seen first when it was
    };

    Recorder();
    ~Recorder() override;
    std::shared_ptr<const Moment> moment();
    void gatherLive();
    void eventLoopAwake();
    Block& blockForRoot();
    Step& append(Block& block, int parent);
    Step* openStep();
    Step* stepAtIndex(int index);
    FunctionInfo& infoOf(const watch::LessonFunction& function);
    QString modelName(const void* model);
    const char* slotCalledAt(watch::Place where);
    static QString slotNameAt(watch::Place where);
    void changedStep(const Block& block, const Step& step);
    void addRefusal(const QString& refusal, watch::Place where);
    void writeTrace(const Step& step) const;
    void tell();
    void countHearers();

    std::deque<Block> blocks_;
    int nextNumber_ = 0;
    int nextModel_ = 0;
    // The user's input came since the last step: the next one starts an action.
    bool armed_ = false;
    bool armedByUser_ = false;
    // The user's input came since the program's start: steps no longer join its block.
    bool started_ = false;
    const QEvent* lastInput_ = nullptr;
    QPointer<QWidget> inputTarget_;
    QString input_;
    // The open steps of the newest block, innermost last, by index; the step that ended last.
    std::vector<int> open_;
    int lastLeft_ = -1;
    std::vector<FunctionInfo> functions_;
    QHash<const void*, ModelInfo> models_;
    // A notification's slot by the statement that calls it, never forgotten: steps point at it.
    QHash<std::pair<const void*, unsigned>, QByteArray> slots_;
    std::vector<std::pair<int, int>> changed_;
    bool telling_ = false;
    bool installed_ = false;
    int followers_ = 0;
    int lookers_ = 0;
    std::unique_ptr<MomentTaker> moments_;
    // The lesson's windows in the order they were first seen to run, with their classes.
    std::vector<std::pair<QPointer<QWidget>, QString>> windows_;
    // The windows and models that a moment reads, kept until one comes or goes.
    LiveObjects live_;
    std::vector<QPointer<QWidget>> liveWindows_; // live_'s windows, empty once gone
    bool liveChanged_ = true;
    int hearers_ = 0;
    int stepHearers_ = 0;
    bool recount_ = false;
};

} // namespace ereignisweg
