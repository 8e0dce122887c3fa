/*
 * Asks edits, scroll bars and colour displays the questions a screen reader asks, through
 * QAccessible and its text interfaces, and checks the answers against the widgets. The interfaces
 * are installed once, before the first test. Each test then builds its own Window, so no text,
 * caret or selection carries over from one to the next. The table-driven tests put a text into the
 * edit, make one query and compare both the answer and the offsets it reports. The others change a
 * widget through its interface, or the widget itself, and read the result from the opposite side.
 */
#include "accessiblefactory.h"
#include "accessiblelineedit.h"
#include "fixedform.h"
#include "scrollbar.h"
#include "shapes.h"
#include "spoken.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// Chooses which of the three offset queries of QAccessibleTextInterface a row of segments_data
// makes.
enum class Query { At, Before, After };

// An edit as our windows hold it, in a window of the fixed layout.
struct Window {
    explicit Window(const QString& text)
    {
        edit->setText(text);
        edit->setGeometry(10, 10, 49, 21);
    }
    // The interface belongs to Qt's accessibility cache, so callers must not delete it.
    QAccessibleInterface* interface() const { return QAccessible::queryAccessibleInterface(edit); }

    // Must stand before edit: members are built in the order of their declaration, and edit takes
    // the form as its parent. The form deletes the edit with itself, so Window needs no
    // destructor.
    toolkit::FixedForm form{QStringLiteral("form"), QStringLiteral("Test"), {0, 0, 200, 100}};
    QLineEdit* edit = new QLineEdit(&form);
};

} // namespace

// Lets the type travel in a QVariant, as a test column does. The macro has to stand outside any
// namespace, hence after the unnamed one is closed.
Q_DECLARE_METATYPE(Query)
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

class tst_AccessibleText : public QObject {
    Q_OBJECT
private slots:
    // QTest runs this before the first test function, so the interfaces are in place when the
    // first widget is queried.
    void initTestCase() { accessibility::installAccessibleInterfaces(); }
    void onlyOurEditsReadThroughIt();
    // QTest finds the rows for segments() by this name: rename the two together, or the test runs
    // without its table.
    void segments_data();
    void segments();
    void wholeTextIsOneRun_data();
    void wholeTextIsOneRun();
    void selectionAndCaret();
    void editing();
    void barAndDisplayReadAsText();
};

// The mend is ours; an edit elsewhere keeps the interface Qt gives it.
void tst_AccessibleText::onlyOurEditsReadThroughIt()
{
    Window w(QStringLiteral("255"));
    // Role, value and state could come out the same from Qt's own interface, so the class is
    // checked as well.
    QVERIFY(dynamic_cast<accessibility::AccessibleLineEdit*>(w.interface()));
    QCOMPARE(w.interface()->role(), QAccessible::EditableText);
    QCOMPARE(w.interface()->text(QAccessible::Value), QStringLiteral("255"));
    QVERIFY(w.interface()->state().editable);

    // The edit has the same text as above but sits in a plain QWidget, not in a FixedForm.
    QWidget plain;
    auto* edit = new QLineEdit(QStringLiteral("255"), &plain);
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(edit);
    // A null pointer would pass the negated cast below, so there has to be an interface first.
    QVERIFY(qts);
    QVERIFY(!dynamic_cast<accessibility::AccessibleLineEdit*>(qts));
}

