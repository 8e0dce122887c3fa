#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace ereignisweg {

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
