/*
 * Lets screen readers read and edit line edits, and read other controls as if they held a line of
 * text. Text queries fetch the current string from the widget and pass it to free functions, which
 * cut it into characters, words or one whole line and return a piece with its bounds. No text is
 * cached here, so an offset counts only for the text of that moment. Edits go through the line
 * edit itself and are dropped when it is read-only. A scroll bar reads as its name and value, and
 * also offers the value as a number.
 */
#include "accessibletext.h"

#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

// How a character takes part in word splitting: Word characters join up, a Blank stays with the
// segment before it, and every Other character starts a segment of its own.
enum class Sign { Word, Blank, Other };

// Sets length to the number of UTF-16 units read: 2 for a complete surrogate pair, otherwise 1. A
// lone surrogate is returned as it stands, so a caller stepping by length always moves on.
char32_t codePointAt(const QString& text, int i, int* length)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *length = 1;
    return c.unicode();
}

Sign signOf(char32_t c)
{
    // Combining marks count as part of a word, so a letter followed by a separate accent is not
    // split there.
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'_')
        return Sign::Word;
    if (QChar::isSpace(c))
        return Sign::Blank;
    return Sign::Other;
}

// Where each segment of the given kind starts, in order; the text's length ends the last.
std::vector<int> segmentStarts(const QString& text, QAccessible::TextBoundaryType type)
{
    std::vector<int> starts;
    // No starts at all for an empty text; segmentAt relies on this and then answers with an empty
    // segment.
    if (text.isEmpty())
        return starts;
    if (type != QAccessible::CharBoundary && type != QAccessible::WordBoundary)
        return {0}; // one line, one sentence, one paragraph
    // Starting as if after a blank lets a word at the very beginning count as new.
    Sign previous = Sign::Blank;
    for (int i = 0, length = 1; i < text.size(); i += length) {
        const char32_t c = codePointAt(text, i, &length);
        const Sign sign = signOf(c);
        // For words, "ab, cd" gives the starts 0, 2 and 4: the comma opens a segment, the blank
        // after it does not, and "c" opens the next. The first position always starts one, even on
        // a blank, so a text that is not empty has 0 as its first start.
        const bool starts_here = type == QAccessible::CharBoundary || i == 0 ||
                                 sign == Sign::Other ||
                                 (sign == Sign::Word && previous != Sign::Word);
        if (starts_here)
            starts.push_back(i);
        previous = sign;
    }
    return starts;
}

// A half-open range of UTF-16 offsets: end is the first offset after the segment, and start equal
// to end means it is empty.
struct Segment {
    int start = 0;
    int end = 0;
};

// The segment that holds the offset. The caret at the end of the text stands in the last word,
// line or sentence, but on no character.
Segment segmentAt(const std::vector<int>& starts, int length, int offset,
                  QAccessible::TextBoundaryType type)
{
    // An offset outside the text gives an empty segment at the nearer end, and so does any offset
    // when there are no starts.
    if (starts.empty() || offset < 0 || offset > length)
        return {std::clamp(offset, 0, length), std::clamp(offset, 0, length)};
    if (offset == length && type == QAccessible::CharBoundary)
        return {length, length};
    // Finds the first start beyond the offset; the one before it opens the segment. With starts 0,
    // 2, 4 and length 6, offset 3 finds 4 and yields 2 to 4. Since the first start is 0, there is
    // always one before. Capping at length - 1 puts a caret at the end into the last segment.
    auto next = std::upper_bound(starts.begin(), starts.end(), std::min(offset, length - 1));
    const int start = *std::prev(next);
    return {start, next == starts.end() ? length : *next};
}

// Writes both offsets even for an empty segment, so callers never read stale values; both pointers
// must be valid.
QString answer(const QString& text, Segment segment, int* startOffset, int* endOffset)
{
    *startOffset = segment.start;
    *endOffset = segment.end;
    return text.mid(segment.start, segment.end - segment.start);
}

QString segmentAround(const QString& text, int offset, QAccessible::TextBoundaryType type,
                      int* startOffset, int* endOffset)
{
    const int length = int(text.size());
    return answer(text, segmentAt(segmentStarts(text, type), length, offset, type), startOffset,
                  endOffset);
}

