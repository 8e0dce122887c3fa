#pragma once

#include "parts.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class QObject;

// The road of each user action, step by step, as the trace points of the windows and the model
// tell it: kept from the program's start, whether a window shows it or not.
namespace ereignisweg {


struct Step {
    int number = 0; // in its block, from 1
    Part part = Part::Steuerung;
    // "okBtnClick", "setRGB", "OnAenderung1", "Anzeigen": the trace point's own string, which
    // lives as long as the program, so that recording a step copies no text.
    const char* name = "";
    std::array<std::int32_t, 3> arguments{};
    int argumentCount = 0;
    QString object;               // the window's name, e.g. "farbForm"; empty for the model
    const char* windowClass = ""; // e.g. "TfarbForm"; empty for the model
    QPointer<QWidget> window;     // where the step happens; empty for the model
    QPointer<QWidget> focus;      // at a user's handler: the control that had the keyboard

    // "farbForm" or "modell".
    QString objectName() const;
    // "okBtnClick", "setRGB(255, 128, 0)".
    QString call() const;
    // "3, Ansicht, FarbForm.Anzeigen": what a screen reader hears of the row.
    QString spoken() const;
    bool isModel() const { return window.isNull() && object.isEmpty(); }
};

// One user action, or the program's own steps at start (block 0).
struct Block {
    int number = 0;
    std::vector<Step> steps;
};

class Recorder {
public:
    static constexpr int keptBlocks = 100;

    static Recorder& instance();

    // A step of a window (window set, no arguments) or of the model (window empty).
    void record(const QObject* window, const char* name, const std::int32_t* arguments, int count);
    // Empties it; numbering goes on, so that an action keeps its number.
    void clear();
    // Empties it and numbers from 0 again, as for a program that starts anew in the same process
    // (the tests, the README's renderer).
    void restart();

    const std::deque<Block>& blocks() const { return blocks_; }
    const Block* newest() const { return blocks_.empty() ? nullptr : &blocks_.back(); }

    // Called after every recorded step and after clear(); empty while nobody looks.
    std::function<void()> changed;

private:
    std::deque<Block> blocks_;
    int nextNumber_ = 0;
};

// Starts a new block: a step that a user's event runs (a handler), not one that the program or
// another step makes.
bool startsAction(const char* name);

} // namespace ereignisweg
