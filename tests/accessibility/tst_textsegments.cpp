/*
 * Checks the functions that cut a text into characters, words and lines by calling them directly
 * with strings and offsets. The tests for segments and runs compare start and end offsets, with
 * the end excluded; the one for textBetween compares the text cut out. Their tables lean towards
 * the edges: the end of the text, offsets outside it, empty text and characters of two code units.
 */
#include "textsegments.h"

#include <QTest>

using accessibility::Segment;

namespace {

enum class Query { At, Before, After };

// Turns the query of a row into the matching call. After leaves the switch and is answered by the
// last return, so every path returns a value and no default label hides a missing case.
Segment ask(Query query, const QString& text, int offset, QAccessible::TextBoundaryType type)
{
    switch (query) {
    case Query::At:
        return accessibility::segmentAt(text, offset, type);
    case Query::Before:
        return accessibility::segmentBefore(text, offset, type);
    case Query::After:
        break;
    }
    return accessibility::segmentAfter(text, offset, type);
}

} // namespace

Q_DECLARE_METATYPE(Query)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

// The segmentation on its own, without a widget: where each answer starts and ends.
class tst_TextSegments : public QObject {
    Q_OBJECT
private slots:
    // QTest ties each table to its test by the _data suffix, so both names have to change
    // together.
    void bounds_data();
    void bounds();
    void textBetweenClamps_data();
    void textBetweenClamps();
    void oneRunOverTheText_data();
    void oneRunOverTheText();
};

void tst_TextSegments::bounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Query>("query");
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    const auto C = QAccessible::CharBoundary;
    const auto W = QAccessible::WordBoundary;
    const auto L = QAccessible::LineBoundary;
    // Its 14 characters divide into words at 0, 4, 6 and 8: "rot ", "25", ", " and "grün_2".
    const QString words = QStringLiteral("rot 25, grün_2");
    // Four code units: a at 0, the surrogate pair at 1 and 2, b at 3.
    const QString pair = QStringLiteral("a\U0001F600b");

    // clang-format off
    QTest::newRow("word takes its blanks")     << words << Query::At << W << 1 << 0 << 4;
    QTest::newRow("comma takes its blank")     << words << Query::At << W << 6 << 6 << 8;
    // Offset 13 is the digit after the underscore, yet the word starts at 8: neither the ü nor the
    // underscore splits it.
    QTest::newRow("underscore joins a word")   << words << Query::At << W << 13 << 8 << 14;
    QTest::newRow("word before the comma")     << words << Query::Before << W << 6 << 4 << 6;
    QTest::newRow("word after the first")      << words << Query::After << W << 0 << 4 << 6;
    // Offset 14 is the end and counts as part of the last word, so what follows is empty at 14.
    QTest::newRow("no word after the last")    << words << Query::After << W << 14 << 14 << 14;
    QTest::newRow("caret at end in last word") << words << Query::At << W << 14 << 8 << 14;
    QTest::newRow("char of two code units")    << pair << Query::At << C << 1 << 1 << 3;
    QTest::newRow("char after the pair")       << pair << Query::After << C << 1 << 3 << 4;
    // Stepping back from 3 has to cover both code units and land on 1, not in the middle of the
    // pair at 2.
    QTest::newRow("char before the b")         << pair << Query::Before << C << 3 << 1 << 3;
    QTest::newRow("line is the whole text")    << words << Query::At << L << 5 << 0 << 14;
    QTest::newRow("no line before the only")   << words << Query::Before << L << 5 << 0 << 0;
    QTest::newRow("offset past the end")       << words << Query::At << W << 99 << 14 << 14;
    // A negative offset gives the empty segment at 0, as 99 above gives the one at 14.
    QTest::newRow("negative offset")           << words << Query::Before << C << -1 << 0 << 0;
    QTest::newRow("empty text")                << QString() << Query::At << W << 0 << 0 << 0;
    // clang-format on
}

void tst_TextSegments::bounds()
{
    QFETCH(QString, text);
    QFETCH(Query, query);
    QFETCH(QAccessible::TextBoundaryType, type);
    QFETCH(int, offset);
    QFETCH(int, start);
    QFETCH(int, end);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(ask(query, text, offset, type), (Segment{start, end}));
}

void tst_TextSegments::textBetweenClamps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    QTest::newRow("inside") << 1 << 3 << "55";
    QTest::newRow("-1 is the end") << 1 << -1 << "55";
    QTest::newRow("past the end") << 2 << 9 << "5";
    // A reversed range is empty; its ends are not swapped.
    QTest::newRow("reversed") << 2 << 1 << "";
    // The start is raised to 0 while the end stays at 1, which leaves the first character.
    QTest::newRow("negative start") << -4 << 1 << "2";
}

void tst_TextSegments::textBetweenClamps()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);
    QCOMPARE(accessibility::textBetween(QStringLiteral("255"), start, end), expected);
}

void tst_TextSegments::oneRunOverTheText_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("first") << 0 << 0 << 3;
    // The offset just behind the last character still gets the full run; from 4 on the run is
    // empty at 3.
    QTest::newRow("at the end") << 3 << 0 << 3;
    QTest::newRow("past the end") << 7 << 3 << 3;
    QTest::newRow("negative") << -1 << 0 << 0;
}

// The last run must reach the end of the text, or the last character goes unheard.
void tst_TextSegments::oneRunOverTheText()
{
    QFETCH(int, offset);
    QFETCH(int, start);
    QFETCH(int, end);
    // runAt takes the length of the text, here 3, and not the text itself.
    QCOMPARE(accessibility::runAt(3, offset), (Segment{start, end}));
}

QTEST_MAIN(tst_TextSegments)
#include "tst_textsegments.moc"
