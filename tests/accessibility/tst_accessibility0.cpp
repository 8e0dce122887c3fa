/*
 * Checks what a screen reader is told about the stage-0 window, at the start and after one change
 * of colour. The test class supplies the data: start() makes a Lorvan0, and the three row methods
 * give the expected role, name, description and value at the start, the texts and announced events
 * after change(), and pairs of label and control. They are private overrides, reached through
 * StageTest.
 */
#include "Lorvan0.h"
#include "accessibility.h"
#include "programs.h"

using a11y::change;
using a11y::reading;
using Role = QAccessible::Role;

namespace {

struct Lorvan0 : testsupport::Program<createForms>, a11y::Run {
    QList<QWidget*> windows() const override { return {main()}; }
    // The change the tables speak of: 255, 128, 0 typed and applied.
    void change() const override
    {
        // Three different values, so that mixed-up components would show: red stays at its 255,
        // green and blue move. The second argument names the complement box, which stage 3 calls
        // KompFarbBox.
        testsupport::Mixer{main(), "KFarbBox"}.apply("255", "128", "0");
    }
};

} // namespace

class tst_Accessibility0 : public a11y::StageTest {
    Q_OBJECT
    std::unique_ptr<a11y::Run> start() const override { return std::make_unique<Lorvan0>(); }
    void readingRows() const override;
    void changeRows() const override;
    void labelRows() const override;
};

void tst_Accessibility0::readingRows() const
{
    // clang-format off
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
    // The name puts the code into words and the description holds it bare, so a new colour alters
    // both texts.
    reading("HTMLLB") << Role::StaticText << "HTML-Farbcode #FFFFFF" << "#FFFFFF" << "";
    reading("endBtn") << Role::Button << "beenden" << "" << "";
    // clang-format on
}

void tst_Accessibility0::changeRows() const
{
    // clang-format off
    change("FarbBox") << "eingestellte Farbe" << "rot 255, grün 128, blau 0 (#FF8000)" << ""
                      << a11y::Told{QAccessible::DescriptionChanged};
    // The complement is 255 minus each component: 255, 128, 0 gives 0, 127, 255, in hex 00, 7F,
    // FF.
    change("KFarbBox") << "Komplementärfarbe" << "rot 0, grün 127, blau 255 (#007FFF)" << ""
                       << a11y::Told{QAccessible::DescriptionChanged};
    change("HTMLLB") << "HTML-Farbcode #FF8000" << "#FF8000" << ""
                     << a11y::Told{QAccessible::NameChanged, QAccessible::DescriptionChanged};
    // The empty list expects silence: the word does not depend on the colour.
    change("Label1") << "rot" << "" << "" << a11y::Told{};
    // clang-format on
}

void tst_Accessibility0::labelRows() const
{
    // clang-format off
    QTest::newRow("eingestellte Farbe") << "Label7" << "FarbBox";
    QTest::newRow("Komplementärfarbe") << "Label8" << "KFarbBox";
    // clang-format on
}

QTEST_MAIN(tst_Accessibility0)
#include "tst_accessibility0.moc"
