#pragma once

#include "recorder.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace ereignisweg {

// The controls of its window that a step reads or changes: the bar that was moved, the edits that
// okBtnClick reads, the boxes, circles, labels (and, where Anzeigen sets them, edits and bars)
// that an Anzeigen sets. A model step, and a step whose window is gone, has none.
QList<QWidget*> controlsOf(const Step& step);

// Frames of the given controls drawn over their window, without moving or covering anything the
// mouse or keyboard reaches; it follows the window's size and goes with the window.
class Outline : public QWidget {
    Q_OBJECT
public:
    Outline(QWidget* window, const QList<QWidget*>& controls, const QColor& colour);

    const QList<QPointer<QWidget>>& controls() const { return controls_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> controls_;
    QColor colour_;
};

} // namespace ereignisweg