void tst_AccessibleText::segments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Query>("query");
    QTest::addColumn<QAccessible::TextBoundaryType>("boundary");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    // The end has no column: segments() derives it from the start and the length of the expected
    // text.
    QTest::addColumn<int>("start");

    const auto C = QAccessible::CharBoundary;
    const auto W = QAccessible::WordBoundary;
    const auto L = QAccessible::LineBoundary;
    const auto S = QAccessible::SentenceBoundary;
    const auto P = QAccessible::ParagraphBoundary;
    const auto N = QAccessible::NoBoundary;
    const QString n255 = QStringLiteral("255");
    const QString words = QStringLiteral("12 ab, 7");
    const QString empty;
    // Three UTF-16 code units: the digit at 0 and a surrogate pair at 1 and 2.
    const QString pair = QStringLiteral("1\U0001F600"); // a character outside the BMP

    // clang-format off
    QTest::newRow("char at 0")               << n255 << Query::At << C << 0 << "2" << 0;
    QTest::newRow("char at last")            << n255 << Query::At << C << 2 << "5" << 2;
    // Offset 3 is the length of the text. No character starts there, so the answer is empty with
    // both offsets at 3.
    QTest::newRow("char at end")             << n255 << Query::At << C << 3 << "" << 3;
    // An offset beyond the end answers with the empty segment at the end, 3, and not with the
    // offset asked for.
    QTest::newRow("char past end")           << n255 << Query::At << C << 9 << "" << 3;
    QTest::newRow("char before end")         << n255 << Query::Before << C << 3 << "5" << 2;
    QTest::newRow("char before 0")           << n255 << Query::Before << C << 0 << "" << 0;
    QTest::newRow("char after 1")            << n255 << Query::After << C << 1 << "5" << 2;
    QTest::newRow("char after last")         << n255 << Query::After << C << 2 << "" << 3;
    // The value is not -2, because that one means the caret, as selectionAndCaret() shows.
    QTest::newRow("char at negative")        << n255 << Query::At << C << -5 << "" << 0;
    // Both halves of the pair come back together, from 1 to 3; half a pair would be no character
    // at all.
    QTest::newRow("surrogate pair is one")   << pair << Query::At << C << 1 << "\U0001F600" << 1;
    QTest::newRow("word at 0")               << n255 << Query::At << W << 0 << "255" << 0;
    // Unlike a character, a word is still found at the end of the text, where the caret stands
    // after typing. One further, at 4, there is none.
    QTest::newRow("word at end")             << n255 << Query::At << W << 3 << "255" << 0;
    // At 3 the current word is "255" itself, so nothing lies before it and the answer is empty at
    // 0.
    QTest::newRow("word before end")         << n255 << Query::Before << W << 3 << "" << 0;
    QTest::newRow("word after end")          << n255 << Query::After << W << 3 << "" << 3;
    QTest::newRow("word past end")           << n255 << Query::At << W << 4 << "" << 3;
    // The words of "12 ab, 7" are 0 to 3, 3 to 5, 5 to 7 and 7 to 8. Blanks belong to the word
    // they follow, so the segments join without gaps.
    QTest::newRow("word with its blank")     << words << Query::At << W << 1 << "12 " << 0;
    QTest::newRow("word in the middle")      << words << Query::At << W << 4 << "ab" << 3;
    QTest::newRow("sign is a word")          << words << Query::At << W << 5 << ", " << 5;
    QTest::newRow("word before the sign")    << words << Query::Before << W << 5 << "ab" << 3;
    QTest::newRow("word after the first")    << words << Query::After << W << 0 << "ab" << 3;
    QTest::newRow("last word at end")        << words << Query::At << W << 8 << "7" << 7;
    // Offset 8 counts as part of "7", so the word before it is the comma with its blank, 5 to 7.
    QTest::newRow("word before last at end") << words << Query::Before << W << 8 << ", " << 5;
    QTest::newRow("line at 0")               << n255 << Query::At << L << 0 << "255" << 0;
    QTest::newRow("line at end")             << n255 << Query::At << L << 3 << "255" << 0;
    QTest::newRow("line past end")           << n255 << Query::At << L << 4 << "" << 3;
    // An edit has a single line: before it the answer is empty at 0, after it empty at the end.
    QTest::newRow("line before")             << n255 << Query::Before << L << 2 << "" << 0;
    QTest::newRow("line after")              << n255 << Query::After << L << 2 << "" << 3;
    // Sentence, paragraph and no boundary all give the whole text, as a line does.
    QTest::newRow("sentence at end")         << words << Query::At << S << 8 << words << 0;
    QTest::newRow("paragraph at 2")          << words << Query::At << P << 2 << words << 0;
    QTest::newRow("no boundary")             << words << Query::At << N << 3 << words << 0;
    QTest::newRow("empty: char")             << empty << Query::At << C << 0 << "" << 0;
    QTest::newRow("empty: word")             << empty << Query::At << W << 0 << "" << 0;
    QTest::newRow("empty: word before")      << empty << Query::Before << W << 0 << "" << 0;
    QTest::newRow("empty: word after")       << empty << Query::After << W << 0 << "" << 0;
    QTest::newRow("empty: line")             << empty << Query::At << L << 0 << "" << 0;
    QTest::newRow("empty: past end")         << empty << Query::At << W << 1 << "" << 0;
    // clang-format on
}