QString segmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType type,
                      int* startOffset, int* endOffset)
{
    const int length = int(text.size());
    // An empty list of starts makes segmentAt return the empty segment at the nearer end.
    if (offset < 0 || offset > length)
        return answer(text, segmentAt({}, length, offset, type), startOffset, endOffset);
    const auto starts = segmentStarts(text, type);
    // The caret at the end is after the last character, and in the last word or line.
    const Segment here = offset == length && type == QAccessible::CharBoundary
                             ? Segment{length, length}
                             : segmentAt(starts, length, offset, type);
    // The first segment has nothing before it, so the answer is empty at offset 0.
    if (here.start == 0)
        return answer(text, {0, 0}, startOffset, endOffset);
    // The unit just before this segment belongs to the preceding one. In "ab, cd", offset 4 lies
    // in the word from 4 to 6; looking up 3 gives 2 to 4, the comma and its blank.
    return answer(text, segmentAt(starts, length, here.start - 1, type), startOffset, endOffset);
}

QString segmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType type,
                     int* startOffset, int* endOffset)
{
    const int length = int(text.size());
    const auto starts = segmentStarts(text, type);
    const Segment here = segmentAt(starts, length, offset, type);
    // Nothing follows the last segment, and an offset out of range is treated alike: the answer is
    // empty at the end of the text.
    if (offset < 0 || offset > length || here.end >= length)
        return answer(text, {length, length}, startOffset, endOffset);
    // A segment's end is also the start of the next one, so looking it up gives the following
    // segment.
    return answer(text, segmentAt(starts, length, here.end, type), startOffset, endOffset);
}

// Clamps rather than rejects: an end before the start becomes the start and yields an empty
// string.
QString textBetween(const QString& text, int startOffset, int endOffset)
{
    const int length = int(text.size());
    if (endOffset < 0) // to the end, as screen readers ask
        endOffset = length;
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    return text.mid(startOffset, endOffset - startOffset);
}

// A text of one look throughout: a single run with no attributes, over the whole text. Screen
// readers speak a text run by run, up to the end of the last one.
void oneRun(int length, int offset, int* startOffset, int* endOffset)
{
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = std::clamp(offset, 0, length);
    } else {
        *startOffset = 0;
        *endOffset = length;
    }
}

} // namespace

AccessibleLineEdit::AccessibleLineEdit(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

QLineEdit* AccessibleLineEdit::lineEdit() const { return static_cast<QLineEdit*>(widget()); }

// What the edit shows: a password edit reads as its mask.
QString AccessibleLineEdit::shownText() const { return lineEdit()->displayText(); }

// The cast to the exact interface comes before the conversion to void*, because each base class
// has its own address within the object and the caller turns the pointer straight back into that
// interface.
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
    // QLineEdit accepts setText from code even when it is read-only, so the check has to be made
    // here.
    if (!lineEdit()->isReadOnly())
        lineEdit()->setText(text);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (lineEdit()->isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (lineEdit()->echoMode() != QLineEdit::Normal)
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has one selection at most, with index 0; any other index leaves the empty range
    // set above.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = *startOffset + int(lineEdit()->selectedText().size());
}

int AccessibleLineEdit::selectionCount() const { return lineEdit()->hasSelectedText() ? 1 : 0; }

// With only one selection possible, adding one replaces the present one.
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
    // QLineEdit takes a start and a length, and the length may be negative: from 5 to 2 it is -3,
    // which selects the same characters with the caret at 2.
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
    if (offset == -2)
        offset = cursorPosition();
    return segmentAround(shownText(), offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return segmentBefore(shownText(), offset, boundaryType, startOffset, endOffset);
}

QString AccessibleLineEdit::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
    return segmentAfter(shownText(), offset, boundaryType, startOffset, endOffset);
}

int AccessibleLineEdit::characterCount() const { return int(shownText().size()); }

// The edit draws its text in one row from the left of its contents; the caret's rectangle,
// which Qt gives for input methods, tells how far the text is scrolled.
QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QString shown = shownText();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QLineEdit* edit = lineEdit();
    const QFontMetrics metrics = edit->fontMetrics();
    const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Where the text's first character would be drawn, in the edit's coordinates. With the caret
    // at x 40 and 50 pixels of text before it, that is -10: ten pixels are scrolled out on the
    // left.
    const int scrolled =
        caret.left() - metrics.horizontalAdvance(shown.left(edit->cursorPosition()));
    const int left = scrolled + metrics.horizontalAdvance(shown.left(offset));
    const int width = metrics.horizontalAdvance(shown.mid(offset, 1));
    // At least one pixel wide, so that a character without width of its own, such as a combining
    // mark, still has a rectangle.
    const QRect local(left, caret.top(), std::max(width, 1), caret.height());
    return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    const int length = characterCount();
    // Both the point and the rectangles are in screen coordinates. The first match wins, and -1
    // means that no character lies there.
    for (int i = 0; i < length; ++i) {
        if (characterRect(i).contains(point))
            return i;
    }
    return -1;
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    // A line edit scrolls to keep its caret visible, so showing a place means moving the caret
    // there; the end of the range plays no part.
    setCursorPosition(startIndex);
}

QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    if (offset == -2)
        offset = cursorPosition();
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
    if (lineEdit()->isReadOnly())
        return;
    const int length = int(lineEdit()->text().size());
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, startOffset, length);
    // The selection marks what insert() will replace, so an empty text deletes the range.
    lineEdit()->setSelection(startOffset, endOffset - startOffset);
    // An empty range selects nothing, and insert() then works at the caret, which must therefore
    // be put in place first.
    if (startOffset == endOffset)
        lineEdit()->setCursorPosition(startOffset);
    lineEdit()->insert(text);
}

AccessibleReading::AccessibleReading(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

void* AccessibleReading::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The name followed by the value or, failing that, the description. The lookup of the value is
// virtual, so a scroll bar named "rot" at 128 reads as "rot 128". Every offset in this class
// counts in this joined string, which changes whenever one of its parts does.
QString AccessibleReading::spoken() const
{
    QString stated = text(QAccessible::Value);
    if (stated.isEmpty())
        stated = text(QAccessible::Description);
    const QString name = text(QAccessible::Name);
    return stated.isEmpty() ? name : name + QLatin1Char(' ') + stated;
}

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
    return segmentAround(spoken(), offset, boundaryType, startOffset, endOffset);
}

QString AccessibleReading::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return segmentBefore(spoken(), offset, boundaryType, startOffset, endOffset);
}

QString AccessibleReading::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    return segmentAfter(spoken(), offset, boundaryType, startOffset, endOffset);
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
    // Both edges are computed from the full width, so neighbours meet without gaps and the last
    // character ends at the control's edge. With a width of 100 and 8 characters, offset 1 runs
    // from 12 to 25.
    const int left = area.left() + area.width() * offset / length;
    const int right = area.left() + area.width() * (offset + 1) / length;
    return QRect(left, area.top(), std::max(right - left, 1), area.height());
}

int AccessibleReading::offsetAtPoint(const QPoint& point) const
{
    const QRect area = rect();
    // The width check also guards the division below.
    if (!area.contains(point) || area.width() <= 0)
        return -1;
    // Scales the distance from the left edge to the text: 50 pixels into a width of 100 with 8
    // characters gives offset 4.
    return (point.x() - area.left()) * characterCount() / area.width();
}

QString AccessibleReading::attributes(int offset, int* startOffset, int* endOffset) const
{
    oneRun(characterCount(), offset, startOffset, endOffset);
    return QString();
}

AccessibleScrollBar::AccessibleScrollBar(QScrollBar* bar)
    : AccessibleReading(bar, QAccessible::ScrollBar)
{
}

QScrollBar* AccessibleScrollBar::bar() const { return static_cast<QScrollBar*>(widget()); }

void* AccessibleScrollBar::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    // Falls back to the reading class, not directly to QAccessibleWidget, so that the bar keeps
    // its text interface as well.
    return AccessibleReading::interface_cast(type);
}

QString AccessibleScrollBar::text(QAccessible::Text type) const
{
    // This is also the value that spoken() picks up, so the text read out follows the bar's
    // position.
    if (type == QAccessible::Value)
        return QString::number(bar()->value());
    return AccessibleReading::text(type);
}

QVariant AccessibleScrollBar::currentValue() const { return bar()->value(); }

void AccessibleScrollBar::setCurrentValue(const QVariant& value)
{
    // The slider limits the number to its own range: 300 on a bar from 0 to 255 becomes 255. A
    // variant that holds no number converts to 0.
    static_cast<QAbstractSlider*>(bar())->setValue(value.toInt());
}

QVariant AccessibleScrollBar::maximumValue() const { return bar()->maximum(); }
QVariant AccessibleScrollBar::minimumValue() const { return bar()->minimum(); }
// The step is that of a single arrow press, not a page.
QVariant AccessibleScrollBar::minimumStepSize() const { return bar()->singleStep(); }

} // namespace toolkit
