/*
 * Checks the program's lesson map for a stage with two windows and one model class: where
 * functions start, where members lie and which window owns the model. Addresses, sizes and the
 * model's offsets are taken from the compiled classes, so a changed layout needs no new numbers
 * here. File names, member names and kinds are literals and must follow the sources. Each test is
 * a pair, a _data slot that fills the rows and a slot that checks one row at a time.
 */
#include "lessonmap.h"
#include "uAddForm.h"
#include "uFarbForm.h"

#include <QTest>

#include <cstring>
#include <map>

using watch::LessonMap;
using watch::LessonMember;

// The model's own code: the linker routes the program's calls of the model through the probe's
// wraps, so a member pointer gives the wrap; the real function keeps its name behind __real_.
extern "C" void __real__ZN6TFarbe6setRGBEiii();

namespace {

// The members of a class in the map, by name.
std::map<std::string, const LessonMember*> membersOf(const char* className)
{
    // Holds pointers to the map's entries, not copies. A name listed twice would keep only its
    // last entry, so the size counts different names.
    std::map<std::string, const LessonMember*> byName;
    for (const LessonMember* m : LessonMap::program().members(className))
        byName[m->name] = m;
    return byName;
}

// The code address of a non-virtual member function: the first word of its pointer.
template <typename Member>
const void* codeOf(Member member)
{
    const void* address = nullptr;
    // Copies only the leading word; what a member pointer holds after it is not part of the code
    // address.
    std::memcpy(&address, &member, sizeof address);
    return address;
}

// Measures the distance in bytes from the start of the object to one of its fields. Both come by
// reference and the field must belong to this very object: a copy would have an address of its
// own.
template <typename Field>
std::size_t offsetIn(const TFarbe& colour, const Field& field)
{
    return std::size_t(reinterpret_cast<const char*>(&field) -
                       reinterpret_cast<const char*>(&colour));
}

} // namespace

class tst_LessonMap4 : public QObject {
    Q_OBJECT

private slots:
    void functionsOfBothWindows_data();
    void functionsOfBothWindows();
    void modelMembers_data();
    void modelMembers();
    void windowsOwnOrBorrowTheModel_data();
    void windowsOwnOrBorrowTheModel();
};

void tst_LessonMap4::functionsOfBothWindows_data()
{
    QTest::addColumn<const void*>("address");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("name");

    QTest::newRow("adder's setModell") << codeOf(&TAddForm::setModell) << "stage4/uAddForm.cpp"
                                       << "TAddForm"
                                       << "setModell";
    QTest::newRow("mixer's Anzeigen") << codeOf(&TfarbForm::Anzeigen) << "stage4/uFarbForm.cpp"
                                      << "TfarbForm"
                                      << "Anzeigen";
    QTest::newRow("model's setRGB") << reinterpret_cast<const void*>(&__real__ZN6TFarbe6setRGBEiii) << "model/edition4/uFarbModell.cpp"
                                    << "TFarbe"
                                    << "setRGB";
}

void tst_LessonMap4::functionsOfBothWindows()
{
    QFETCH(const void*, address);
    QFETCH(QString, file);
    QFETCH(QString, className);
    QFETCH(QString, name);

    const watch::LessonFunction* f = LessonMap::program().function(address);
    QVERIFY(f != nullptr);
    // The map answers for any address inside a function, so finding an entry is not enough: it
    // must also begin exactly here.
    QCOMPARE(reinterpret_cast<const void*>(f->begin), address);
    QCOMPARE(QString::fromStdString(f->file), file);
    QCOMPARE(QString::fromStdString(f->className), className);
    QCOMPARE(QString::fromStdString(f->name), name);
}

void tst_LessonMap4::modelMembers_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<std::size_t>("offset");
    QTest::addColumn<QString>("kind");

    // Edition 4's members are public: their places are read from an object.
    const TFarbe colour;
    // The rows keep offsets, not addresses, so the object may go when this function returns.
    QTest::newRow("rot") << "rot" << offsetIn(colour, colour.rot) << "int32";
    QTest::newRow("blau") << "blau" << offsetIn(colour, colour.blau) << "int32";
    QTest::newRow("gruen") << "gruen" << offsetIn(colour, colour.gruen) << "int32";
    QTest::newRow("first slot") << "OnAenderung1" << offsetIn(colour, colour.OnAenderung1)
                                << "slot";
    QTest::newRow("second slot") << "OnAenderung2" << offsetIn(colour, colour.OnAenderung2)
                                 << "slot";
}

void tst_LessonMap4::modelMembers()
{
    QFETCH(QString, member);
    QFETCH(std::size_t, offset);
    QFETCH(QString, kind);

    const auto members = membersOf("TFarbe");
    // Three colour components and two slots. Another member that the map lists for the model fails
    // every row here until the number follows.
    QCOMPARE(members.size(), std::size_t(5));
    const auto it = members.find(member.toStdString());
    // A missing name ends the test here, before the iterator is used.
    QVERIFY(it != members.end());
    QCOMPARE(it->second->offset, offset);
    QCOMPARE(QString::fromStdString(it->second->kind), kind);
}

void tst_LessonMap4::windowsOwnOrBorrowTheModel_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("kind");
    // The check knows the class only by its name, from which no size can be had, so each row
    // brings it along.
    QTest::addColumn<std::size_t>("size");

    QTest::newRow("adder owns its first model") << "TAddForm"
                                                << "ownModell"
                                                << "owns" << sizeof(TAddForm);
    // The adder has two members for the model with different kinds, and a map that mixed them up
    // would fail one of these two rows.
    QTest::newRow("adder borrows the model in use") << "TAddForm"
                                                    << "modell"
                                                    << "borrows" << sizeof(TAddForm);
    QTest::newRow("mixer owns the shared model") << "TfarbForm"
                                                 << "modell"
                                                 << "owns" << sizeof(TfarbForm);
    QTest::newRow("adder's bar") << "TAddForm"
                                 << "rotBar"
                                 << "other" << sizeof(TAddForm);
}

void tst_LessonMap4::windowsOwnOrBorrowTheModel()
{
    QFETCH(QString, className);
    QFETCH(QString, member);
    QFETCH(QString, kind);
    QFETCH(std::size_t, size);

    // The temporary byte array lives until the end of this statement, long enough for the call; a
    // pointer kept from it would not be valid afterwards.
    const auto members = membersOf(className.toLatin1().constData());
    const auto it = members.find(member.toStdString());
    QVERIFY(it != members.end());
    QCOMPARE(QString::fromStdString(it->second->kind), kind);
    // The member's first pointer-sized word must lie inside the object and, by the next check, on
    // a pointer boundary: with eight-byte pointers the offset is a multiple of 8.
    QVERIFY(it->second->offset + sizeof(void*) <= size);
    QCOMPARE(it->second->offset % alignof(void*), std::size_t(0));
    // The adder's two references to the model are declared side by side.
    if (className == QStringLiteral("TAddForm") && member == QStringLiteral("modell"))
        QCOMPARE(it->second->offset,
                 members.at("ownModell")->offset + sizeof(std::unique_ptr<TFarbe>));
}

// No application object is needed, as the windows are used only for their addresses and sizes and
// never created.
QTEST_APPLESS_MAIN(tst_LessonMap4)

#include "tst_lessonmap4.moc"
