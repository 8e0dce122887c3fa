/*
 * Cuts a text into contiguous segments and answers queries from a list of their start offsets.
 * segmentStarts builds that list afresh from the text, segmentIn looks an offset up in it, and the
 * functions for the segment before or after step over the edge of the one found and look up again.
 * The textAt family passes the result to answer, which fills the two out parameters and cuts out
 * the text. Offsets count UTF-16 units, so a surrogate pair spans two.
 */
#include "textsegments.h"

#include <algorithm>
#include <vector>

namespace accessibility {

namespace {

enum class Sign { Word, Blank, Other };

char32_t codePointAt(const QString& text, int i, int* length)
{
    const QChar c = text.at(i);
    // A surrogate half without its partner counts as one unit; the size check keeps a high one at
    // the end from reading past the text.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *length = 1;
    return c.unicode();
}

Sign signOf(char32_t c)
{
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
    if (text.isEmpty())
        return starts;
    if (type != QAccessible::CharBoundary && type != QAccessible::WordBoundary)
        return {0}; // one line, one sentence, one paragraph
    Sign previous = Sign::Blank;
    for (int i = 0, length = 1; i < text.size(); i += length) {
        const char32_t c = codePointAt(text, i, &length);
        const Sign sign = signOf(c);
        // A blank opens no segment except at 0, so it stays with what precedes it, while each
        // Other sign opens its own: "ab, cd" starts at 0, 2 and 4.
        const bool starts_here = type == QAccessible::CharBoundary || i == 0 ||
                                 sign == Sign::Other ||
                                 (sign == Sign::Word && previous != Sign::Word);
        if (starts_here)
            starts.push_back(i);
        previous = sign;
    }
    return starts;
}

Segment segmentIn(const std::vector<int>& starts, int length, int offset,
                  QAccessible::TextBoundaryType type)
{
    if (starts.empty() || offset < 0 || offset > length)
        return {std::clamp(offset, 0, length), std::clamp(offset, 0, length)};
    if (offset == length && type == QAccessible::CharBoundary)
        return {length, length};
    // The last start at or before the offset wins: with starts 0 and 3 and length 5, offset 5 is
    // looked up as 4 and gives 3 to 5. The first start is 0, so std::prev never leaves the list.
    auto next = std::upper_bound(starts.begin(), starts.end(), std::min(offset, length - 1));
    const int start = *std::prev(next);
    return {start, next == starts.end() ? length : *next};
}

QString answer(const QString& text, Segment segment, int* startOffset, int* endOffset)
{
    *startOffset = segment.start;
    *endOffset = segment.end;
    return text.mid(segment.start, segment.end - segment.start);
}

} // namespace

Segment segmentAt(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    return segmentIn(segmentStarts(text, type), int(text.size()), offset, type);
}

Segment segmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    // Without this, an offset past the end would come back as the last segment instead of an empty
    // one.
    if (offset < 0 || offset > length)
        return segmentIn({}, length, offset, type);
    const auto starts = segmentStarts(text, type);
    // The caret at the end is after the last character, and in the last word or line.
    const Segment here = offset == length && type == QAccessible::CharBoundary
                             ? Segment{length, length}
                             : segmentIn(starts, length, offset, type);
    if (here.start == 0)
        return {0, 0};
    // Segments leave no gaps, so the unit before this start belongs to the previous one, even when
    // it is the low half of a surrogate pair.
    return segmentIn(starts, length, here.start - 1, type);
}

Segment segmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    const int length = int(text.size());
    const auto starts = segmentStarts(text, type);
    const Segment here = segmentIn(starts, length, offset, type);
    if (offset < 0 || offset > length || here.end >= length)
        return {length, length};
    return segmentIn(starts, length, here.end, type);
}

QString textBetween(const QString& text, int startOffset, int endOffset)
{
    const int length = int(text.size());
    if (endOffset < 0)
        endOffset = length;
    startOffset = std::clamp(startOffset, 0, length);
    // The start is clamped first because it is the lower bound here; an end before it gives an
    // empty text.
    endOffset = std::clamp(endOffset, startOffset, length);
    return text.mid(startOffset, endOffset - startOffset);
}

Segment runAt(int length, int offset)
{
    if (offset < 0 || offset > length)
        return {std::clamp(offset, 0, length), std::clamp(offset, 0, length)};
    return {0, length};
}

QString textAt(const QString& text, int offset, QAccessible::TextBoundaryType type,
               int* startOffset, int* endOffset)
{
    return answer(text, segmentAt(text, offset, type), startOffset, endOffset);
}

QString textBefore(const QString& text, int offset, QAccessible::TextBoundaryType type,
                   int* startOffset, int* endOffset)
{
    return answer(text, segmentBefore(text, offset, type), startOffset, endOffset);
}

QString textAfter(const QString& text, int offset, QAccessible::TextBoundaryType type,
                  int* startOffset, int* endOffset)
{
    return answer(text, segmentAfter(text, offset, type), startOffset, endOffset);
}

void oneRun(int length, int offset, int* startOffset, int* endOffset)
{
    const Segment run = runAt(length, offset);
    *startOffset = run.start;
    *endOffset = run.end;
}

} // namespace accessibility
