/*
 * Keeps pictures of live windows without showing a second one. A hidden tree of controls is built
 * from a window's own, the live values are read into a look, and any look can be drawn later by
 * feeding it back into the hidden tree. The entries of a look run parallel to the twin's list of
 * controls, so a look belongs with the twin that read it. The moment taker works on top of this:
 * it reuses a window's last twin while that still mirrors the window, and hands back earlier looks
 * and moments where nothing changed, so that unchanged parts can be recognised by pointer.
 */
#include "windowtwin.h"

#include "fixedform.h"
#include "label.h"
#include "outline.h"
#include "probe.h"
#include "scrollbar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace ereignisweg {

namespace {

// The static_casts in twinOf, read and draw rely on this answer, so a kind may be returned only
// after the matching qobject_cast has succeeded. Subclasses count as their base: a toolkit::Label
// is a Label. What matches nothing becomes Other, which gets a plain QWidget as its twin.
WindowTwin::Kind kindOf(const QWidget* widget)
{
    using Kind = WindowTwin::Kind;
    if (qobject_cast<const QLabel*>(widget))
        return Kind::Label;
    if (qobject_cast<const QLineEdit*>(widget))
        return Kind::Edit;
    if (qobject_cast<const QScrollBar*>(widget))
        return Kind::Bar;
    if (qobject_cast<const toolkit::ColourShape*>(widget))
        return Kind::Shape;
    if (qobject_cast<const QAbstractButton*>(widget))
        return Kind::Button;
    if (qobject_cast<const QGroupBox*>(widget))
        return Kind::Group;
    if (qobject_cast<const toolkit::MixPanel*>(widget))
        return Kind::Panel;
    return Kind::Other;
}

// What the Ereignisweg puts over a window is not the window's.
bool isOwnControl(const QObject* child)
{
    // The static_cast is valid only once isWidgetType has said yes. A dialog parented to the
    // window is also among its children, but it is a window of its own and is left out.
    return child->isWidgetType() && !static_cast<const QWidget*>(child)->isWindow() &&
           !qobject_cast<const Outline*>(child);
}

// Builds the hidden counterpart of one control, owned by parent through Qt. What a look does not
// carry, such as alignment, range or outline, is copied here once, while draw sets text, value and
// fill for every picture. A setting that has to follow the live window from moment to moment
// therefore belongs in the look.
QWidget* twinOf(const QWidget* live, WindowTwin::Kind kind, QWidget* parent)
{
    using Kind = WindowTwin::Kind;
    QWidget* twin = nullptr;
    switch (kind) {
    case Kind::Label: {
        const auto* label = static_cast<const QLabel*>(live);
        auto* copy = qobject_cast<const toolkit::Label*>(live)
                         ? new toolkit::Label(label->text(), parent)
                         : new QLabel(label->text(), parent);
        copy->setAlignment(label->alignment());
        copy->setWordWrap(label->wordWrap());
        copy->setFrameStyle(label->frameStyle());
        copy->setLineWidth(label->lineWidth());
        copy->setMargin(label->margin());
        copy->setIndent(label->indent());
        copy->setTextFormat(label->textFormat());
        twin = copy;
        break;
    }
    case Kind::Edit: {
        const auto* edit = static_cast<const QLineEdit*>(live);
        auto* copy = new QLineEdit(parent);
        copy->setAlignment(edit->alignment());
        copy->setFrame(edit->hasFrame());
        copy->setReadOnly(edit->isReadOnly());
        twin = copy;
        break;
    }
    case Kind::Bar: {
        const auto* bar = static_cast<const QScrollBar*>(live);
        auto* copy = qobject_cast<const toolkit::ScrollBar*>(live) ? new toolkit::ScrollBar(parent)
                                                                    : new QScrollBar(parent);
        copy->setOrientation(bar->orientation());
        // The range has to stand before draw sets a value, because a slider clamps to it: with
        // Qt's default range of 0 to 99, a value of 255 would end up as 99.
        copy->setRange(bar->minimum(), bar->maximum());
        copy->setPageStep(bar->pageStep());
        copy->setSingleStep(bar->singleStep());
        twin = copy;
        break;
    }
    case Kind::Shape: {
        const auto* shape = static_cast<const toolkit::ColourShape*>(live);
        auto* copy = new toolkit::ColourShape(shape->kind(), parent);
        copy->setOutline(shape->outline());
        copy->setOrMixing(shape->orMixing());
        twin = copy;
        break;
    }
    case Kind::Button: {
        const auto* button = static_cast<const QAbstractButton*>(live);
        auto* copy = new QPushButton(button->text(), parent);
        // Default, auto-default and flat exist only in QPushButton, so they are copied only if the
        // live button is one.
        if (const auto* push = qobject_cast<const QPushButton*>(live)) {
            copy->setDefault(push->isDefault());
            copy->setAutoDefault(push->autoDefault());
            copy->setFlat(push->isFlat());
        }
        // Checkable comes first, since setChecked does nothing on a button that is not checkable.
        copy->setCheckable(button->isCheckable());
        copy->setChecked(button->isChecked());
        twin = copy;
        break;
    }
    case Kind::Group: {
        const auto* group = static_cast<const QGroupBox*>(live);
        auto* copy = new QGroupBox(group->title(), parent);
        copy->setFlat(group->isFlat());
        copy->setAlignment(group->alignment());
        twin = copy;
        break;
    }
    case Kind::Panel:
        twin = new toolkit::MixPanel(parent);
        break;
    case Kind::Other:
        twin = new QWidget(parent);
        break;
    }
    // Nameless, so that nothing that looks for the window's controls by name finds the twin's.
    if (live->testAttribute(Qt::WA_SetPalette))
        twin->setPalette(live->palette());
    // Only a font set on the control itself is copied. Otherwise the twin inherits from its
    // parent, as the live control does, up to the root, which holds the window's font.
    if (live->testAttribute(Qt::WA_SetFont))
        twin->setFont(live->font());
    twin->setAutoFillBackground(live->autoFillBackground());
    twin->setBackgroundRole(live->backgroundRole());
    twin->setForegroundRole(live->foregroundRole());
    twin->setAttribute(Qt::WA_OpaquePaintEvent, live->testAttribute(Qt::WA_OpaquePaintEvent));
    twin->setFocusPolicy(Qt::NoFocus);
    twin->setGeometry(live->geometry());
    return twin;
}

} // namespace

