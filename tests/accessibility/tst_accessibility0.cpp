#include "Lorvan0.h"
#include "accessibility.h"
#include "programs.h"

using a11y::change;
using a11y::reading;
using Role = QAccessible::Role;

namespace {

struct Lorvan0 : testsupport::Program<createForms> {
    QList<QWidget*> windows() const { return {main()}; }
    // The change the tables speak of: 255, 128, 0 typed and applied.
    void change() const { testsupport::Mixer{main(), "KFarbBox"}.apply("255", "128", "0"); }
};

} // namespace

class tst_Accessibility0 : public QObject {
    Q_OBJECT
private slots:
    void readings_data();
    void readings();
    void changes_data();
    void changes();
    void labelFor_data();
    void labelFor();
};

void tst_Accessibility0::readings_data()
{
    // clang-format off
    a11y::addReadingColumns();
    reading("FarbForm") << Role::Window << "MVC_Lorvan0" << "" << "";
    reading("Label1") << Role::StaticText << "rot" << "" << "";
    reading("Label2") << Role::StaticText << "grün" << "" << "";
    reading("Label3") << Role::StaticText << "blau" << "" << "";
    reading("rotEd") << Role::EditableText << "rot" << "" << "255";
    reading("okBtn") << Role::Button << "übernehmen" << "" << "";
    reading("Label7") << Role::StaticText << "eingestellte Farbe" << "" << "";
    reading("Label8") << Role::StaticText << "Komplementärfarbe" << "" << "";
    reading("FarbBox") << Role::Graphic << "eingestellte Farbe"
                       << "rot 255, grün 255, blau 255 (#FFFFFF)" << "";
    reading("KFarbBox") << Role::Graphic << "Komplementärfarbe" << "rot 0, grün 0, blau 0 (#000000)"
                        << "";
    reading("HTMLLB") << Role::StaticText << "HTML-Farbcode" << "#FFFFFF" << "";
    reading("endBtn") << Role::Button << "beenden" << "" << "";
    // clang-format on
}

void tst_Accessibility0::readings()
{
    const Lorvan0 p;
    a11y::verifyReading(p.windows());
}

void tst_Accessibility0::changes_data()
{
    // clang-format off
    a11y::addChangeColumns();
    change("FarbBox") << "rot 255, grün 128, blau 0 (#FF8000)" << "" << QAccessible::DescriptionChanged;
    change("KFarbBox") << "rot 0, grün 127, blau 255 (#007FFF)" << ""
                       << QAccessible::DescriptionChanged;
    change("HTMLLB") << "#FF8000" << "" << QAccessible::DescriptionChanged;
    change("Label1") << "" << "" << QAccessible::InvalidEvent;
    // clang-format on
}

void tst_Accessibility0::changes()
{
    const Lorvan0 p;
    a11y::startRecording();
    p.change();
    a11y::verifyChange(p.windows());
}

void tst_Accessibility0::labelFor_data()
{
    // clang-format off
    a11y::addLabelColumns();
    QTest::newRow("eingestellte Farbe") << "Label7" << "FarbBox";
    QTest::newRow("Komplementärfarbe") << "Label8" << "KFarbBox";
    // clang-format on
}

void tst_Accessibility0::labelFor()
{
    const Lorvan0 p;
    a11y::verifyLabelFor(p.windows());
}

QTEST_MAIN(tst_Accessibility0)
#include "tst_accessibility0.moc"
