#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace toolkit {

// A top-level window laid out in fixed pixels: the designed outer position and size, the
// button-face background and the window font. Controls keep their places when it is resized.
// At a presentation scale the whole layout is drawn larger, rectangles and fonts alike.
class FixedForm : public QWidget {
    Q_OBJECT
public:
    FixedForm(const QString& name, const QString& title, const QRect& outer);

    // Whether the application shows this window at start; the main window is always shown.
    bool visibleAtStart() const { return visibleAtStart_; }
    void setVisibleAtStart(bool visible) { visibleAtStart_ = visible; }

    // The designed outer rectangle, frame included, at scale 1.
    QRect designedFrame() const { return outer_; }
    // Every control's rectangle and font, and the window's outer size, times the scale: the
    // layout as designed, only larger, and drawn sharp at that size. 1 is the design.
    void setScale(qreal scale);
    qreal scale() const { return scale_; }
    // The scale of the window that holds the widget; 1 outside a FixedForm.
    static qreal scaleOf(const QWidget* widget);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A control as the window's constructor left it.
    struct Design {
        QPointer<QWidget> widget;
        QRect geometry;
        std::optional<QFont> font; // only where the control has a font of its own
    };

    void fitFrame();
    void recordDesign();

    QRect outer_;
    bool frameFitted_ = false;
    bool visibleAtStart_ = true;
    qreal scale_ = 1;
    QFont designedFont_;
    std::vector<Design> design_;
};

} // namespace toolkit
