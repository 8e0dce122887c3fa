#pragma once

#include <QAccessible>
#include <QString>

// The characters, words and lines of a one-line text, as screen readers ask for them: answered
// from the text alone, at once, for any offset.
namespace accessibility {

// The part of a text that a query answers with, from start up to end.
struct Segment {
    int start = 0;
    int end = 0;

    friend bool operator==(const Segment&, const Segment&) = default;
};

// The segment that holds the offset. The caret at the end of the text stands in the last word,
// line or sentence, but on no character; an offset outside the text holds an empty segment at
// the nearest end.
Segment segmentAt(const QString& text, int offset, QAccessible::TextBoundaryType type);
// The segment before the one that holds the offset; empty at 0 when there is none.
Segment segmentBefore(const QString& text, int offset, QAccessible::TextBoundaryType type);
// The segment after the one that holds the offset; empty at the end when there is none.
Segment segmentAfter(const QString& text, int offset, QAccessible::TextBoundaryType type);

// The text from startOffset to endOffset, clamped to the text; an endOffset of -1 is the end,
// as screen readers ask.
QString textBetween(const QString& text, int startOffset, int endOffset);

// The run of one look that holds the offset: a text of one look throughout is a single run over
// the whole text. Screen readers speak a text run by run, up to the end of the last one.
Segment runAt(int length, int offset);

// The same answers with the segment given out as the text interfaces give it.
QString textAt(const QString& text, int offset, QAccessible::TextBoundaryType type,
               int* startOffset, int* endOffset);
QString textBefore(const QString& text, int offset, QAccessible::TextBoundaryType type,
                   int* startOffset, int* endOffset);
QString textAfter(const QString& text, int offset, QAccessible::TextBoundaryType type,
                  int* startOffset, int* endOffset);
void oneRun(int length, int offset, int* startOffset, int* endOffset);

} // namespace accessibility
