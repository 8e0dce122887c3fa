/*
 * Gives a screen reader the text, caret, selection and editing of a QLineEdit. Text queries take
 * the displayed text afresh each time and leave the cutting into characters, words or lines to the
 * helpers of textsegments.h. Deleting and inserting are special cases of replaceText(), which
 * alone decides whether such an edit is allowed. Nothing is stored here, so every answer fits the
 * edit as it is at that moment.
 */
#include "accessiblelineedit.h"

#include "modality.h"
#include "textsegments.h"

#include <QLineEdit>

#include <algorithm>

namespace accessibility {

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

QLineEdit* AccessibleLineEdit::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

// What the edit shows: a password edit reads as its mask.
QString AccessibleLineEdit::shownText() const { return lineEdit()->displayText(); }

// Qt reaches the text interfaces only through this call. The casts are needed because each base
// class lies at its own address within the object, and the caller takes the bare pointer for the
// interface it asked for.
void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString AccessibleLineEdit::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return shownText();
    return QAccessibleWidget::text(type);
}

void AccessibleLineEdit::setText(QAccessible::Text type, const QString& text)
{
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // A new value replaces the whole text, clears the undo history and puts the caret at the end;
    // replaceText() is the way to change a part.
    if (!lineEdit()->isReadOnly() && !blockedByModalBox(widget()))
        lineEdit()->setText(text);
}

void AccessibleLineEdit::doAction(const QString& actionName)
{
    if (!blockedByModalBox(widget()))
        QAccessibleWidget::doAction(actionName);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (lineEdit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    // NoEcho and PasswordEchoOnEdit count as password edits too, not just the mode named Password.
    if (lineEdit()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // The offsets are already 0 here, so a wrong index or a missing selection reads as an empty
    // range. With "cd" selected in "abcdef" the result is 2 and 4, the end lying after the last
    // selected character.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + int(lineEdit()->selectedText().size());
}

int AccessibleLineEdit::selectionCount() const { return lineEdit()->hasSelectedText() ? 1 : 0; }

// A QLineEdit holds one selection at most, so adding one replaces the one there.
void AccessibleLineEdit::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int length = characterCount();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    // QLineEdit wants a start and a length, not two offsets. In a text of 6 characters, 4 and 99
    // become start 4, length 2; 5 and 2 become start 5, length -3, which selects backwards and
    // leaves the caret at 2.
    lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const { return lineEdit()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(std::clamp(position, 0, characterCount()));
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    return textBetween(shownText(), startOffset, endOffset);
}

// Offset -2 stands for the caret, as in Qt's own text interfaces.
QString AccessibleLineEdit::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    // The caret may stand after the last character, so the helper must also cope with an offset
    // equal to the length.
    if (offset == -2)
        offset = cursorPosition();
    return textAt(shownText(), offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return textBefore(shownText(), offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return textAfter(shownText(), offset, boundaryType, startOffset, endOffset);
}

// Counts UTF-16 units, as the caret position does; a character outside the basic plane counts as
// two.
int AccessibleLineEdit::characterCount() const { return int(shownText().size()); }

// The edit draws its text in one row from the left of its contents; the caret's rectangle,
// which Qt gives for input methods, tells how far the text is scrolled.
QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QString shown = shownText();
    // The place after the last character is a valid caret position but has no rectangle.
    if (offset < 0 || offset >= shown.size())
        return {};
    const QLineEdit* edit = lineEdit();
    const QFontMetrics metrics = edit->fontMetrics();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Where the text begins in the edit's coordinates, negative once it is scrolled. A caret at 40
    // with 100 pixels of text before it gives -60, so a character with 70 pixels before it starts
    // at 10.
    const int scrolled =
        caret.left() - metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
    const int left = scrolled + metrics.horizontalAdvance(shown.left(offset));
    const int width = metrics.horizontalAdvance(shown.mid(offset, 1));
    // A character without a width of its own, such as a combining mark, still gets one pixel, as
    // an empty rectangle could never contain a point.
    const QRect local(left, caret.top(), std::max(width, 1), caret.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    const int length = characterCount();
    // Searches the rectangles of characterRect(), so that both methods agree; the point is in
    // screen coordinates like them. An empty text or a point beside the characters gives -1.
    for (int i = 0; i < length; ++i) {
        if (characterRect(i).contains(point))
            return i;
    }
    return -1;
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    // The edit scrolls to keep its caret in view, so moving the caret there brings the start of
    // the passage into sight.
    setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    // The empty string says that there are no attributes to tell; the range set here is the real
    // answer.
    oneRun(characterCount(), offset, startOffset, endOffset);
    return QString();
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void AccessibleLineEdit::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

// Through the edit's own editing, so that its validator, undo and signals take part as for typing.
void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (lineEdit()->isReadOnly() || blockedByModalBox(widget()))
        return;
    // Measured on the real text, not the displayed one: with NoEcho nothing is displayed, and
    // every offset would shrink to 0.
    const int length = int(lineEdit()->text().size());
    startOffset = std::clamp(startOffset, 0, length);
    // The end is never before the start, so a reversed range such as 5 and 2 becomes an insertion
    // at 5.
    endOffset = std::clamp(endOffset, startOffset, length);
    lineEdit()->setSelection(startOffset, endOffset - startOffset);
    // An empty range selects nothing, and insert() writes at the caret, so the caret has to be put
    // there first.
    if (startOffset == endOffset)
        lineEdit()->setCursorPosition(startOffset);
    // insert() first removes the selected text: replacing 2 to 4 of "abcdef" by "X" leaves
    // "abXef".
    lineEdit()->insert(text);
}

} // namespace accessibility
