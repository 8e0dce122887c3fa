#include "fixedform.h"
#include "fonts.h"
#include "parts.h"
#include "sourcepane.h"
#include "sourcepane_p.h"
#include "steproles.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTest>
#include <QTextBlock>

using ereignisweg::Excerpt;
using ereignisweg::SourcePane;
using ereignisweg::SourcePaneInspector;

namespace {

// A lesson file's shapes: a constructor with its initialisers, a function on one line, a
// function with a lambda, a class, a namespace.
const char* const fixture = R"(#include "w.h"

namespace {
int helper(int a)
{
    return a + 1;
}
} // namespace

W::W()
    : Base("w", {1, 2, 3, 4})
{
    build();
}

W::~W() { release(); }

// Why it refreshes.
void W::refresh(int a,
                int b)
{
    auto f = [this] {
        show();
    };
    f();
}

class Inner {
public:
    void run();
};
)";

QStringList fixtureLines() { return QString::fromLatin1(fixture).split(u'\n'); }

// The pane's text lines, as shown.
QStringList paneLines(const SourcePane& pane) { return pane.toPlainText().split(u'\n'); }

} // namespace

class tst_SourcePane : public QObject {
    Q_OBJECT
private slots:
    void excerpt_data();
    void excerpt();
    void everyLessonLineHasItsExcerpt();
    void showsTheFunctionOfALessonLine();
    void lineOutsideAnyFunction();
    void missingFileOrLine_data();
    void missingFileOrLine();
    void followsTheStepAndTheFont();
    void marksTheCallToo();
};

void tst_SourcePane::excerpt_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("function");
    QTest::newRow("body of a function in a namespace") << 6 << 4 << 7 << true;
    QTest::newRow("constructor's body") << 13 << 10 << 14 << true;
    QTest::newRow("constructor's initialiser line") << 11 << 10 << 14 << true;
    QTest::newRow("constructor's header") << 10 << 10 << 14 << true;
    QTest::newRow("closing brace") << 14 << 10 << 14 << true;
    QTest::newRow("function on one line") << 16 << 16 << 16 << true;
    QTest::newRow("inside a lambda") << 22 << 19 << 26 << true;
    QTest::newRow("second line of a header") << 20 << 19 << 26 << true;
    QTest::newRow("blank line between functions") << 15 << 12 << 18 << false;
    QTest::newRow("comment above a function") << 18 << 15 << 21 << false;
    QTest::newRow("inside a class") << 29 << 26 << 32 << false;
    QTest::newRow("first line of the file") << 1 << 1 << 4 << false;
    QTest::newRow("line past the end") << 40 << 0 << 0 << false;
    QTest::newRow("line 0") << 0 << 0 << 0 << false;
}

void tst_SourcePane::excerpt()
{
    QFETCH(int, line);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(bool, function);
    const Excerpt e = ereignisweg::excerptAround(fixtureLines(), line);
    QCOMPARE(QStringLiteral("%1-%2").arg(e.first).arg(e.last),
             QStringLiteral("%1-%2").arg(first).arg(last));
    QCOMPARE(e.function, function);
}

// Every line of every lesson file that the programs carry: an excerpt that holds it, and where
// it is a function's, one that begins with a header and ends with the function's brace.
void tst_SourcePane::everyLessonLineHasItsExcerpt()
{
    int files = 0;
    QStringList stages;
    QDirIterator it(SourcePane::resourcePath(QString()), QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileInfo().isFile())
            continue;
        ++files;
        const QString relative = path.mid(SourcePane::resourcePath(QString()).size());
        stages << relative.section(u'/', 0, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int line = 1; line <= int(lines.size()); ++line) {
            const Excerpt e = ereignisweg::excerptAround(lines, line);
            const QString where = QStringLiteral("%1:%2").arg(relative).arg(line);
            QVERIFY2(e.first >= 1 && e.first <= line && line <= e.last && e.last <= lines.size(),
                     qPrintable(where));
            if (!e.function)
                continue;
            QVERIFY2(lines[e.first - 1].contains(u'('), qPrintable(where));
            QVERIFY2(lines[e.last - 1].startsWith(u'}') || e.first == e.last, qPrintable(where));
        }
    }
    stages.removeDuplicates();
    stages.sort();
    QCOMPARE(stages,
             (QStringList{"forms", "model", "stage0", "stage1", "stage2", "stage3", "stage4"}));
    QVERIFY(files >= 20);
}

