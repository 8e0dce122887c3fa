#include "Lorvan2.h"
#include "accessibility.h"
#include "programs.h"

using a11y::change;
using a11y::reading;
using Role = QAccessible::Role;

namespace {

struct Lorvan2 : testsupport::Program<createForms> {
    QList<QWidget*> windows() const { return {main()}; }
    // The change the tables speak of: 255, 128, 0 typed and applied.
    void change() const { testsupport::Mixer{main(), "KFarbBox"}.apply("255", "128", "0"); }
};

} // namespace

class tst_Accessibility2 : public QObject {
    Q_OBJECT
private slots:
    void readings_data();
    void readings();
    void changes_data();
    void changes();
    void labelFor_data();
    void labelFor();
};

void tst_Accessibility2::readings_data()
{
    // clang-format off
    a11y::addReadingColumns();
    reading("FarbForm") << Role::Window << "MVC_Lorvan_2" << "" << "";
    reading("Label1") << Role::StaticText << "rot" << "" << "";
    reading("gruenEd") << Role::EditableText << "grün" << "" << "255";
    reading("FarbBox") << Role::Graphic << "eingestellte Farbe"
                       << "rot 255, grün 255, blau 255 (#FFFFFF)" << "";
    reading("KFarbBox") << Role::Graphic << "Komplementärfarbe" << "rot 0, grün 0, blau 0 (#000000)"
                        << "";
    // clang-format on
}

void tst_Accessibility2::readings()
{
    const Lorvan2 p;
    a11y::verifyReading(p.windows());
}

// The window works out the complement itself; readers hear it as the stage-0 window's.
void tst_Accessibility2::changes_data()
{
    // clang-format off
    a11y::addChangeColumns();
    change("FarbBox") << "rot 255, grün 128, blau 0 (#FF8000)" << "" << QAccessible::DescriptionChanged;
    change("KFarbBox") << "rot 0, grün 127, blau 255 (#007FFF)" << ""
                       << QAccessible::DescriptionChanged;
    // clang-format on
}

void tst_Accessibility2::changes()
{
    const Lorvan2 p;
    a11y::startRecording();
    p.change();
    a11y::verifyChange(p.windows());
}

void tst_Accessibility2::labelFor_data()
{
    // clang-format off
    a11y::addLabelColumns();
    QTest::newRow("eingestellte Farbe") << "Label7" << "FarbBox";
    QTest::newRow("Komplementärfarbe") << "Label8" << "KFarbBox";
    // clang-format on
}

void tst_Accessibility2::labelFor()
{
    const Lorvan2 p;
    a11y::verifyLabelFor(p.windows());
}

QTEST_MAIN(tst_Accessibility2)
#include "tst_accessibility2.moc"
