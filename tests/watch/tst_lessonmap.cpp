/*
 * Checks the lesson map in two ways: against the code this very program was built from, and
 * against a small hand-written table whose answers are known beforehand. The first group takes
 * real code addresses, asks LessonMap::program() about them and compares the answers with the
 * source files, so the checkout must be there at run time. The second group gives text to
 * LessonMap::parse and depends on no build. The last test works from outside: it strips a copy of
 * the printer program and expects the same output from it. The tests share nothing but the
 * program's one map, so their order does not matter.
 */
#include "lessonmap.h"
#include "uForm.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using watch::LessonFunction;
using watch::LessonMap;

// The model's own code: the linker routes the program's calls of the model through the probe's
// wraps, so a member pointer gives the wrap; the real function keeps its name behind __real_.
extern "C" void __real__ZN6TFarbe6setRGBEiii();
// Both are declared without parameters or result because only their addresses are taken; they must
// not be called through these declarations. The part after __real_ has to match the compiler's
// mangled name exactly, or the program does not link.
extern "C" void __real__ZNK6TFarbe7getHTMLB5cxx11Ev();

namespace {

// The code address of a non-virtual member function: the first word of its pointer.
template <typename Member>
const void* codeOf(Member member)
{
    // A member pointer may be wider than a code address, as it also carries an adjustment of this.
    // It must not be narrower, or the copy below would read past its end.
    static_assert(sizeof(Member) >= sizeof(void*));
    const void* address = nullptr;
    // C++ has no cast from a member pointer to an object pointer, so the bytes are copied.
    std::memcpy(&address, &member, sizeof address);
    return address;
}

const void* at(std::uintptr_t address) { return reinterpret_cast<const void*>(address); }

// The lines of a file of the checkout, numbered from 1 (index 0 stays empty).
QStringList sourceLines(const std::string& file)
{
    // The map names its files relative to the root of the checkout, so the root goes in front.
    QFile source(QStringLiteral(LORVAN_SOURCE_DIR "/") + QString::fromStdString(file));
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The extra newline in front makes the empty element 0: "a\nb" is split as "\na\nb" into "",
    // "a", "b", and lines[1] is the first line, as in the map.
    return (QStringLiteral("\n") + QString::fromUtf8(source.readAll())).split(QLatin1Char('\n'));
}

// The line of the brace that closes the function whose definition starts at line first.
int closingLine(const QStringList& lines, int first)
{
    // Relies on the layout of the sources: inner braces are indented, so the first brace in column
    // 0 from here on ends the function.
    for (int i = first; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1Char('}')))
            return i;
    }
    return 0;
}

// Gives every entry of one function, since the compiler may split its code into several ranges.
// The pointers lead into the map's own list, so the map must outlive them.
std::vector<const LessonFunction*> parts(const LessonMap& map, const char* className,
                                         const char* name)
{
    std::vector<const LessonFunction*> found;
    for (const LessonFunction& f : map.functions()) {
        if (f.className == className && f.name == name)
            found.push_back(&f);
    }
    return found;
}

// Gives the program's standard output, or a text that starts with "failed: " and holds both of its
// outputs. Callers compare the text, so a failure shows its reason in the test's message.
QString run(const QString& program, const QStringList& arguments = {})
{
    QProcess process;
    process.start(program, arguments);
    // The wait comes first, since exit status and code mean something only after the process has
    // ended. A program that does not start, runs over a minute, crashes or returns non-zero counts
    // as failed.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QStringLiteral("failed: ") + program + QLatin1Char(' ') +
               QString::fromLocal8Bit(process.readAllStandardError()) +
               QString::fromLocal8Bit(process.readAllStandardOutput());
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// A small table with the cases that the build's tables rarely show: two functions with a gap,
// a free function, rows for a function's start, lines that are no entries.
constexpr const char* smallTable = "F 1000 1010 stage9/uForm.cpp 3 5 TForm Show\n"
                                   "F 1020 1030 stage9/main.cpp 7 8 - main\n"
                                   "L 1000 stage9/uForm.cpp 3\n"
                                   "L 1004 stage9/uForm.cpp 5\n"
                                   "L 1020 stage9/main.cpp 8\n"
                                   "M TForm width 4 int32\n"
                                   "M TForm model 16 owns\n"
                                   "M TForm colour 8 other\n"
                                   "M TModel red 0 int32\n"
                                   "F 2000 1ff0 stage9/bad.cpp 1 1 - backwards\n"
                                   "F zz 3000 stage9/bad.cpp 1 1 - nothex\n"
                                   "X whatever\n"
                                   "\n";
// Stands for the load address that parse adds to the table's addresses: the row for 1004 answers
// at 0x7f1004.
constexpr std::uintptr_t smallBias = 0x7f0000;

} // namespace