// Palette and font go to the root first, so that the twins below can inherit them. The child count
// and the scale are remembered for mirrors to compare with later.
WindowTwin::WindowTwin(QWidget* window)
    : root_(std::make_unique<QWidget>()), windowChildren_(childWidgets(window)),
      scale_(toolkit::FixedForm::scaleOf(window))
{
    // Never shown: a picture of the window, not a window.
    root_->setAttribute(Qt::WA_DontShowOnScreen);
    root_->setPalette(window->palette());
    root_->setFont(window->font());
    root_->setAutoFillBackground(window->autoFillBackground());
    root_->setBackgroundRole(window->backgroundRole());
    root_->resize(window->size());
    // The parent index -1 stands for the window itself and ends the walk upwards in rectIn.
    build(window, root_.get(), -1);
}

WindowTwin::~WindowTwin() = default;

// Counts with the same filter that build uses, so an Outline laid over the window does not make
// its twin look out of date.
int WindowTwin::childWidgets(const QWidget* widget)
{
    int count = 0;
    for (const QObject* child : widget->children())
        count += isOwnControl(child) ? 1 : 0;
    return count;
}

// Goes depth first and stores a control before its children, so a parent's index is smaller than
// its children's: a group at index 0 with two labels gives the labels 1 and 2, both with parent 0.
void WindowTwin::build(const QWidget* live, QWidget* twin, int parent)
{
    // In the order of the live children, which is the order they paint in.
    for (QObject* child : live->children()) {
        if (!isOwnControl(child))
            continue;
        auto* widget = static_cast<QWidget*>(child);
        Control control;
        control.live = widget;
        control.kind = kindOf(widget);
        control.twin = twinOf(widget, control.kind, twin);
        control.parent = parent;
        control.objectName = widget->objectName();
        control.name = widget->accessibleName();
        if (control.name.isEmpty())
            control.name = control.objectName;
        if (control.kind == Kind::Shape)
            control.describer = static_cast<toolkit::ColourShape*>(widget)->describer();
        controls_.push_back(control);
        // The recursion gets a number, not a pointer into controls_, because further pushes may
        // move the vector's contents.
        const int index = int(controls_.size()) - 1;
        // A control's own parts (a bar's or an edit's) are Qt's; only what a window lays out.
        if (control.kind == Kind::Group || control.kind == Kind::Panel ||
            control.kind == Kind::Other)
            build(widget, control.twin, index);
    }
}

