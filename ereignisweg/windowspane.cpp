/*
 * Shows the program's windows as they looked after a recorded step, frames what changed since the
 * moment before, and says the same in a heading. showStep() writes the text at once but leaves the
 * pictures to paintPictures(), which runs when the pane is visible or next shown. That has each
 * window's twin draw its look and gives the finished list to the canvas, which scales, places and
 * frames the pictures. The canvas only points to the pane's list, so a change to the list has to
 * end in setPictures().
 */
#include "windowspane.h"

#include "parts.h"
#include "recorder.h"
#include "windowtwin.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace ereignisweg {

// The pictures side by side, as many as the pane's width takes, each under its caption.
class WindowsCanvas : public QWidget {
public:
    explicit WindowsCanvas(QWidget* parent) : QWidget(parent) {}

    // places_ matches the list by index and is worked out here, so this has to be called again
    // after the list changes. The list isn't copied and must outlive its use by the canvas.
    void setPictures(const QList<WindowsPane::Picture>* pictures, const QColor& changed)
    {
        pictures_ = pictures;
        changed_ = changed;
        relayout();
    }
    // Side by side, smaller where the pane is narrow, so that one look shows every window; where
    // that would make them too small to read, under each other.
    void relayout()
    {
        places_.clear();
        const int gap = fontMetrics().height() / 2;
        const int caption = fontMetrics().height() + 4;
        const int width = std::max(1, this->width());
        const QList<WindowsPane::Picture>& pictures = pictures_ ? *pictures_ : noPictures();
        int total = 0, widest = 1;
        for (const WindowsPane::Picture& picture : pictures) {
            const int w = picture.pixmap.deviceIndependentSize().toSize().width();
            total += w + (total > 0 ? gap : 0);
            widest = std::max(widest, w);
        }
        // At most 1, so pictures are never enlarged. For two pictures of 600 in a width of 700 the
        // ratio falls below 0.7 and the widest alone decides: 700 / 600 is capped to 1, and the
        // second picture wraps. In a width of 300 that second scale is 0.5, below smallest all the
        // same.
        scale_ = total > 0 ? std::min(1.0, qreal(width) / total) : 1.0;
        if (scale_ < smallest)
            scale_ = std::min(1.0, qreal(width) / widest);
        int x = 0, y = 0, rowHeight = 0;
        for (const WindowsPane::Picture& picture : pictures) {
            const QSize size = (picture.pixmap.deviceIndependentSize() * scale_).toSize();
            // x > 0 keeps a picture too wide for the pane from leaving an empty row above it.
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += rowHeight + gap;
                rowHeight = 0;
            }
            places_ << QRect(QPoint(x, y + caption), size);
            x += size.width() + gap;
            rowHeight = std::max(rowHeight, caption + size.height());
        }
        // The scroll area resizes its contents but respects this minimum, which is what makes tall
        // rows scroll.
        setMinimumHeight(y + rowHeight + 4);
        update();
    }
    qreal scale() const { return scale_; }
    const QList<QRect>& places() const { return places_; }

protected:
    void resizeEvent(QResizeEvent*) override { relayout(); }
    void paintEvent(QPaintEvent*) override
    {
        if (!pictures_)
            return;
        QPainter painter(this);
        const int rim = std::max(3, fontMetrics().height() / 6);
        for (qsizetype i = 0; i < pictures_->size() && i < places_.size(); ++i) {
            const WindowsPane::Picture& picture = (*pictures_)[i];
            const QRect at = places_[i];
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRect(at.left(), at.top() - fontMetrics().height() - 4,
                                   std::max(at.width(), width() - at.left()),
                                   fontMetrics().height()),
                             Qt::AlignLeft | Qt::AlignVCenter, picture.name);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, scale_ != 1);
            painter.drawPixmap(at, picture.pixmap);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(at.adjusted(0, 0, -1, -1));
            painter.setPen(QPen(changed_, rim));
            // The rim of a new window is drawn inwards, so that it stays on the picture.
            if (picture.isNew)
                painter.drawRect(at.adjusted(rim / 2, rim / 2, -rim / 2 - 1, -rim / 2 - 1));
            // Control rectangles are in unscaled picture coordinates: at scale 0.5, with the
            // picture at 10, 24, a control at 40, 20 of size 100 x 30 lands at 30, 34 with 50 x
            // 15. Growing it by half the rim puts the frame around the control.
            for (const QRect& control : picture.changed) {
                const QRect scaled = QRectF(QPointF(control.topLeft()) * scale_,
                                            QSizeF(control.size()) * scale_).toRect();
                painter.drawRect(scaled.translated(at.topLeft())
                                     .adjusted(-rim / 2, -rim / 2, rim / 2, rim / 2));
            }
        }
    }

