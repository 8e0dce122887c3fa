/*
 * Checks two windows together, the mixer and the adder, both as they read to a screen reader and
 * as they follow a value set by one. The row methods and start() serve StageTest; change() shows
 * the adder and applies a colour in the mixer, and the change rows look at both windows.
 * assistiveInput takes the other direction on a Lorvan3 of its own: it sets a bar in the adder,
 * then checks the colour in the mixer's two boxes and in the adder's numbers and circles.
 */
#include "Lorvan3.h"
#include "accessibility.h"
#include "mixpanelpoints.h"
#include "programs.h"

using a11y::change;
using a11y::reading;
using Role = QAccessible::Role;

namespace {

struct Lorvan3 : testsupport::Program<createForms>, a11y::Run {
    // AddForm comes from outside the struct, unlike main(); both windows are listed because the
    // rows name controls in both.
    QList<QWidget*> windows() const override { return {main(), AddForm}; }
    // Built anew on each call around the main window; KompFarbBox is this window's name for the
    // complement box.
    testsupport::Mixer mixer() const { return {main(), "KompFarbBox"}; }
    void showAdder() const { QTest::mouseClick(mixer().get("addBtn"), Qt::LeftButton); }
    // The change the tables speak of: the adder shown, then 0, 128, 255 typed and applied.
    void change() const override
    {
        // The adder opens before the colour is applied, so the change reaches its circles and
        // numbers while it is on show.
        showAdder();
        mixer().apply("0", "128", "255");
    }
};

} // namespace

class tst_Accessibility3 : public a11y::StageTest {
    Q_OBJECT
    std::unique_ptr<a11y::Run> start() const override { return std::make_unique<Lorvan3>(); }
    void readingRows() const override;
    void changeRows() const override;
    void labelRows() const override;

private slots:
    void assistiveInput_data();
    void assistiveInput();
};

void tst_Accessibility3::readingRows() const
{
    // clang-format off
    reading("farbForm") << Role::Window << "MVC_Lorvanmischer" << "" << "";
    // Both windows have a control named Label1, so a bare name would not tell them apart; hence
    // the window's name in front.
    reading("farbForm/Label1") << Role::StaticText << "rot" << "" << "";
    reading("farbForm/FarbBox") << Role::Graphic << "eingestellte Farbe"
                                << "rot 255, grün 255, blau 255 (#FFFFFF)" << "";
    reading("farbForm/KompFarbBox") << Role::Graphic << "Komplementärfarbe"
                                    << "rot 0, grün 0, blau 0 (#000000)" << "";
    reading("farbForm/addBtn") << Role::Button << "Addierer" << "" << "";
    reading("AddForm") << Role::Window << "MVC_Farbaddierer" << "" << "";
    reading("AddForm/Label1") << Role::StaticText << "rot" << "" << "";
    reading("AddForm/rotShape") << Role::Graphic << "roter Kreis"
                                << "rot 255, grün 0, blau 0 (#FF0000)" << "";
    reading("AddForm/rotLbl") << Role::StaticText << "Rotanteil 255" << "255" << "";
    reading("AddForm/ScrollBar1") << Role::ScrollBar << "rot" << "" << "255";
    reading("AddForm/ScrollBar2") << Role::ScrollBar << "grün" << "" << "255";
    reading("AddForm/ScrollBar3") << Role::ScrollBar << "blau" << "" << "255";
    reading("AddForm/schliessBtn") << Role::Button << "schließen" << "" << "";
    // clang-format on
}

// The mixer refreshes both windows; the adder's bars stay where they were.
void tst_Accessibility3::changeRows() const
{
    // clang-format off
    change("farbForm/FarbBox") << "eingestellte Farbe" << "rot 0, grün 128, blau 255 (#0080FF)" << ""
                               << a11y::Told{QAccessible::DescriptionChanged};
    // 255 minus 0, 128 and 255 gives 255, 127 and 0, in hex FF7F00.
    change("farbForm/KompFarbBox") << "Komplementärfarbe" << "rot 255, grün 127, blau 0 (#FF7F00)" << ""
                                   << a11y::Told{QAccessible::DescriptionChanged};
    change("AddForm/rotShape") << "roter Kreis" << "rot 0, grün 0, blau 0 (#000000)" << ""
                               << a11y::Told{QAccessible::DescriptionChanged};
    change("AddForm/gruenLbl") << "Grünanteil 128" << "128" << ""
                               << a11y::Told{QAccessible::NameChanged, QAccessible::DescriptionChanged};
    change("AddForm/blauLbl") << "Blauanteil 255" << "255" << "" << a11y::Told{};
    // The red circle has gone to 0, yet its bar is expected to keep 255 and send no ValueChanged.
    // Refreshing the bars from the mixer's colour would break this row.
    change("AddForm/ScrollBar1") << "rot" << "" << "255" << a11y::Told{};
    // clang-format on
}

void tst_Accessibility3::labelRows() const
{
    // clang-format off
    QTest::newRow("complement") << "farbForm/Label8" << "farbForm/KompFarbBox";
    QTest::newRow("colour word") << "AddForm/Label2" << "AddForm/ScrollBar2";
    QTest::newRow("number") << "AddForm/gruenLbl" << "AddForm/ScrollBar2";
    // clang-format on
}

void tst_Accessibility3::assistiveInput_data()
{
    // clang-format off
    a11y::addAssistiveColumns();

    // Bare bar names are enough here, since setRowBar is given the adder window itself.
    QTest::newRow("red to 100") << "ScrollBar1" << 100 << QList{100, 255, 255};
    QTest::newRow("green to 0") << "ScrollBar2" << 0 << QList{255, 0, 255};
    // clang-format on
}

// A value set through an adder bar's accessible value is the user's own: it reaches the mixer's
// model, and both windows follow.
void tst_Accessibility3::assistiveInput()
{
    const Lorvan3 p;
    p.showAdder();
    const QList<int> rgb = a11y::setRowBar(AddForm);

    const QColor colour(rgb[0], rgb[1], rgb[2]);
    QCOMPARE(p.mixer().colour(), colour);
    // For the row that sets red to 100, the colour is 100, 255, 255 and the complement 155, 0, 0.
    QCOMPARE(p.mixer().complement(),
             QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue()));
    QCOMPARE(testsupport::numberTexts(AddForm), a11y::decimals(rgb));
    mixpanel::verifyPanel(testsupport::control(AddForm, "Panel1"), rgb[0], rgb[1], rgb[2]);
}

QTEST_MAIN(tst_Accessibility3)
#include "tst_accessibility3.moc"