// Qt Test runs a slot once for each row of the _data slot of the same name, and the other slots
// once.
class tst_LessonMap : public QObject {
    Q_OBJECT

private slots:
    void programCarriesItsLessonFiles();
    void functionFoundByItsAddress_data();
    void functionFoundByItsAddress();
    void everyAddressOfAFunctionHasALineOfItsBody();
    void membersOfTheWindowAndItsModel();
    void parseSmallTable_data();
    void parseSmallTable();
    void parseSmallTableMembers();
    void parseEmptyTable();
    void strippedCopyKeepsTheMap();
};

void tst_LessonMap::programCarriesItsLessonFiles()
{
    const LessonMap& map = LessonMap::program();
    QVERIFY(!map.empty());
    // Compares addresses, not contents: each call must give the same map, so that pointers into it
    // stay good from one call to the next.
    QCOMPARE(&LessonMap::program(), &map);
    // The test links the windows and the model of stage 0, nothing of the other stages.
    const std::vector<std::string> expected{"model/edition0/uFarbModell.cpp", "stage0/uForm.cpp"};
    QCOMPARE(map.files(), expected);
}

void tst_LessonMap::functionFoundByItsAddress_data()
{
    QTest::addColumn<const void*>("address");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");
    // Empty where the text of the first statement is not compared; such a row still checks the
    // range of its lines.
    QTest::addColumn<QString>("firstStatement");

    QTest::newRow("window's Anzeigen") << codeOf(&TFarbForm::Anzeigen) << "stage0/uForm.cpp"
                                       << "TFarbForm"
                                       << "Anzeigen"
                                       << "FarbBox->setFill(modell->getFarbe());";
    QTest::newRow("model's setRGB") << reinterpret_cast<const void*>(&__real__ZN6TFarbe6setRGBEiii) << "model/edition0/uFarbModell.cpp"
                                    << "TFarbe"
                                    << "setRGB"
                                    << "";
    QTest::newRow("model's getHTML") << reinterpret_cast<const void*>(&__real__ZNK6TFarbe7getHTMLB5cxx11Ev) << "model/edition0/uFarbModell.cpp"
                                     << "TFarbe"
                                     << "getHTML"
                                     << "";
}

void tst_LessonMap::functionFoundByItsAddress()
{
    QFETCH(const void*, address);
    QFETCH(QString, file);
    QFETCH(QString, className);
    QFETCH(QString, name);
    QFETCH(QString, firstStatement);

    const LessonMap& map = LessonMap::program();
    const LessonFunction* f = map.function(address);
    QVERIFY(f != nullptr);
    QCOMPARE(at(f->begin), address);
    QCOMPARE(QString::fromStdString(f->file), file);
    QCOMPARE(QString::fromStdString(f->className), className);
    QCOMPARE(QString::fromStdString(f->name), name);
    // The range is half open: the last byte belongs to the function and end does not. Another
    // function may start right at end, so the next check asks for a different answer, not for
    // null.
    QCOMPARE(map.function(at(f->end - 1)), f);
    QVERIFY(map.function(at(f->end)) != f);

    const QStringList lines = sourceLines(f->file);
    // Comes before the first use of lines as an index, and also catches a source file that could
    // not be read, whose list is empty.
    QVERIFY(f->declLine > 0 && int(f->declLine) < lines.size());
    QVERIFY2(
        lines[f->declLine].contains(className + QStringLiteral("::") + name + QLatin1Char('(')),
        qPrintable(lines[f->declLine]));
    // Both bounds are strict, so a function for this test needs its head, first statement and
    // closing brace on three different lines.
    QVERIFY(f->firstLine > f->declLine);
    QVERIFY(int(f->firstLine) < closingLine(lines, f->declLine));
    if (!firstStatement.isEmpty())
        QCOMPARE(lines[f->firstLine].trimmed(), firstStatement);
    // The function's first row is its head or its opening brace, whichever the compiler gave.
    QVERIFY(map.line(address) >= f->declLine && map.line(address) <= f->firstLine);
}