// Has to hold before read is called, since read follows the live pointers unchecked. A QPointer
// turns null when its widget is deleted, so a control deleted and replaced by another is noticed
// even though the count stays the same.
bool WindowTwin::mirrors(const QWidget* window) const
{
    if (toolkit::FixedForm::scaleOf(window) != scale_ || childWidgets(window) != windowChildren_)
        return false;
    for (const Control& control : controls_) {
        if (!control.live)
            return false;
    }
    return true;
}

void WindowTwin::read(const QWidget* window, WindowLook& look) const
{
    look.title = window->windowTitle();
    look.size = window->size();
    look.controls.resize(controls_.size());
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const QWidget* live = controls_[i].live;
        ControlLook& seen = look.controls[i];
        // The look may be the scratch one, still filled from an earlier read. Clearing the entry
        // leaves the fields this kind does not set at their defaults.
        seen = {};
        seen.geometry = live->geometry();
        // isHidden tells the control's own state, whereas isVisible would also be false whenever a
        // parent is not shown.
        seen.visible = !live->isHidden();
        seen.enabled = live->isEnabled();
        // Through Qt's own classes: the toolkit's reporting calls are the lesson's to make.
        switch (controls_[i].kind) {
        case Kind::Label:
            seen.text = static_cast<const QLabel*>(live)->text();
            break;
        case Kind::Edit:
            seen.text = static_cast<const QLineEdit*>(live)->text();
            break;
        case Kind::Bar:
            seen.value = static_cast<const QAbstractSlider*>(live)->value();
            break;
        case Kind::Shape:
            seen.fill = static_cast<const toolkit::ColourShape*>(live)->fill().rgb();
            break;
        case Kind::Button:
            seen.text = static_cast<const QAbstractButton*>(live)->text();
            break;
        case Kind::Group:
            seen.text = static_cast<const QGroupBox*>(live)->title();
            break;
        case Kind::Panel:
        case Kind::Other:
            break;
        }
    }
}

