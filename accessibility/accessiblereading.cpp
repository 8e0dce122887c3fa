/*
 * Lets a screen reader walk through a control's name and value as though they were text on the
 * screen. Every text query starts from spoken(), put together anew for each call, so an offset
 * from an earlier call may no longer fit once the value has changed. A subclass alters what is
 * read by overriding text() or spoken(); the offsets and rectangles follow from that.
 */
#include "accessiblereading.h"

#include "modality.h"
#include "textsegments.h"

#include <algorithm>

namespace accessibility {

AccessibleReading::AccessibleReading(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

void AccessibleReading::doAction(const QString& actionName)
{
    if (!blockedByModalBox(widget()))
        QAccessibleWidget::doAction(actionName);
}

void* AccessibleReading::interface_cast(QAccessible::InterfaceType type)
{
    // Without this answer Qt would take the control for one without text, and none of the text
    // methods would be called.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleReading::spoken() const
{
    // The call is virtual, so the number from AccessibleScrollBar::text() arrives here.
    QString stated = text(QAccessible::Value);
    if (stated.isEmpty())
        stated = text(QAccessible::Description);
    const QString name = text(QAccessible::Name);
    return stated.isEmpty() ? name : name + QLatin1Char(' ') + stated;
}

// There is never a selection, but the caller's variables must still be set.
void AccessibleReading::selection(int, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString AccessibleReading::text(int startOffset, int endOffset) const
{
    return textBetween(spoken(), startOffset, endOffset);
}

QString AccessibleReading::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const
{
    return textAt(spoken(), offset, boundaryType, startOffset, endOffset);
}

QString AccessibleReading::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return textBefore(spoken(), offset, boundaryType, startOffset, endOffset);
}

QString AccessibleReading::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    return textAfter(spoken(), offset, boundaryType, startOffset, endOffset);
}

int AccessibleReading::characterCount() const { return int(spoken().size()); }

// The text is nowhere drawn; its characters share the control's width, so that a reader finds
// the text where the control is.
QRect AccessibleReading::characterRect(int offset) const
{
    const int length = characterCount();
    if (offset < 0 || offset >= length)
        return {};
    const QRect area = rect();
    // Multiplying before dividing spreads the rounding, so neighbours meet without gaps. For 7
    // characters on 100 pixels, the first takes 0 to 14, the second 14 to 28 and the last ends at
    // 100.
    const int left = area.left() + area.width() * offset / length;
    const int right = area.left() + area.width() * (offset + 1) / length;
    // With more characters than pixels some shares are empty; they are widened to one pixel.
    return QRect(left, area.top(), std::max(right - left, 1), area.height());
}

int AccessibleReading::offsetAtPoint(const QPoint& point) const
{
    const QRect area = rect();
    if (!area.contains(point) || area.width() <= 0)
        return -1;
    // The reverse of characterRect(): with 7 characters on 100 pixels, pixel 50 gives 3 and the
    // last pixel, 99, gives 6.
    return (point.x() - area.left()) * characterCount() / area.width();
}

QString AccessibleReading::attributes(int offset, int* startOffset, int* endOffset) const
{
    oneRun(characterCount(), offset, startOffset, endOffset);
    return QString();
}

} // namespace accessibility
