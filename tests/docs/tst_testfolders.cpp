#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// docs/tests.md tells a newcomer where each test is. Its table must follow the checkout: every
// folder that holds tests has a row, every row's folder exists, and a row names each test
// program and test script of its folders (files named tst_* or check-*) and nothing else of
// that kind. A folder added, moved or emptied fails here until the table follows.
namespace {

const QDir source(QStringLiteral(LORVAN_SOURCE_DIR));
const QString page = QStringLiteral("docs/tests.md");

struct Row {
    QString text;
    QStringList folders;
    QStringList names; // the tst_* and check-* names in backticks
};

QString read(const QString& path)
{
    QFile file(source.filePath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList quoted(const QString& text)
{
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    QStringList items;
    for (const QRegularExpressionMatch& m : code.globalMatch(text))
        items << m.captured(1);
    return items;
}

// "`tests/stage0` … `tests/stage4`" stands for the five folders.
QStringList foldersOf(const QString& cell)
{
    static const QRegularExpression range(
        QStringLiteral("^\\s*`([^`]*?)(\\d+)`\\s*(?:…|\\.\\.\\.)\\s*`([^`]*?)(\\d+)`\\s*$"));
    const QRegularExpressionMatch m = range.match(cell);
    if (m.hasMatch() && m.captured(1) == m.captured(3)) {
        QStringList folders;
        for (int n = m.captured(2).toInt(); n <= m.captured(4).toInt(); ++n)
            folders << m.captured(1) + QString::number(n);
        return folders;
    }
    return quoted(cell);
}

// The rows of the table of folders: those whose first cell names a folder.
QList<Row> rowsOf(const QString& markdown)
{
    QList<Row> rows;
    for (const QString& line : markdown.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 4 || !cells[1].contains(QLatin1Char('`')))
            continue;
        Row row{line, foldersOf(cells[1]), {}};
        for (const QString& item : quoted(cells[2]))
            if (item.startsWith(QLatin1String("tst_")) || item.startsWith(QLatin1String("check-")))
                row.names << item;
        rows << row;
    }
    return rows;
}

bool isTestFile(const QString& fileName)
{
    return fileName.startsWith(QLatin1String("tst_")) ||
           fileName.startsWith(QLatin1String("check-"));
}

// A file is named by its name, by its name without the extension, or, when that ends in a
// stage's number, with N in its place: `tst_stageN` names tst_stage0.cpp … tst_stage4.cpp.
bool names(const QString& name, const QString& fileName)
{
    const QString stem = QFileInfo(fileName).completeBaseName();
    if (name == fileName || name == stem)
        return true;
    static const QRegularExpression stageNumber(QStringLiteral("\\d+$"));
    return stem.contains(stageNumber) &&
           name == QString(stem).replace(stageNumber, QStringLiteral("N"));
}

// A folder holds tests when CTest gets one from it, or when it is a folder of tests/ with a
// CMakeLists.txt of its own (whatever helper it calls its tests through).
bool holdsTests(const QString& folder)
{
    QString lists = read(folder + QStringLiteral("/CMakeLists.txt"));
    if (lists.isNull())
        return false;
    if (folder.startsWith(QLatin1String("tests/")))
        return true;
    // A helper's definition adds no test by itself.
    static const QRegularExpression definitions(
        QStringLiteral("^\\s*function\\s*\\(.*?^\\s*endfunction\\s*\\([^)]*\\)"),
        QRegularExpression::MultilineOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression comment(QStringLiteral("#[^\\n]*"));
    lists.remove(comment).remove(definitions);
    static const QRegularExpression addsTest(QStringLiteral("^\\s*(add_test|lorvan_test)\\s*\\("),
                                             QRegularExpression::MultilineOption);
    return addsTest.match(lists).hasMatch();
}

// The checkout's folders, relative to it; hidden folders and build folders are no part of it.
void collectFolders(const QString& folder, QStringList* found)
{
    const QDir dir(source.filePath(folder));
    for (const QString& child : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = folder.isEmpty() ? child : folder + QLatin1Char('/') + child;
        if (QFileInfo::exists(source.filePath(path + QStringLiteral("/CMakeCache.txt"))))
            continue;
        *found << path;
        collectFolders(path, found);
    }
}

// The table stands in the section "Where the tests are".
QList<Row> table()
{
    const QString text = read(page);
    const QString heading = QStringLiteral("\n## Where the tests are\n");
    const qsizetype start = text.indexOf(heading);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + heading.size());
    return rowsOf(text.mid(start, end < 0 ? -1 : end - start));
}

} // namespace

class tst_TestFolders : public QObject {
    Q_OBJECT
private slots:
    void rowsAreRead_data();
    void rowsAreRead();
    void everyFolderWithTestsHasARow_data();
    void everyFolderWithTestsHasARow();
    void rowNamesWhatItsFoldersHold_data();
    void rowNamesWhatItsFoldersHold();
};

// The reading of a row on a small table, so that a table the reader misses cannot pass for an
// empty one.
void tst_TestFolders::rowsAreRead_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("one folder, two programs")
        << "| `tests/toolkit` | the bar (`tst_scrollbar`), the shapes (`tst_shapes`) |"
        << QStringList{"tests/toolkit"} << QStringList{"tst_scrollbar", "tst_shapes"};
    QTest::newRow("a range of folders")
        << "| `tests/stage0` … `tests/stage2` | the windows (`tst_stageN`) |"
        << QStringList{"tests/stage0", "tests/stage1", "tests/stage2"} << QStringList{"tst_stageN"};
    QTest::newRow("a script, other code left aside")
        << "| `tests/run-script` | `scripts/run.sh` starts `Lorvan0` (`check-run.sh`) |"
        << QStringList{"tests/run-script"} << QStringList{"check-run.sh"};
    QTest::newRow("a folder that names no program")
        << "| `benchmarks` | each benchmark once |" << QStringList{"benchmarks"} << QStringList{};
}

