#pragma once

#include <QAccessibleWidget>

namespace accessibility {

// A control that a screen reader's flat review reads by its text, where it would otherwise give
// only a role and a name (a colour display) or a role and a percentage (a bar): the text is the
// control's name and what it states, "rot 253", "eingestellte Farbe rot 255, grün 128, blau 0
// (#FF8000)", read-only and drawn nowhere.
class AccessibleReading : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    AccessibleReading(QWidget* widget, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    void doAction(const QString& actionName) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    using QAccessibleWidget::text;

protected:
    // The name, then the value where there is one, else the description.
    virtual QString spoken() const;
};

} // namespace accessibility