// Line 26 of the stage-1 window, from the program's own resource: its whole function with line
// numbers, the line marked by "▶" and a band, and named for a screen reader.
void tst_SourcePane::showsTheFunctionOfALessonLine()
{
    QFile file(SourcePane::resourcePath(QStringLiteral("stage1/uForm.cpp")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList source = QString::fromUtf8(file.readAll()).split(u'\n');
    QVERIFY(source.size() > 26);

    SourcePane pane;
    pane.showPlace(QStringLiteral("stage1/uForm.cpp"), 26);
    const Excerpt shown = SourcePaneInspector{pane}.shownLines();
    QVERIFY(shown.function);
    QVERIFY(shown.first < 26 && shown.last > 26);
    QVERIFY(source[shown.first - 1].contains(u'('));
    QCOMPARE(source[shown.first].trimmed(), QStringLiteral("{"));
    QCOMPARE(source[shown.last - 1], QStringLiteral("}"));
    const QStringList lines = paneLines(pane);
    QCOMPARE(lines.size(), shown.last - shown.first + 1);
    for (int k = shown.first; k <= shown.last; ++k) {
        const QString expected = QStringLiteral("%1%2 %3").arg(k).arg(
            k == 26 ? QStringLiteral("▶") : QStringLiteral(" "), source[k - 1]);
        QCOMPARE(lines[k - shown.first], expected);
    }
    QCOMPARE(pane.markedLine(), 26);
    QCOMPARE(pane.textCursor().blockNumber(), 26 - shown.first);
    const QString description = pane.accessibleDescription();
    QVERIFY2(description.startsWith(QStringLiteral("stage1/uForm.cpp, Zeile 26: ")),
             qPrintable(description));
    QVERIFY2(description.endsWith(source[25].trimmed()), qPrintable(description));

    bool banded = false;
    for (const QTextEdit::ExtraSelection& sel : pane.extraSelections()) {
        if (sel.format.background().color() == ereignisweg::selectionBandColour()) {
            QCOMPARE(sel.cursor.blockNumber(), 26 - shown.first);
            banded = true;
        }
    }
    QVERIFY(banded);
}

void tst_SourcePane::lineOutsideAnyFunction()
{
    SourcePane pane;
    pane.showPlace(QStringLiteral("stage1/uForm.cpp"), 2);
    const Excerpt shown = SourcePaneInspector{pane}.shownLines();
    QCOMPARE(shown.first, 1);
    QCOMPARE(shown.last, 2 + SourcePane::contextLines);
    QVERIFY(!shown.function);
    QVERIFY(paneLines(pane).at(1).startsWith(QStringLiteral("2▶ ")));
}

void tst_SourcePane::missingFileOrLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("said");
    QTest::newRow("no such file") << "stage9/uForm.cpp" << 3
                                  << "Quelltext nicht gefunden: stage9/uForm.cpp";
    QTest::newRow("out of the resource")
        << "../CMakeLists.txt" << 1 << "Quelltext nicht gefunden: ../CMakeLists.txt";
    QTest::newRow("no such line") << "stage1/uForm.cpp" << 9999
                                  << "stage1/uForm.cpp hat keine Zeile 9999.";
}

// The pane says what is missing, to the eye and to a screen reader, and marks nothing.
void tst_SourcePane::missingFileOrLine()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, said);
    SourcePane pane;
    pane.showPlace(QStringLiteral("stage1/uForm.cpp"), 26);
    pane.showPlace(file, line);
    QCOMPARE(pane.toPlainText(), said);
    QCOMPARE(pane.accessibleDescription(), said);
    QCOMPARE(pane.markedLine(), 0);
    QVERIFY(pane.extraSelections().isEmpty());
}