void tst_LessonMap::everyAddressOfAFunctionHasALineOfItsBody()
{
    // A private handler, found by its name; the optimiser may have moved a cold part away.
    const LessonMap& map = LessonMap::program();
    const auto found = parts(map, "TFarbForm", "okBtnClick");
    // Without this the loop below would run zero times and the test would pass with nothing
    // checked.
    QVERIFY(!found.empty());
    const QStringList lines = sourceLines("stage0/uForm.cpp");
    for (const LessonFunction* f : found) {
        QCOMPARE(f->file, std::string("stage0/uForm.cpp"));
        QVERIFY(lines[f->declLine].contains(QStringLiteral("void TFarbForm::okBtnClick()")));
        // Also under Clang, which gives the zeros no code.
        QCOMPARE(lines[f->firstLine].trimmed(), QStringLiteral("std::int32_t r = 0, g = 0, b = 0;"));
        const auto last = unsigned(closingLine(lines, f->declLine));
        for (std::uintptr_t a = f->begin; a < f->end; ++a) {
            const unsigned line = map.line(at(a));
            QVERIFY2(
                line >= f->declLine && line <= last,
                qPrintable(QStringLiteral("line %1 at offset %2").arg(line).arg(a - f->begin)));
        }
    }
    // What follows the first part depends on the linker, so only agreement is asked: an address
    // has a line exactly when some function holds it.
    QCOMPARE(map.line(at(found.front()->end)) == 0,
             map.function(at(found.front()->end)) == nullptr);
}

void tst_LessonMap::membersOfTheWindowAndItsModel()
{
    const LessonMap& map = LessonMap::program();
    // Edition 0 keeps its components private: their places are the three words of the object.
    QCOMPARE(sizeof(TFarbe), 3 * sizeof(std::int32_t));
    const auto colour = map.members("TFarbe");
    QCOMPARE(colour.size(), std::size_t(3));
    // In the order of storage, where blau comes before gruen: with four-byte components the
    // offsets are 0, 4 and 8.
    const char* names[] = {"rot", "blau", "gruen"};
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(colour[i]->name, std::string(names[i]));
        QCOMPARE(colour[i]->offset, i * sizeof(std::int32_t));
        QCOMPARE(colour[i]->kind, std::string("int32"));
    }
    // The window's own members after those of the mixer layout it derives from.
    const auto window = map.members("TFarbForm");
    std::map<std::string, const watch::LessonMember*> byName;
    for (const watch::LessonMember* m : window) {
        // Takes each member as at least one pointer wide; a smaller one at the very end of the
        // window would fail here.
        QVERIFY2(m->offset + sizeof(void*) <= sizeof(TFarbForm), m->name.c_str());
        byName[m->name] = m;
    }
    // Checked before the subscripts below, because operator[] adds a null pointer for a name it
    // does not find.
    QVERIFY(byName.count("modell") && byName.count("rotEd") && byName.count("KFarbBox"));
    QCOMPARE(byName["modell"]->kind, std::string("owns"));
    QCOMPARE(byName["KFarbBox"]->kind, std::string("other"));
    QVERIFY(byName["rotEd"]->offset < byName["HTMLLB"]->offset);
    // KFarbBox takes one pointer and modell follows without a gap, so a member declared between
    // them breaks this.
    QCOMPARE(byName["modell"]->offset, byName["KFarbBox"]->offset + sizeof(void*));
    QVERIFY(map.members("QWidget").empty());
}

void tst_LessonMap::parseSmallTable_data()
{
    QTest::addColumn<std::uintptr_t>("address");
    QTest::addColumn<QString>("function");
    QTest::addColumn<unsigned>("line");

    QTest::newRow("before the first function") << smallBias + 0xfff << "" << 0u;
    QTest::newRow("at a function's start") << smallBias + 0x1000 << "Show" << 3u;
    QTest::newRow("between two rows") << smallBias + 0x1003 << "Show" << 3u;
    QTest::newRow("at a row") << smallBias + 0x1004 << "Show" << 5u;
    QTest::newRow("last byte of a function") << smallBias + 0x100f << "Show" << 5u;
    QTest::newRow("end of a function") << smallBias + 0x1010 << "" << 0u;
    QTest::newRow("between two functions") << smallBias + 0x1018 << "" << 0u;
    QTest::newRow("in a free function") << smallBias + 0x1025 << "main" << 8u;
    QTest::newRow("after the last function") << smallBias + 0x1030 << "" << 0u;
    // The entry runs from 2000 down to 1ff0; the address lies between the two, where a parser that
    // swapped them would find it.
    QTest::newRow("a backwards entry is none") << smallBias + 0x1ff8 << "" << 0u;
    QTest::newRow("without the load address") << std::uintptr_t(0x1004) << "" << 0u;
}

