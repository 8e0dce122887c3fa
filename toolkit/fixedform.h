#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

namespace toolkit {

// The designed faces, each followed by the nearest ones to fall back on, best first.
QStringList sansFaces();
QStringList serifFaces();
// The first installed of sansFaces() at the given pixel height.
QFont sansFont(int pixelSize);
// The first installed of serifFaces() at the given pixel height.
QFont serifFont(int pixelSize, bool bold = false);

// Names a control after its design name and puts it at its designed rectangle, relative to the
// parent's outer top-left corner.
template <typename Control>
Control* place(Control* control, const char* name, const QRect& rect)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(rect);
    return control;
}

// Keyboard focus walks the given controls in this order.
void setTabChain(std::initializer_list<QWidget*> chain);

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