// A step row's place shows; a block row empties the pane. The window's font size reaches the
// code, in a fixed-width face.
void tst_SourcePane::followsTheStepAndTheFont()
{
    QStandardItemModel model;
    auto* block = new QStandardItem(QStringLiteral("Aktion 1"));
    auto* step = new QStandardItem(QStringLiteral("1"));
    step->setData(QStringLiteral("stage1/uForm.cpp"), ereignisweg::FileRole);
    step->setData(26, ereignisweg::LineRole);
    block->appendRow(step);
    model.appendRow(block);

    QWidget window;
    window.setFont(toolkit::sansFont(16));
    auto* pane = new SourcePane(&window);
    pane->showStep(step->index());
    QCOMPARE(pane->markedLine(), 26);
    QVERIFY(QFontInfo(pane->font()).fixedPitch());
    QCOMPARE(QFontInfo(pane->font()).pixelSize(), 16);
    window.setFont(toolkit::sansFont(24));
    QCOMPARE(QFontInfo(pane->font()).pixelSize(), 24);
    QVERIFY(QFontInfo(pane->font()).fixedPitch());

    pane->showStep(block->index());
    QVERIFY(pane->toPlainText().isEmpty());
    QCOMPARE(pane->markedLine(), 0);
    QCOMPARE(pane->accessibleDescription(), pane->placeholderText());
}

// A step called from another function: the caller's lines come first with the calling statement
// marked, then the function with its first statement marked; both marks in a band, both heard.
void tst_SourcePane::marksTheCallToo()
{
    QFile file(SourcePane::resourcePath(QStringLiteral("stage0/uForm.cpp")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList source = QString::fromUtf8(file.readAll()).split(u'\n');
    const int call = int(source.indexOf(QStringLiteral("    Anzeigen();"))) + 1;
    const int statement =
        int(source.indexOf(QStringLiteral("    FarbBox->setFill(modell->getFarbe());"))) + 1;
    QVERIFY(call > 0 && statement > 0);

    QStandardItemModel model;
    auto* block = new QStandardItem(QStringLiteral("Aktion 1"));
    auto* step = new QStandardItem(QStringLiteral("2"));
    step->setData(QStringLiteral("stage0/uForm.cpp"), ereignisweg::FileRole);
    step->setData(statement, ereignisweg::LineRole);
    step->setData(QStringLiteral("stage0/uForm.cpp"), ereignisweg::CallFileRole);
    step->setData(call, ereignisweg::CallLineRole);
    block->appendRow(step);
    model.appendRow(block);

    SourcePane pane;
    pane.showStep(step->index());
    QCOMPARE(pane.markedLine(), statement);
    QCOMPARE(pane.markedCallLine(), call);
    const QStringList shown = pane.toPlainText().split(u'\n');
    const qsizetype callRow = shown.indexOf(QRegularExpression(QStringLiteral("^ *%1▶.*").arg(call)));
    const qsizetype statementRow =
        shown.indexOf(QRegularExpression(QStringLiteral("^ *%1▶.*").arg(statement)));
    QVERIFY2(callRow >= 0 && statementRow > callRow, qPrintable(pane.toPlainText()));
    int bands = 0;
    for (const QTextEdit::ExtraSelection& sel : pane.extraSelections())
        bands += sel.format.property(QTextFormat::FullWidthSelection).toBool() ? 1 : 0;
    QCOMPARE(bands, 2);
    QVERIFY(pane.accessibleDescription().contains(
        QStringLiteral("aufgerufen in stage0/uForm.cpp, Zeile %1: Anzeigen();").arg(call)));
}

QTEST_MAIN(tst_SourcePane)
#include "tst_sourcepane.moc"
