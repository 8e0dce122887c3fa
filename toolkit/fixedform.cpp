#include "fixedform.h"

#include "accessible.h"

#include <QEvent>
#include <QFontDatabase>
#include <QWindow>

namespace toolkit {

namespace {

// The first face of the list that is installed, alone; the whole list when none is. Qt would
// run a fontconfig fallback search for each missing face before it, and one more to prepare
// the faces after it as glyph fallbacks, which the windows' texts never need.
QStringList firstInstalled(const QStringList& families)
{
    const QStringList available = QFontDatabase::families();
    for (const QString& family : families) {
        if (available.contains(family, Qt::CaseInsensitive))
            return {family};
    }
    return families;
}

QFont pixelFont(const QStringList& families, QFont::StyleHint hint, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QStringList sansFaces() { return {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"}; }

QStringList serifFaces() { return {"Times New Roman", "Liberation Serif", "DejaVu Serif"}; }

// Which face is installed is decided once, when the first window asks (the application exists
// by then).
QFont sansFont(int pixelSize)
{
    static const QStringList families = firstInstalled(sansFaces());
    return pixelFont(families, QFont::SansSerif, pixelSize, false);
}

QFont serifFont(int pixelSize, bool bold)
{
    static const QStringList families = firstInstalled(serifFaces());
    return pixelFont(families, QFont::Serif, pixelSize, bold);
}

void setTabChain(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

FixedForm::FixedForm(const QString& name, const QString& title, const QRect& outer) : outer_(outer)
{
    installAccessibleInterfaces();
    setObjectName(name);
    setWindowTitle(title);
    setFont(sansFont(10));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    // move() places the frame; the client gets the outer size until the frame is known.
    move(outer.topLeft());
    resize(outer.size());
}

void FixedForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!frameFitted_ && windowHandle())
        windowHandle()->installEventFilter(this);
}

bool FixedForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed())
        fitFrame();
    return QWidget::eventFilter(watched, event);
}

// The window manager's frame is only known once the window is on screen; shrink the client so
// that frame and client together take the designed outer size.
void FixedForm::fitFrame()
{
    frameFitted_ = true;
    windowHandle()->removeEventFilter(this);
    const QMargins frame = windowHandle()->frameMargins();
    if (!frame.isNull())
        resize(outer_.size().shrunkBy(frame));
}

} // namespace toolkit