// A screen reader steps through a text by characters, words and lines, anywhere in it and past
// its ends; each answer comes at once and is the text between the offsets it gives.
void tst_AccessibleText::segments()
{
    QFETCH(QString, text);
    QFETCH(Query, query);
    QFETCH(QAccessible::TextBoundaryType, boundary);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QFETCH(int, start);

    Window w(text);
    QAccessibleTextInterface* t = w.interface()->textInterface();
    QVERIFY(t);
    // No row expects -7, so a query that leaves the offsets unset fails the comparisons.
    int s = -7, e = -7;
    QString answer;
    switch (query) {
    case Query::At:
        answer = t->textAtOffset(offset, boundary, &s, &e);
        break;
    case Query::Before:
        answer = t->textBeforeOffset(offset, boundary, &s, &e);
        break;
    case Query::After:
        answer = t->textAfterOffset(offset, boundary, &s, &e);
        break;
    }
    QCOMPARE(answer, expected);
    QCOMPARE(s, start);
    // Offsets count UTF-16 code units, as size() does: the pair starting at 1 has size 2 and ends
    // at 3.
    QCOMPARE(e, start + int(expected.size()));
    // Reading the reported range again must give the same text, also where the range is empty.
    QCOMPARE(t->text(s, e), expected);
}

void tst_AccessibleText::wholeTextIsOneRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("255 at 0") << QStringLiteral("255") << 0 << 0 << 3;
    QTest::newRow("255 at 2") << QStringLiteral("255") << 2 << 0 << 3;
    QTest::newRow("255 at end") << QStringLiteral("255") << 3 << 0 << 3;
    // Past the end the run is empty and sits at 3, while offset 3 itself still belongs to the full
    // run.
    QTest::newRow("255 past end") << QStringLiteral("255") << 4 << 3 << 3;
    QTest::newRow("0 at 0") << QStringLiteral("0") << 0 << 0 << 1;
    QTest::newRow("empty") << QString() << 0 << 0 << 0;
}

// Screen readers speak an edit run by run, up to the end of the last run: empty runs had "255"
// heard as "25" and "0" as nothing.
void tst_AccessibleText::wholeTextIsOneRun()
{
    QFETCH(QString, text);
    QFETCH(int, offset);
    QFETCH(int, start);
    QFETCH(int, end);

    Window w(text);
    int s = -7, e = -7;
    // The run has no attributes to report; what counts is the range written to s and e.
    QCOMPARE(w.interface()->textInterface()->attributes(offset, &s, &e), QString());
    QCOMPARE(s, start);
    QCOMPARE(e, end);
}

void tst_AccessibleText::selectionAndCaret()
{
    Window w(QStringLiteral("12 ab"));
    QAccessibleTextInterface* t = w.interface()->textInterface();
    QCOMPARE(t->selectionCount(), 0);
    // The first argument is the index of the selection, the others its range with the end
    // excluded: 1 to 4 of "12 ab" is "2 a".
    t->setSelection(0, 1, 4);
    QCOMPARE(w.edit->selectedText(), QStringLiteral("2 a"));
    QCOMPARE(t->selectionCount(), 1);
    int s = -1, e = -1;
    t->selection(0, &s, &e);
    QCOMPARE(s, 1);
    QCOMPARE(e, 4);
    // With a selection, queries still answer from the whole text; -2 is the caret.
    QCOMPARE(t->textAtOffset(-2, QAccessible::WordBoundary, &s, &e), QStringLiteral("ab"));
    QCOMPARE(t->textAtOffset(1, QAccessible::LineBoundary, &s, &e), QStringLiteral("12 ab"));
    t->removeSelection(0);
    QCOMPARE(t->selectionCount(), 0);
    // A position beyond the text is brought back to its length, 5.
    t->setCursorPosition(99);
    QCOMPARE(w.edit->cursorPosition(), 5);
    QCOMPARE(t->cursorPosition(), 5);
    QCOMPARE(t->characterCount(), 5);
    // As an end offset, -1 stands for the end of the text.
    QCOMPARE(t->text(3, -1), QStringLiteral("ab"));
}

