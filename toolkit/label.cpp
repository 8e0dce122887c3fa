#include "label.h"

#include "accessiblenames.h"
#include "probe.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QVariant>

namespace toolkit {

Label::Label(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    updateAccessibleText();
}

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

void Label::setCaption(const QString& caption, std::source_location where)
{
    if (watch::listening())
        watch::touch(watch::Touch::Set, this, caption, where);
    if (caption == text())
        return;
    setText(caption);
    if (autoSize_)
        adjustSize();
    updateAccessibleText();
}

// A label sized to its text follows its font, as at a presentation scale.
void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && autoSize_)
        adjustSize();
}

void Label::setValueName(const QString& name)
{
    valueName_ = name;
    updateAccessibleText();
}

// Qt names a label by its text, "&" and all unless the label has a buddy; an empty name leaves
// the naming to Qt, which then follows the text by itself. Screen readers speak a label by its
// name alone, so a label that shows a value carries the value in its name.
void Label::updateAccessibleText()
{
    if (!valueName_.isEmpty()) {
        updateAccessibleName(this, valueName_ + QLatin1Char(' ') + text());
        updateAccessibleDescription(this, text());
    } else {
        updateAccessibleName(this, text().contains(QLatin1Char('&')) ? withoutMnemonic(text())
                                                                     : QString());
    }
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
