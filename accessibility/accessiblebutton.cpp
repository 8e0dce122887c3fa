/*
 * Answers a screen reader's questions about a push button and carries out what it asks for. Name
 * and accelerator are both taken from the caption, and whatever stays empty is left to
 * QAccessibleWidget. Listing the actions, doing them and telling their keys all go by
 * pressAction(), so the three methods must keep to the same name.
 */
#include "accessiblebutton.h"

#include "accessiblenames.h"
#include "modality.h"

#include <QPushButton>

namespace accessibility {

namespace {

// The accelerator as Qt's own buttons tell it: the modifier's name and the marked letter as it
// stands in the caption ("&beenden" is "Alt+b").
QString hotKey(const QString& caption)
{
    // Stopping one short of the end keeps caption[i + 1] valid and passes over a lone '&' at the
    // end.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            continue;
        // A doubled '&' is a drawn ampersand and marks nothing, so both are skipped: "A && &B"
        // gives the letter B.
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return QKeySequence(Qt::ALT).toString(QKeySequence::NativeText) + caption[i + 1];
    }
    return {};
}

} // namespace

AccessibleButton::AccessibleButton(QPushButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
    // Objects connected to this signal are reported as controlled by the button.
    addControllingSignal(QStringLiteral("clicked()"));
}

QPushButton* AccessibleButton::button() const { return static_cast<QPushButton*>(widget()); }

QString AccessibleButton::text(QAccessible::Text type) const
{
    QString text;
    if (type == QAccessible::Name) {
        text = widget()->accessibleName();
        if (text.isEmpty())
            text = toolkit::withoutMnemonic(button()->text());
    } else if (type == QAccessible::Accelerator) {
        // A default button tells Enter even when its caption marks a letter.
        if (button()->isDefault())
            text = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
        else
            text = hotKey(button()->text());
    }
    return text.isEmpty() ? QAccessibleWidget::text(type) : text;
}

QAccessible::State AccessibleButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (button()->isDown())
        state.pressed = true;
    if (button()->isDefault())
        state.defaultButton = true;
    return state;
}

QStringList AccessibleButton::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void AccessibleButton::doAction(const QString& actionName)
{
    // Checked again here, as the button may have been disabled since its actions were listed; the
    // modal check covers the inherited actions too.
    if (!widget()->isEnabled() || blockedByModalBox(widget()))
        return;
    // animateClick() returns before the button is let go, so the slots of clicked() do not run
    // inside the screen reader's call.
    if (actionName == pressAction())
        button()->animateClick();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleButton::keyBindingsForAction(const QString& actionName) const
{
    if (actionName == pressAction())
        return {button()->shortcut().toString()};
    return {};
}

} // namespace accessibility
