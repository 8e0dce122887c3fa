#include "outline.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <cstring>
#include <initializer_list>

namespace ereignisweg {

namespace {

bool is(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// What each window's Anzeigen sets, by its class and, where two stages share a class name, by a
// control that only one of them has. The first entry that fits wins.
struct ViewEntry {
    const char* windowClass;
    const char* onlyWith; // a control the window must have, or nullptr
    std::initializer_list<const char*> controls;
};

const ViewEntry viewEntries[] = {
    {"TFarbForm", nullptr, {"FarbBox", "KFarbBox", "HTMLLB"}},
    {"TFarbForm2",
     nullptr,
     {"rotShape", "gruenShape", "blauShape", "rotLbl", "gruenLbl", "blauLbl"}},
    {"TfarbForm",
     "uebergebBtn",
     {"FarbBox", "KompFarbBox", "rotEd", "gruenEd", "blauEd", "rotBar", "gruenBar", "blauBar"}},
    {"TfarbForm", nullptr, {"FarbBox", "KompFarbBox"}},
    {"TAddForm",
     "ScrollBar1",
     {"rotShape", "gruenShape", "blauShape", "rotLbl", "gruenLbl", "blauLbl"}},
    {"TAddForm",
     nullptr,
     {"rotShape", "gruenShape", "blauShape", "rotLbl", "gruenLbl", "blauLbl", "rotBar", "gruenBar",
      "blauBar"}},
};

QWidget* child(QWidget* window, const char* name)
{
    return window->findChild<QWidget*>(QString::fromLatin1(name));
}

QList<QWidget*> existing(QWidget* window, std::initializer_list<const char*> names)
{
    QList<QWidget*> found;
    for (const char* name : names) {
        if (QWidget* w = child(window, name))
            found << w;
    }
    return found;
}

QList<QWidget*> viewControls(QWidget* window, const char* windowClass)
{
    for (const ViewEntry& entry : viewEntries) {
        if (is(entry.windowClass, windowClass) &&
            (!entry.onlyWith || child(window, entry.onlyWith)))
            return existing(window, entry.controls);
    }
    return {};
}

} // namespace

QList<QWidget*> controlsOf(const Step& step)
{
    QWidget* window = step.window;
    if (!window || step.part == Part::Modell)
        return {};
    if (step.part == Part::Ansicht)
        return viewControls(window, step.windowClass);
    if (is(step.name, "okBtnClick"))
        return existing(window, {"rotEd", "gruenEd", "blauEd"});
    if (is(step.name, "BarScroll") || is(step.name, "rotBarChange") ||
        is(step.name, "ScrollBar1Change")) {
        // The bar the user moved had the keyboard; without it (a screen reader's value, say),
        // the three bars that the handler reads.
        if (qobject_cast<QScrollBar*>(step.focus.data()))
            return {step.focus.data()};
        const QList<QWidget*> bars = existing(window, {"rotBar", "gruenBar", "blauBar"});
        return bars.isEmpty() ? existing(window, {"ScrollBar1", "ScrollBar2", "ScrollBar3"}) : bars;
    }
    // A button's click handler: the button, e.g. uebergebBtn for uebergebBtnClick.
    const QByteArray name(step.name);
    if (name.endsWith("BtnClick"))
        return existing(window, {name.chopped(5).constData()});
    return {};
}

Outline::Outline(QWidget* window, const QList<QWidget*>& controls, const QColor& colour)
    : QWidget(window), colour_(colour)
{
    setObjectName(QStringLiteral("ereigniswegOutline"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    for (QWidget* control : controls)
        controls_ << control;
    setGeometry(window->rect());
    window->installEventFilter(this);
    raise();
    show();
}

bool Outline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

// A frame 3 pixels wide around each control, with a white line between, so that it shows on
// any colour, the control's own included; the control itself stays as it is.
void Outline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen frame(colour_, 3);
    frame.setJoinStyle(Qt::MiterJoin);
    QPen line(Qt::white, 1);
    line.setJoinStyle(Qt::MiterJoin);
    painter.setBrush(Qt::NoBrush);
    for (const QPointer<QWidget>& control : controls_) {
        if (!control || !control->isVisible())
            continue;
        const QRectF rect(control->mapTo(parentWidget(), QPoint(0, 0)), control->size());
        painter.setPen(line);
        painter.drawRect(rect.adjusted(-0.5, -0.5, 0.5, 0.5));
        painter.setPen(frame);
        painter.drawRect(rect.adjusted(-2.5, -2.5, 2.5, 2.5));
    }
}

} // namespace ereignisweg
