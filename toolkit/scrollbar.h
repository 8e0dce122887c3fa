#pragma once

#include <QScrollBar>

namespace toolkit {

// A horizontal bar over 0..255 with the smallest thumb and steps of 1. Besides Qt's valueChanged,
// which fires on every change whoever made it, userScrolled fires once for each of the user's own
// actions (arrows, trough, thumb, keys, wheel), after the bar has taken its new value, also when
// the action meets a bound and moves nothing, and never for a value set by the program.
class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(QWidget* parent);

signals:
    void userScrolled(int value);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void drawFocusFrame();
    void onActionTriggered();
    void onValueChanged(int value);

    // Non-zero while the bar handles an input event of its own; an action then comes from the user.
    int userInput_ = 0;
    // A user action whose userScrolled is still due.
    bool userActionPending_ = false;
};

} // namespace toolkit
