/*
 * Checks the accessible texts and events of the stage-2 window by the same scheme as stage 0:
 * start() makes the program, change() types and applies a colour, and the row methods state what
 * StageTest is to expect before and after. The reading rows are a sample of the controls; Label7
 * and Label8, for instance, appear in the label pairs alone.
 */
#include "Lorvan2.h"
#include "accessibility.h"
#include "programs.h"

using a11y::change;
using a11y::reading;
using Role = QAccessible::Role;

namespace {

struct Lorvan2 : testsupport::Program<createForms>, a11y::Run {
    QList<QWidget*> windows() const override { return {main()}; }
    // The change the tables speak of: 255, 128, 0 typed and applied.
    void change() const override
    {
        // With the same input as for stage 0, the change rows for both boxes are the same there
        // and here.
        testsupport::Mixer{main(), "KFarbBox"}.apply("255", "128", "0");
    }
};

} // namespace

class tst_Accessibility2 : public a11y::StageTest {
    Q_OBJECT
    std::unique_ptr<a11y::Run> start() const override { return std::make_unique<Lorvan2>(); }
    void readingRows() const override;
    void changeRows() const override;
    void labelRows() const override;
};

void tst_Accessibility2::readingRows() const
{
    // clang-format off
    reading("FarbForm") << Role::Window << "MVC_Lorvan_2" << "" << "";
    reading("Label1") << Role::StaticText << "rot" << "" << "";
    reading("gruenEd") << Role::EditableText << "grün" << "" << "255";
    reading("FarbBox") << Role::Graphic << "eingestellte Farbe"
                       << "rot 255, grün 255, blau 255 (#FFFFFF)" << "";
    reading("KFarbBox") << Role::Graphic << "Komplementärfarbe" << "rot 0, grün 0, blau 0 (#000000)"
                        << "";
    // clang-format on
}

// The window works out the complement itself; readers hear it as the stage-0 window's.
void tst_Accessibility2::changeRows() const
{
    // clang-format off
    change("FarbBox") << "eingestellte Farbe" << "rot 255, grün 128, blau 0 (#FF8000)" << ""
                      << a11y::Told{QAccessible::DescriptionChanged};
    // Green shows the rounding-free sum: 255 - 128 = 127, or 7F in hex.
    change("KFarbBox") << "Komplementärfarbe" << "rot 0, grün 127, blau 255 (#007FFF)" << ""
                       << a11y::Told{QAccessible::DescriptionChanged};
    // clang-format on
}

void tst_Accessibility2::labelRows() const
{
    // clang-format off
    QTest::newRow("eingestellte Farbe") << "Label7" << "FarbBox";
    // The tag is what a failure report shows; the label and the control it belongs to follow it.
    QTest::newRow("Komplementärfarbe") << "Label8" << "KFarbBox";
    // clang-format on
}

QTEST_MAIN(tst_Accessibility2)
#include "tst_accessibility2.moc"