private:
    static const QList<WindowsPane::Picture>& noPictures()
    {
        static const QList<WindowsPane::Picture> none;
        return none;
    }

    // Smaller than this, a window's captions are no longer read from the back of a room.
    static constexpr qreal smallest = 0.7;

    const QList<WindowsPane::Picture>* pictures_ = nullptr;
    QColor changed_;
    QList<QRect> places_;
    qreal scale_ = 1;
};

namespace {

const WindowLook* lookOf(const Moment* moment, const WindowLook& look)
{
    // A window is recognised across moments by its twin, not its name. Null means that there is no
    // moment or that the window isn't in it; the pointer is good while the moment is kept.
    if (!moment)
        return nullptr;
    for (const auto& other : moment->windows) {
        if (other->twin == look.twin)
            return other.get();
    }
    return nullptr;
}

// The controls whose look differs, by index.
QList<int> changedControls(const WindowLook& now, const WindowLook* before)
{
    QList<int> changed;
    // Without an earlier look nothing is reported, so a new window isn't marked control by
    // control. Otherwise both looks must come from the same twin, as lookOf() ensures, for equal
    // indexes to mean the same control.
    if (!before)
        return changed;
    for (std::size_t i = 0; i < now.controls.size() && i < before->controls.size(); ++i) {
        if (!(now.controls[i] == before->controls[i]))
            changed << int(i);
    }
    return changed;
}

QString withoutMnemonic(QString text)
{
    // Double ampersands are parked as a control character first, or the removal would take them
    // too: "&Rot && Blau" becomes "Rot & Blau".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// A control in words: "eingestellte Farbe weiß", "rotEd 255", "rotBar 128".
QString controlWords(const WindowLook& look, int control)
{
    const WindowTwin& twin = *look.twin;
    const ControlLook& seen = look.controls[std::size_t(control)];
    // Visibility comes first: a hidden control is told as hidden, whatever its value or text.
    if (!seen.visible)
        return twin.objectName(control) + QStringLiteral(" verborgen");
    switch (twin.kind(control)) {
    case WindowTwin::Kind::Shape:
        return twin.spokenName(control) + QLatin1Char(' ') + WindowsPane::colourWords(seen.fill);
    case WindowTwin::Kind::Bar:
        return twin.objectName(control) + QLatin1Char(' ') + QString::number(seen.value);
    case WindowTwin::Kind::Label:
    case WindowTwin::Kind::Edit:
        return twin.objectName(control) + QLatin1Char(' ') +
               (seen.text.isEmpty() ? QStringLiteral("leer") : withoutMnemonic(seen.text));
    case WindowTwin::Kind::Button:
    case WindowTwin::Kind::Group:
        return twin.objectName(control) + QLatin1Char(' ') + withoutMnemonic(seen.text);
    case WindowTwin::Kind::Panel:
    case WindowTwin::Kind::Other:
        break;
    }
    return twin.objectName(control);
}

// The window's colour as its first colour box shows it, which names the colour set.
int firstColourBox(const WindowLook& look)
{
    for (int i = 0; i < look.twin->count(); ++i) {
        if (look.twin->kind(i) == WindowTwin::Kind::Shape && look.twin->tellsColour(i))
            return i;
    }
    return -1;
}

QString modelWords(const ObjectLook& model, bool named)
{
    QStringList held;
    // The outer loop runs over the components, so their order is fixed however the fields are
    // ordered. With no matching value field the result is empty, and describe() leaves it out.
    for (const char* component : {"rot", "gruen", "blau"}) {
        for (const FieldLook& field : model.fields) {
            if (field.kind == FieldLook::Kind::Value && field.name == QLatin1String(component))
                held << QString::number(field.value);
        }
    }
    if (held.isEmpty())
        return {};
    return (named ? model.name : QStringLiteral("Modell")) + QStringLiteral(" hält ") +
           held.join(QStringLiteral(", "));
}

} // namespace

WindowsPane::WindowsPane(QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("fenster"));
    setAccessibleName(QStringLiteral("Fenster"));
    // Lets the contents follow the pane's width, which reaches the canvas as a resize and lays the
    // pictures out anew.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inside = new QWidget(this);
    auto* column = new QVBoxLayout(inside);
    heading_ = new QLabel(inside);
    heading_->setObjectName(QStringLiteral("fensterText"));
    heading_->setWordWrap(true);
    // Texts from the shown windows end up here, and plain text keeps a < in them from being read
    // as markup.
    heading_->setTextFormat(Qt::PlainText);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    canvas_ = new WindowsCanvas(inside);
    column->addWidget(heading_);
    column->addWidget(canvas_, 1);
    column->addStretch();
    setWidget(inside);
    setFocusPolicy(Qt::StrongFocus);
    // Comes last, as it needs heading_. The pane isn't visible yet, so this only sets the text and
    // marks the pictures stale for the first showEvent().
    showStep(nullptr);
}

