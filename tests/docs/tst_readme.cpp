#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// The README leads a student from file to file: every link to a line must land on the function
// or member it names, and every other link on a file or heading that is there. A change of the
// code that moves a named line fails here until the README follows.
namespace {

const QDir source(QStringLiteral(LORVAN_SOURCE_DIR));

// The pages a reader opens: the README and the pages it leads to.
QStringList pages()
{
    QStringList result{QStringLiteral("README.md")};
    for (const QString& page : QDir(source.filePath(QStringLiteral("docs")))
                                   .entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        result << QStringLiteral("docs/") + page;
    return result;
}

QString read(const QString& path)
{
    QFile file(source.filePath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The text without its fenced blocks, where brackets and parentheses are code, not links.
QString withoutFences(const QString& text)
{
    static const QRegularExpression fence(QStringLiteral("^```.*?^```"),
                                          QRegularExpression::MultilineOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    return QString(text).remove(fence);
}

// GitHub's anchor of a heading: lower case, punctuation dropped, blanks as hyphens.
QString anchorOf(const QString& heading)
{
    QString anchor;
    for (const QChar c : heading.toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            anchor += c;
        else if (c == QLatin1Char(' '))
            anchor += QLatin1Char('-');
    }
    return anchor;
}

QStringList anchorsOf(const QString& text)
{
    static const QRegularExpression heading(QStringLiteral("^#+\\s+(.+?)\\s*$"),
                                            QRegularExpression::MultilineOption);
    QStringList anchors;
    for (const QRegularExpressionMatch& m : heading.globalMatch(withoutFences(text)))
        anchors << anchorOf(m.captured(1));
    return anchors;
}

} // namespace

class tst_Readme : public QObject {
    Q_OBJECT
private slots:
    void linkedLineHoldsName_data();
    void linkedLineHoldsName();
    void linkLeadsSomewhere_data();
    void linkLeadsSomewhere();
    void eachStageSaysWhereToLookAndGivesExercises();
};

void tst_Readme::linkedLineHoldsName_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("name");

    // [`okBtnClick`](stage3/uFarbForm.cpp#L51)
    static const QRegularExpression link(
        QStringLiteral("\\[`([A-Za-z_][A-Za-z0-9_:]*)`\\]\\(([^)#\\s]+)#L(\\d+)\\)"));
    int links = 0;
    for (const QString& page : pages()) {
        const QString folder = QFileInfo(page).path();
        for (const QRegularExpressionMatch& m : link.globalMatch(withoutFences(read(page)))) {
            const QString file = QDir::cleanPath(folder + QLatin1Char('/') + m.captured(2));
            QTest::addRow("%s: %s#L%s %s", qPrintable(page), qPrintable(file),
                          qPrintable(m.captured(3)), qPrintable(m.captured(1)))
                << file << m.captured(3).toInt() << m.captured(1);
            ++links;
        }
    }
    // The README's stage sections link dozens of lines; none found means the pattern is stale.
    if (links < 20)
        QTest::newRow("too few links to lines") << QString() << links << QString();
}

// The line holds the name as a word, in code rather than in a comment.
void tst_Readme::linkedLineHoldsName()
{
    QFETCH(QString, file);
    QFETCH(int, line);
    QFETCH(QString, name);
    QVERIFY2(!file.isEmpty(), "the README links to fewer lines than it should");

    const QStringList lines = read(file).split(QLatin1Char('\n'));
    QVERIFY2(!lines.isEmpty() && QFileInfo::exists(source.filePath(file)),
             qPrintable(file + " does not exist"));
    QVERIFY2(line >= 1 && line <= lines.size(),
             qPrintable(QStringLiteral("%1 has only %2 lines").arg(file).arg(lines.size())));
    const QString text = lines[line - 1];
    const QRegularExpression word(QStringLiteral("(^|[^A-Za-z0-9_])") +
                                  QRegularExpression::escape(name) +
                                  QStringLiteral("($|[^A-Za-z0-9_])"));
    QVERIFY2(word.match(text).hasMatch() && !text.trimmed().startsWith(QLatin1String("//")),
             qPrintable(QStringLiteral("line %1 of %2 is \"%3\", not %4 "
                                       "(scripts/relink-readme.py moves the links)")
                            .arg(line)
                            .arg(file, text.trimmed(), name)));
}

void tst_Readme::linkLeadsSomewhere_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("target");

    static const QRegularExpression link(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    for (const QString& page : pages()) {
        for (const QRegularExpressionMatch& m : link.globalMatch(withoutFences(read(page)))) {
            const QString target = m.captured(1);
            if (!target.contains(QLatin1String("://")))
                QTest::addRow("%s: %s", qPrintable(page), qPrintable(target)) << page << target;
        }
    }
}

// A file link names a file of the checkout, a heading link a heading of the page it names.
void tst_Readme::linkLeadsSomewhere()
{
    QFETCH(QString, page);
    QFETCH(QString, target);

    const qsizetype hash = target.indexOf(QLatin1Char('#'));
    const QString path = target.left(hash);
    const QString fragment = hash < 0 ? QString() : target.mid(hash + 1);
    const QString file =
        path.isEmpty() ? page : QDir::cleanPath(QFileInfo(page).path() + QLatin1Char('/') + path);
    QVERIFY2(QFileInfo::exists(source.filePath(file)), qPrintable(file + " does not exist"));
    if (!fragment.isEmpty() && !fragment.startsWith(QLatin1Char('L')))
        QVERIFY2(anchorsOf(read(file)).contains(fragment),
                 qPrintable(file + " has no heading #" + fragment));
}

// The lesson is the README's middle: five stages in order, each with its table of where to look
// and its exercises.
void tst_Readme::eachStageSaysWhereToLookAndGivesExercises()
{
    const QString readme = withoutFences(read(QStringLiteral("README.md")));
    qsizetype from = 0;
    for (int stage = 0; stage <= 4; ++stage) {
        const qsizetype at = readme.indexOf(QStringLiteral("### Stage %1:").arg(stage), from);
        QVERIFY2(
            at >= 0,
            qPrintable(QStringLiteral("no stage %1 after stage %2").arg(stage).arg(stage - 1)));
        qsizetype end = readme.indexOf(QStringLiteral("\n### "), at + 1);
        const qsizetype nextSection = readme.indexOf(QStringLiteral("\n## "), at + 1);
        if (end < 0 || (nextSection >= 0 && nextSection < end))
            end = nextSection;
        const QString section = readme.mid(at, end - at);
        QVERIFY2(section.contains(QLatin1String("where to look")) ||
                     section.contains(QLatin1String("Where to look")),
                 qPrintable(QStringLiteral("stage %1 does not say where to look").arg(stage)));
        QVERIFY2(section.contains(QLatin1String("**Exercises.**")) &&
                     section.contains(QLatin1String("You should see")),
                 qPrintable(QStringLiteral("stage %1 has no exercises").arg(stage)));
        from = at + 1;
    }
}

QTEST_MAIN(tst_Readme)
#include "tst_readme.moc"
