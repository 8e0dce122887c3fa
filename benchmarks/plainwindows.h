#pragma once

#include <QColor>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollBar;

// The windows of each program written with plain Qt widgets and nothing of ours: the same
// controls at the same places, with the same texts, colours and faces, a colour kept in plain
// ints instead of a model, and handlers that do the same work a step of ours does. They are the
// yardstick the benchmarks set our figures beside.
namespace plain {

// A box of one colour with a black rim, painted with fillRect.
class ColourBox : public QWidget {
public:
    explicit ColourBox(QWidget* parent);
    void setColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_{Qt::white};
};

// Black with a raised bevel, and three circles with olive rims drawn as QPainter ellipses,
// OR-ed onto the black.
class CirclePanel : public QWidget {
public:
    explicit CirclePanel(QWidget* parent);
    void setChannels(int r, int g, int b);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int r_ = 255;
    int g_ = 255;
    int b_ = 255;
};

class Adder;

// The mixer window of stage 0, 2, 3 or 4.
class Mixer : public QWidget {
public:
    explicit Mixer(int stage);

    // Where stage 4 sends every change once the colour is shared.
    void setPartner(Adder* adder) { partner_ = adder; }

private:
    void buildMixerGroup(int stage);
    void buildViewGroup();
    void apply();
    void barMoved();
    void showColour(int r, int g, int b);

    QLineEdit* edits_[3] = {};
    QScrollBar* bars_[3] = {};
    ColourBox* colourBox_ = nullptr;
    ColourBox* complementBox_ = nullptr;
    QLabel* html_ = nullptr;
    Adder* partner_ = nullptr;
};

// The adder window of stage 1, 3 or 4.
class Adder : public QWidget {
public:
    explicit Adder(int stage);

    void showColour(int r, int g, int b);

private:
    void barMoved();

    CirclePanel* panel_ = nullptr;
    QLabel* numbers_[3] = {};
    QScrollBar* bars_[3] = {};
};

// A stage's windows, main window first, and which of them show at start.
struct Program {
    std::vector<std::unique_ptr<QWidget>> windows;
    std::vector<QWidget*> shownAtStart;
};

Program createForms(int stage);

} // namespace plain
