#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace toolkit {

// A top-level window laid out in fixed pixels: the designed outer position and size, the
// button-face background and the window font. Controls keep their places when it is resized.
class FixedForm : public QWidget {
    Q_OBJECT
public:
    FixedForm(const QString& name, const QString& title, const QRect& outer);

    // Whether the application shows this window at start; the main window is always shown.
    bool visibleAtStart() const { return visibleAtStart_; }
    void setVisibleAtStart(bool visible) { visibleAtStart_ = visible; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitFrame();

    QRect outer_;
    bool frameFitted_ = false;
    bool visibleAtStart_ = true;
};

} // namespace toolkit
