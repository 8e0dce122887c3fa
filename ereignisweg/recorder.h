#pragma once

#include "parts.h"
#include "tracing.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// The road of each user action, step by step, as the trace points, the toolkit's controls and
// the model tell it: kept from the program's start, whether a window shows it or not.
namespace ereignisweg {

enum class StepKind {
    Window,       // a trace point in a window's function
    ModelChange,  // the model's setter, with its arguments
    Notification, // the model about to tell a window of a change
    Refusal,      // an entry the program refused
};

// What a step did with one control of its window, as the toolkit saw it.
struct Touch {
    QPointer<QWidget> control;
    mvctrace::Touch touch = mvctrace::Touch::Read;
};

struct Step {
    int number = 0; // in its block, from 1
    StepKind kind = StepKind::Window;
    Part part = Part::Steuerung;
    // The trace point's own string, which lives as long as the program, so that recording a
    // step copies no text: the function of a window's step, the model's step.
    const char* name = "";
    std::array<std::int32_t, 3> arguments{};
    int argumentCount = 0;
    QString object;               // the window's name, e.g. its objectName; the model's name
    QString objectClass;          // the window's or the model's class
    QPointer<QWidget> window;     // where the step happens; empty for the model
    mvctrace::Place place;        // the statement that made the step
    QString caller;               // who calls it, as a sequence diagram names the participants
    QString callee;
    QString refusal;              // a refusal's reason and the text refused
    // What the step read, set, was answered or left, in order: a control's name, "→" and what
    // it read; "←" and what it set; a question of the model, "() →" and its answer;
    // "hält 255, 128, 0".
    QStringList values;
    // The controls that the step read or set, in order, each once; first the one that the
    // user's event reached, when it belongs to the step's window.
    std::vector<Touch> touches;
    bool readControls = false;
    bool setControls = false;

    bool isModel() const { return kind == StepKind::ModelChange || kind == StepKind::Notification; }
    QString objectName() const { return object; }
    // The function's name; the model's step with its arguments, "name(255, 128, 0)";
    // "Ablehnung: keine Zahl \"x\"".
    QString call() const;
    // "stage0/uForm.cpp:37".
    QString placeText() const;
    // What it read, set, was answered or left, joined by ", ".
    QString valuesText() const { return values.join(QStringLiteral(", ")); }
    // "3, Ansicht, window.function": number, part, object and call.
    QString spoken() const;
    // The whole row as a screen reader hears it once: also its values and place.
    QString spokenWhole() const;
    QList<QWidget*> controls() const;
};

// One user action, or the program's own steps at start (block 0).
struct Block {
    int number = 0;
    bool fromUser = false; // started by the user's input, not by the program itself
    std::vector<Step> steps;
};

// Hears the trace library and keeps the blocks. It tells through its signals: stepsRecorded
// after new or changed steps, cleared when it was emptied.
class Recorder : public QObject, public mvctrace::Listener {
    Q_OBJECT
public:
    static constexpr int keptBlocks = 100;

    static Recorder& instance();

    // Listens to the trace library and to the user's input from now on.
    void install();

    // Empties it; numbering goes on, so that an action keeps its number.
    void clear();
    // Empties it and numbers from 0 again, as for a program that starts anew in the same process
    // (the tests, the README's renderer).
    void restart();
    // The user's input has reached target: the next step starts a new action. The event filter
    // calls it; a test may too.
    void userInput(QObject* target);

    const std::deque<Block>& blocks() const { return blocks_; }
    const Block* newest() const { return blocks_.empty() ? nullptr : &blocks_.back(); }
    const Step* step(int blockNumber, int index) const;
    // The steps changed since the last call, by block number and index, oldest first; a step
    // that was added since is among them only if it changed after it was added.
    std::vector<std::pair<int, int>> takeChanged();

    // mvctrace::Listener
    void step(const QObject* window, const char* name, mvctrace::Place where, const void* frame,
              const void* caller) override;
    void modelStep(const char* name, const std::int32_t* arguments, int count,
                   mvctrace::Place where) override;
    void modelHolds(const std::int32_t* components, int count) override;
    void modelAnswer(const char* question, const QString& answer) override;
    void touched(mvctrace::Touch touch, const QObject* control, const QString& value,
                 mvctrace::Place where) override;
    void refused(const QString& reason, const QString& text, mvctrace::Place where) override;
    void told(const QObject* window, const QString& text, mvctrace::Place where) override;

signals:
    void stepsRecorded();
    void cleared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Recorder() = default;
    void eventLoopAwake();
    Block& blockForStep(const void* frame, const void* caller);
    Step& append(Block& block);
    Step* lastWindowStep(const QWidget* window = nullptr);
    void changedStep(const Block& block, const Step& step);
    void touchControl(Step& step, QWidget* control, mvctrace::Touch touch);
    void addRefusal(const QString& refusal, mvctrace::Place where);
    void tell();

    std::deque<Block> blocks_;
    int nextNumber_ = 0;
    // The user's input came since the last step: the next one starts an action.
    bool armed_ = false;
    bool armedByUser_ = false;
    // The user's input came since the program's start: steps no longer join its block.
    bool started_ = false;
    const QEvent* lastInput_ = nullptr;
    QPointer<QWidget> inputTarget_;
    // Where the newest block's first step was reached: a later step reached deeper in the stack
    // is called from it.
    const void* actionFrame_ = nullptr;
    const void* actionCaller_ = nullptr;
    std::vector<std::pair<int, int>> changed_;
    bool telling_ = false;
};

} // namespace ereignisweg
