/*
 * Adds a numeric value to the text reading of a scroll bar. The bar's value goes out both as a
 * number and as the Value text, from which AccessibleReading builds what is spoken.
 */
#include "accessiblescrollbar.h"

#include "modality.h"

#include <QScrollBar>

namespace accessibility {

AccessibleScrollBar::AccessibleScrollBar(QScrollBar* bar)
    : AccessibleReading(bar, QAccessible::ScrollBar)
{
}

QScrollBar* AccessibleScrollBar::bar() const { return static_cast<QScrollBar*>(widget()); }

void* AccessibleScrollBar::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    // Must go on to AccessibleReading, not straight to QAccessibleWidget, or the bar would lose
    // its text interface.
    return AccessibleReading::interface_cast(type);
}

QString AccessibleScrollBar::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return QString::number(bar()->value());
    return AccessibleReading::text(type);
}

QVariant AccessibleScrollBar::currentValue() const { return bar()->value(); }

void AccessibleScrollBar::setCurrentValue(const QVariant& value)
{
    // setValue() brings a number beyond the bar's range to the nearer end.
    if (!blockedByModalBox(bar()))
        static_cast<QAbstractSlider*>(bar())->setValue(value.toInt());
}

QVariant AccessibleScrollBar::maximumValue() const { return bar()->maximum(); }
QVariant AccessibleScrollBar::minimumValue() const { return bar()->minimum(); }
QVariant AccessibleScrollBar::minimumStepSize() const { return bar()->singleStep(); }

} // namespace accessibility
