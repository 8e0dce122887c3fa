#pragma once

#include <QPixmap>
#include <QScrollBar>

#include <source_location>

namespace toolkit {

// A horizontal bar over 0..255 with the smallest thumb and steps of 1. Besides Qt's valueChanged,
// which fires on every change whoever made it, userScrolled fires for every change that the
// program did not make through setValueQuietly below: arrows, trough, thumb, keys, wheel, every
// entry of the context menu and values set through the accessibility interface. It fires once for
// each such change, after the bar has taken its new value, and once for an action of the user that
// meets a bound and moves nothing.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget* parent);

    // The program's own way to move the bar: clamps into the range like setValue and never fires
    // userScrolled. Qt's setValue, which is the accessibility interface's way too, counts as the
    // user's, however the bar is reached.
    void setValueQuietly(int value,
                         std::source_location where = std::source_location::current());
    // Qt's setValue, with the statement that made it reported to the trace, so that a program
    // that moves the bar so is seen setting it. Through a QScrollBar it is Qt's own, unreported.
    void setValue(int value, std::source_location where = std::source_location::current());
    // The position, as QScrollBar::value gives it; a step's read is reported to the trace with
    // the statement that made it. The toolkit's own code asks QScrollBar::value.
    int value(std::source_location where = std::source_location::current()) const;

signals:
    void userScrolled(int value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawFocusFrame(QPainter& painter);
    void onActionTriggered();
    void onValueChanged(int value);

    // Non-zero while the program moves the bar through setValue.
    int programChange_ = 0;
    // Non-zero while the bar handles an input event of its own.
    int userInput_ = 0;
    // An action of the user that has not yet moved the bar: unless it does, it met a bound.
    bool actionWithoutChange_ = false;
    // The style's focus frame, drawn once per size and device pixel ratio: stroking its rounded
    // outline again at every step of a focused bar would cost more than the rest of its paint.
    QPixmap focusFrame_;
};

} // namespace toolkit