// Sets every control's state from the look, whatever was drawn before, so looks of this twin can
// be drawn in any order.
QPixmap WindowTwin::draw(const WindowLook& look)
{
    // The toolkit tells the probe of a fill set: this one is no step of the program's.
    const watch::Quiet quiet;
    root_->setWindowTitle(look.title);
    root_->resize(look.size);
    // Looks and controls are matched by index; the smaller size keeps the loop inside both lists.
    const std::size_t count = std::min(controls_.size(), look.controls.size());
    for (std::size_t i = 0; i < count; ++i) {
        QWidget* twin = controls_[i].twin;
        const ControlLook& seen = look.controls[i];
        if (twin->geometry() != seen.geometry)
            twin->setGeometry(seen.geometry);
        twin->setVisible(seen.visible);
        twin->setEnabled(seen.enabled);
        switch (controls_[i].kind) {
        case Kind::Label:
            static_cast<QLabel*>(twin)->setText(seen.text);
            break;
        case Kind::Edit: {
            auto* edit = static_cast<QLineEdit*>(twin);
            edit->setText(seen.text);
            // setText leaves the cursor at the end, which would scroll a long text to its tail;
            // position 0 shows its beginning.
            edit->setCursorPosition(0);
            break;
        }
        case Kind::Bar:
            static_cast<QAbstractSlider*>(twin)->setValue(seen.value);
            break;
        case Kind::Shape: {
            const QColor fill = QColor::fromRgb(seen.fill);
            // Red goes into the lowest byte and blue into the third, the reverse of QRgb: 255,
            // 128, 0 becomes 0x0080FF.
            static_cast<toolkit::ColourShape*>(twin)->setFill(
                std::int32_t(fill.red() | fill.green() << 8 | fill.blue() << 16));
            break;
        }
        case Kind::Button:
            static_cast<QAbstractButton*>(twin)->setText(seen.text);
            break;
        case Kind::Group:
            static_cast<QGroupBox*>(twin)->setTitle(seen.text);
            break;
        case Kind::Panel:
        case Kind::Other:
            break;
        }
    }
    return root_->grab();
}

// A geometry is relative to its parent, so the corners of all enclosing controls are added: a
// label at 10, 5 in a group at 100, 40 lies at 110, 45. The places come from the look, not from
// the window as it is now.
QRect WindowTwin::rectIn(const WindowLook& look, int control) const
{
    QRect rect = look.controls[std::size_t(control)].geometry;
    for (int up = controls_[std::size_t(control)].parent; up >= 0;
         up = controls_[std::size_t(up)].parent)
        rect.translate(look.controls[std::size_t(up)].geometry.topLeft());
    return rect;
}

// Returns the very same look object when nothing changed since the last moment; take relies on
// that when it compares pointers.
std::shared_ptr<const WindowLook> MomentTaker::lookAt(QWidget* window)
{
    std::shared_ptr<const WindowLook> last;
    for (const auto& look : lastLooks_) {
        if (look->window == window) {
            last = look;
            break;
        }
    }
    std::shared_ptr<WindowTwin> twin;
    if (last && last->twin->mirrors(window))
        twin = last->twin;
    else
        twin = std::make_shared<WindowTwin>(window);
    // Set before the look is copied out of scratch_, so that the look shares ownership of the twin
    // that can draw it.
    scratch_.twin = twin;
    twin->read(window, scratch_);
    if (last && last->sameAs(scratch_))
        return last;
    auto look = std::make_shared<WindowLook>(scratch_);
    look->window = window;
    look->name = window->objectName();
    return look;
}

// Only visible windows are taken. One that is hidden for a moment drops out of lastLooks_ and gets
// a new twin when it comes back.
std::shared_ptr<const Moment> MomentTaker::take(const LiveObjects& live)
{
    std::vector<std::shared_ptr<const WindowLook>> looks;
    looks.reserve(live.windows.size());
    for (const LiveObjects::Window& window : live.windows) {
        if (window.widget && window.widget->isVisible())
            looks.push_back(lookAt(window.widget));
    }
    auto objects = std::make_shared<const std::vector<ObjectLook>>(lookAtObjects(live));
    // Equal contents are swapped for the earlier vector, so the test below can compare objects by
    // pointer. The windows are compared by pointer too, and in order.
    if (last_ && *last_->objects == *objects)
        objects = last_->objects;
    if (last_ && last_->windows == looks && last_->objects == objects)
        return last_;
    auto moment = std::make_shared<Moment>();
    moment->windows = looks;
    moment->objects = objects;
    lastLooks_ = std::move(looks);
    last_ = moment;
    return last_;
}

// The next take has nothing to compare with and builds new twins. scratch_ is emptied as well
// because it also holds on to a twin.
void MomentTaker::forget()
{
    last_.reset();
    lastLooks_.clear();
    scratch_ = {};
}

} // namespace ereignisweg