QString WindowsPane::colourWords(QRgb colour)
{
    // The mask drops alpha, so opacity doesn't affect the match. 0xFF8000 has no name here and
    // reads "255, 128, 0".
    switch (colour & 0xFFFFFF) {
    case 0xFFFFFF:
        return QStringLiteral("weiß");
    case 0x000000:
        return QStringLiteral("schwarz");
    case 0xFF0000:
        return QStringLiteral("rot");
    case 0x00FF00:
        return QStringLiteral("grün");
    case 0x0000FF:
        return QStringLiteral("blau");
    case 0xFFFF00:
        return QStringLiteral("gelb");
    default:
        return QStringLiteral("%1, %2, %3").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
    }
}

QString WindowsPane::describe(const Step& step)
{
    const QString after = QStringLiteral("nach Schritt %1: ").arg(step.number);
    if (!step.after)
        return after + QStringLiteral("kein Bild, aufgezeichnet bevor der Ereignisweg offen war");
    QStringList said;
    const Moment& now = *step.after;
    const bool manyWindows = now.windows.size() > 1;
    for (const auto& look : now.windows) {
        const WindowLook* before = lookOf(step.before.get(), *look);
        QStringList parts;
        // Told only where there is a moment to compare with; without one, a missing earlier look
        // doesn't show that the window is new.
        if (step.before && !before)
            parts << QStringLiteral("neu geöffnet");
        QList<int> changed = changedControls(*look, before);
        // The colour box is told even when unchanged, and then first; one that did change is
        // already in the list and isn't repeated.
        const int box = firstColourBox(*look);
        if (box >= 0 && !changed.contains(box))
            changed.prepend(box);
        for (int control : changed)
            parts << controlWords(*look, control);
        if (parts.isEmpty())
            continue;
        said << (manyWindows ? look->name + QStringLiteral(": ") : QString()) +
                    parts.join(QStringLiteral(", "));
    }
    if (now.objects) {
        // Counted beforehand, because a model is called by its name only when there are several; a
        // single one reads "Modell hält 255, 128, 0".
        int models = 0;
        for (const ObjectLook& object : *now.objects)
            models += object.isModel ? 1 : 0;
        for (const ObjectLook& object : *now.objects) {
            if (!object.isModel)
                continue;
            const QString words = modelWords(object, models > 1);
            if (!words.isEmpty())
                said << words;
        }
    }
    if (said.isEmpty())
        said << QStringLiteral("kein Fenster offen");
    return after + said.join(QStringLiteral(", "));
}

void WindowsPane::showStep(const Step* step)
{
    // Keeps the moments and not the step, so the pane doesn't rely on the step pointer after this
    // call.
    after_ = step ? step->after : nullptr;
    before_ = step ? step->before : nullptr;
    changedColour_ = step ? partOutlineColour(step->part) : QColor();
    spoken_ = step ? describe(*step) : QStringLiteral("Kein Schritt gewählt.");
    heading_->setText(spoken_);
    // Set before the visibility check, since paintPictures() clears it. A hidden pane keeps the
    // mark until showEvent(), so steps chosen meanwhile cost no drawing.
    stale_ = true;
    if (isVisible())
        paintPictures();
}

void WindowsPane::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (stale_)
        paintPictures();
}

// Drawn only where the pane is in sight: a twin draws each window once per step chosen.
void WindowsPane::paintPictures()
{
    stale_ = false;
    // The canvas still points to this list, so its places are out of date until setPictures()
    // below. Without a moment the list stays empty and the canvas shows no pictures.
    pictures_.clear();
    if (after_) {
        for (const auto& look : after_->windows) {
            const WindowLook* before = lookOf(before_.get(), *look);
            Picture picture;
            picture.name = look->name;
            picture.title = look->title;
            picture.pixmap = look->twin->draw(*look);
            picture.isNew = before_ && !before;
            picture.look = look;
            // before can't be null inside this loop, as changedControls() then returns nothing. A
            // control hidden in both moments gets no frame, while one that has just appeared or
            // vanished does.
            for (int control : changedControls(*look, before)) {
                if (look->controls[std::size_t(control)].visible ||
                    before->controls[std::size_t(control)].visible)
                    picture.changed << look->twin->rectIn(*look, control);
            }
            pictures_ << picture;
        }
    }
    canvas_->setPictures(&pictures_, changedColour_);
}

} // namespace ereignisweg
