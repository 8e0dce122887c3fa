/*
 * Carries a number typed in the entry through value to the swatch, and on to the caption and the
 * bar only where the constructor's flags ask for it.
 */
#include "samplewindow.h"

SampleWindow::SampleWindow(bool viewSetsLabel, bool viewMovesBar)
    : viewSetsLabel_(viewSetsLabel), viewMovesBar_(viewMovesBar)
{
    setObjectName(QStringLiteral("sample"));
    entry = new toolkit::Edit(this);
    entry->setObjectName(QStringLiteral("entry"));
    // Only text so far: value stays 0 until takeEntry() reads this 7.
    entry->setText(QStringLiteral("7"));
    swatch = new toolkit::ColourShape(toolkit::ColourShape::Kind::Rectangle, this);
    swatch->setObjectName(QStringLiteral("swatch"));
    caption = new toolkit::Label(QString(), this);
    caption->setObjectName(QStringLiteral("caption"));
    bar = new toolkit::ScrollBar(this);
    bar->setObjectName(QStringLiteral("bar"));
}

void SampleWindow::takeEntry()
{
    // Text that is no whole number becomes 0 and is shown as such.
    value = entry->text().toInt();
    showValue();
}

void SampleWindow::showValue()
{
    swatch->setFill(value);
    if (viewSetsLabel_)
        caption->setCaption(QString::number(value));
    if (viewMovesBar_)
        bar->setValue(value);
}
