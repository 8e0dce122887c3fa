#pragma once

#include "looks.h"
#include "shapes.h"

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

namespace ereignisweg {

// A window's controls built once more, never shown, of the same classes, places, fonts and
// colours: it draws a look of the window as the window itself draws, whatever the window shows
// now. It reads the live window's controls into a look, and knows which control is which.
class WindowTwin {
public:
    enum class Kind { Label, Edit, Bar, Shape, Button, Group, Panel, Other };

    explicit WindowTwin(QWidget* window);
    ~WindowTwin();
    WindowTwin(const WindowTwin&) = delete;
    WindowTwin& operator=(const WindowTwin&) = delete;

    // Whether it still stands for the window: the same controls, at the same scale.
    bool mirrors(const QWidget* window) const;
    // The window's controls as they are now.
    void read(const QWidget* window, WindowLook& look) const;
    // The look drawn by the twin's controls.
    QPixmap draw(const WindowLook& look);

    int count() const { return int(controls_.size()); }
    Kind kind(int control) const { return controls_[std::size_t(control)].kind; }
    // What a screen reader calls the control: "eingestellte Farbe", "Rotanteil".
    const QString& spokenName(int control) const { return controls_[std::size_t(control)].name; }
    const QString& objectName(int control) const
    {
        return controls_[std::size_t(control)].objectName;
    }
    // Whether the window tells the control's fill in words (a colour box, not a decoration).
    bool tellsColour(int control) const
    {
        return controls_[std::size_t(control)].describer != nullptr;
    }
    // The control's rectangle in the window, as the look places it.
    QRect rectIn(const WindowLook& look, int control) const;

private:
    struct Control {
        QPointer<QWidget> live;
        QWidget* twin = nullptr;
        Kind kind = Kind::Other;
        int parent = -1; // the index of the control it lies in, or -1 for the window
        QString name;
        QString objectName;
        toolkit::ColourShape::Describer describer = nullptr;
    };
    void build(const QWidget* live, QWidget* twin, int parent);
    static int childWidgets(const QWidget* widget);

    std::unique_ptr<QWidget> root_;
    std::vector<Control> controls_;
    int windowChildren_ = 0;
    qreal scale_ = 1;
};

// Takes moments: the shown windows and the objects as they are now, sharing every part that has
// not changed since the moment before.
class MomentTaker {
public:
    std::shared_ptr<const Moment> take(const LiveObjects& live);
    // Drops the last moment and the twins: the looks taken keep theirs.
    void forget();

private:
    std::shared_ptr<const WindowLook> lookAt(QWidget* window);

    std::shared_ptr<const Moment> last_;
    std::vector<std::shared_ptr<const WindowLook>> lastLooks_;
    WindowLook scratch_;
};

} // namespace ereignisweg
