#pragma once

#include "accessiblereading.h"

class QScrollBar;

namespace accessibility {

// One of our scroll bars, read with its value as text; a value set through its value interface
// is the user's, as through Qt's own, and is refused while a modal box blocks the bar's window.
class AccessibleScrollBar : public AccessibleReading, public QAccessibleValueInterface {
public:
    explicit AccessibleScrollBar(QScrollBar* bar);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;
    using AccessibleReading::text;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QScrollBar* bar() const;
};

} // namespace accessibility
