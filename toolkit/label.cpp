#include "label.h"

#include <QPainter>
#include <QStyle>

namespace toolkit {

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void Label::setBackground(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
    setAutoFillBackground(true);
}

void Label::setTextColour(const QColor& colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void Label::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    if (autoSize_)
        adjustSize();
}

void Label::setCaption(const QString& caption)
{
    if (caption == text())
        return;
    setText(caption);
    if (autoSize_)
        adjustSize();
}

void Label::paintEvent(QPaintEvent* event)
{
    // A plain QLabel draws "&" literally when it has no buddy; draw the mnemonic ourselves so the
    // letter is underlined either way.
    if (!text().contains(QLatin1Char('&'))) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextShowMnemonic,
                          palette(), isEnabled(), text(), foregroundRole());
}

} // namespace toolkit