void tst_LessonMap::parseSmallTable()
{
    QFETCH(std::uintptr_t, address);
    QFETCH(QString, function);
    QFETCH(unsigned, line);

    const LessonMap map = LessonMap::parse(smallTable, smallBias);
    const LessonFunction* f = map.function(at(address));
    QCOMPARE(f ? QString::fromStdString(f->name) : QString(), function);
    QCOMPARE(map.line(at(address)), line);
    // Four F rows go in and two come out: the one that ends before it begins and the one with an
    // unreadable address are dropped.
    QCOMPARE(map.functions().size(), std::size_t(2));
    // Sorted and without repeats, although the table names uForm.cpp first and in several rows.
    const std::vector<std::string> files{"stage9/main.cpp", "stage9/uForm.cpp"};
    QCOMPARE(map.files(), files);
    const LessonFunction& show = map.functions().front();
    QCOMPARE(show.className, std::string("TForm"));
    QCOMPARE(show.declLine, 3u);
    QCOMPARE(show.firstLine, 5u);
    // The "-" in the class column means a free function and is read as an empty name.
    QCOMPARE(map.functions().back().className, std::string());
}

void tst_LessonMap::parseSmallTableMembers()
{
    const LessonMap map = LessonMap::parse(smallTable, smallBias);
    const auto form = map.members("TForm");
    QCOMPARE(form.size(), std::size_t(3));
    // Members come by offset, not in table order: 4, 16, 8 in the table become width, colour,
    // model.
    QCOMPARE(form[0]->name, std::string("width"));
    QCOMPARE(form[1]->name, std::string("colour"));
    QCOMPARE(form[1]->offset, std::size_t(8));
    QCOMPARE(form[2]->kind, std::string("owns"));
    QCOMPARE(map.members("TModel").size(), std::size_t(1));
    // The class name must match as a whole; the beginning of "TForm" finds nothing.
    QVERIFY(map.members("TFor").empty());
    QVERIFY(map.members("").empty());
}

void tst_LessonMap::parseEmptyTable()
{
    // The last table has an F row with too few fields. Were it taken, its range would start at
    // 0x1001 with this load address, which is the address asked for below.
    for (const char* table : {"", "\n\n", "garbage\nF 1 2\n"}) {
        const LessonMap map = LessonMap::parse(table, 0x1000);
        QVERIFY(map.empty());
        QVERIFY(map.files().empty());
        QCOMPARE(map.function(at(0x1001)), nullptr);
        QCOMPARE(map.line(at(0x1001)), 0u);
        QVERIFY(map.members("TFarbe").empty());
    }
}

void tst_LessonMap::strippedCopyKeepsTheMap()
{
    // What the Debian package build does to a program: the debug information goes to a file of
    // its own, the program keeps only what it runs with.
    const QString original = QStringLiteral(LORVAN_LESSONMAP_PRINT);
    const QString printed = run(original);
    // The count of lines matters, because two empty outputs would be equal in the last comparison.
    QVERIFY2(!printed.startsWith(QStringLiteral("failed")) && printed.count('\n') > 10,
             qPrintable(printed));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("lessonmap-print"));
    const QString debug = dir.filePath(QStringLiteral("lessonmap-print.debug"));
    QVERIFY(QFile::copy(original, copy));
    // Must run before the strip, while the copy still has its debug information. An empty result
    // means that the tool succeeded and printed nothing.
    QCOMPARE(run(QStringLiteral(LORVAN_OBJCOPY), {"--only-keep-debug", copy, debug}), QString());
    QCOMPARE(run(QStringLiteral(LORVAN_STRIP),
                 {"--remove-section=.comment", "--remove-section=.note", "--strip-unneeded", copy}),
             QString());
    const QString sections = run(QStringLiteral(LORVAN_READELF), {"-S", "--wide", copy});
    QVERIFY(sections.contains(QStringLiteral(".lorvan_lesson")));
    // Shows that the strip took effect; otherwise the last comparison would only repeat the first
    // run.
    QVERIFY2(!sections.contains(QStringLiteral(".debug_info")), qPrintable(sections));
    QCOMPARE(run(copy), printed);
}

// Needs no application object: no window is created, and the processes are waited for without an
// event loop.
QTEST_APPLESS_MAIN(tst_LessonMap)

#include "tst_lessonmap.moc"