// Text set by assistive technology goes through the edit's own editing.
void tst_AccessibleText::editing()
{
    Window w(QStringLiteral("255"));
    QAccessibleEditableTextInterface* e = w.interface()->editableTextInterface();
    QVERIFY(e);
    // The end is excluded, so this removes the character at 2 alone. The steps build on one
    // another: "255", "25", "125", "100", "7".
    e->deleteText(2, 3);
    QCOMPARE(w.edit->text(), QStringLiteral("25"));
    e->insertText(0, QStringLiteral("1"));
    QCOMPARE(w.edit->text(), QStringLiteral("125"));
    e->replaceText(1, 3, QStringLiteral("00"));
    QCOMPARE(w.edit->text(), QStringLiteral("100"));
    // Setting the value replaces the whole text, whatever it was.
    w.interface()->setText(QAccessible::Value, QStringLiteral("7"));
    QCOMPARE(w.edit->text(), QStringLiteral("7"));
}

// Flat review reads a control by its text: a bar by its colour and number, a colour display by
// its name and colour. The text follows the control, and its queries answer like an edit's.
void tst_AccessibleText::barAndDisplayReadAsText()
{
    // The braces matter: with QString() this line would declare a function instead of a window.
    Window w(QString{});
    auto* bar = new toolkit::ScrollBar(&w.form);
    bar->setAccessibleName(QStringLiteral("rot"));
    bar->setValue(253);
    auto* shape = new toolkit::ColourShape(toolkit::ColourShape::Kind::Rectangle, &w.form);
    shape->setAccessibleName(QStringLiteral("eingestellte Farbe"));
    shape->setDescriber(forms::describeColour);
    // Red is in the lowest byte: 0x0080FF is red 255, green 128, blue 0, which the text below
    // writes as #FF8000.
    shape->setFill(0x0080FF);

    QAccessibleInterface* barReader = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(barReader->role(), QAccessible::ScrollBar);
    QAccessibleTextInterface* barText = barReader->textInterface();
    QVERIFY(barText);
    QCOMPARE(barText->text(0, -1), QStringLiteral("rot 253"));
    int s = -1, e = -1;
    // "rot 253" has seven characters, so 7 is its end and still answers with the last word.
    QCOMPARE(barText->textAtOffset(7, QAccessible::WordBoundary, &s, &e), QStringLiteral("253"));
    QCOMPARE(barText->attributes(3, &s, &e), QString());
    QCOMPARE(e, 7);
    // The same interface pointer is read again after the change, so a text kept from the first
    // query would fail here.
    bar->setValue(0);
    QCOMPARE(barText->text(0, -1), QStringLiteral("rot 0"));
    QCOMPARE(barReader->valueInterface()->currentValue().toInt(), 0);

    QAccessibleInterface* shapeReader = QAccessible::queryAccessibleInterface(shape);
    QCOMPARE(shapeReader->role(), QAccessible::Graphic);
    QCOMPARE(shapeReader->textInterface()->text(0, -1),
             QStringLiteral("eingestellte Farbe rot 255, grün 128, blau 0 (#FF8000)"));
    QCOMPARE(shapeReader->textInterface()->textAtOffset(0, QAccessible::LineBoundary, &s, &e),
             shapeReader->textInterface()->text(0, -1));
}

// QTEST_MAIN creates the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_AccessibleText)
#include "tst_accessibletext.moc"