void tst_TestFolders::rowsAreRead()
{
    QFETCH(QString, line);
    const QList<Row> rows = rowsOf("| folder | what it tests |\n|---|---|\n" + line + "\n");
    QCOMPARE(rows.size(), 1);
    QTEST(rows.first().folders, "folders");
    QTEST(rows.first().names, "names");
}

void tst_TestFolders::everyFolderWithTestsHasARow_data()
{
    QTest::addColumn<QString>("folder");
    QStringList folders;
    collectFolders(QString(), &folders);
    int withTests = 0;
    for (const QString& folder : folders) {
        if (holdsTests(folder)) {
            QTest::newRow(qPrintable(folder)) << folder;
            ++withTests;
        }
    }
    // Twenty folders hold tests; far fewer means the search is blind.
    if (withTests < 15)
        QTest::newRow("too few folders with tests") << QString();
}

void tst_TestFolders::everyFolderWithTestsHasARow()
{
    QFETCH(QString, folder);
    QVERIFY2(!folder.isEmpty(), "fewer folders with tests found than there are");
    for (const Row& row : table())
        if (row.folders.contains(folder))
            return;
    QFAIL(qPrintable(QStringLiteral("%1 holds tests, but %2 has no row for it").arg(folder, page)));
}

void tst_TestFolders::rowNamesWhatItsFoldersHold_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("names");
    const QList<Row> rows = table();
    for (const Row& row : rows)
        QTest::newRow(qPrintable(row.folders.join(QStringLiteral(", "))))
            << row.folders << row.names;
    if (rows.size() < 15)
        QTest::newRow("too few rows") << QStringList() << QStringList();
}

void tst_TestFolders::rowNamesWhatItsFoldersHold()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, names);
    QVERIFY2(!folders.isEmpty(), qPrintable(page + " has fewer rows of folders than it should"));

    QStringList files;
    for (const QString& folder : folders) {
        const QDir dir(source.filePath(folder));
        QVERIFY2(
            dir.exists(),
            qPrintable(
                QStringLiteral("%1 has a row for %2, which does not exist").arg(page, folder)));
        for (const QString& file : dir.entryList(QDir::Files, QDir::Name))
            if (isTestFile(file))
                files << file;
    }
    for (const QString& file : std::as_const(files)) {
        const bool named = std::any_of(names.cbegin(), names.cend(),
                                       [&](const QString& name) { return ::names(name, file); });
        QVERIFY2(named, qPrintable(QStringLiteral("the row of %1 in %2 does not name %3")
                                       .arg(folders.join(QStringLiteral(", ")), page, file)));
    }
    for (const QString& name : std::as_const(names)) {
        const bool there = std::any_of(files.cbegin(), files.cend(),
                                       [&](const QString& file) { return ::names(name, file); });
        QVERIFY2(there,
                 qPrintable(QStringLiteral("the row of %1 in %2 names %3, which is not there")
                                .arg(folders.join(QStringLiteral(", ")), page, name)));
    }
}

QTEST_MAIN(tst_TestFolders)
#include "tst_testfolders.moc"
