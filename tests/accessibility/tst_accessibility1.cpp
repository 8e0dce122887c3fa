/*
 * Checks how the stage-1 window, with its bars, circles and numbers, presents itself to screen
 * readers and takes input from them. The row methods feed StageTest with the expected readings,
 * the announcements after the Home key and the label pairs, and start() gives it a Lorvan1 to run
 * them on. assistiveInput goes the other way: for each row it builds a Lorvan1 of its own, sets a
 * bar through its accessible value and compares numbers and circles with the row's components.
 */
#include "Lorvan1.h"
#include "accessibility.h"
#include "mixpanelpoints.h"
#include "programs.h"

using a11y::change;
using a11y::reading;
using Role = QAccessible::Role;

namespace {

struct Lorvan1 : testsupport::Program<createForms>, a11y::Run {
    QList<QWidget*> windows() const override { return {main()}; }
    QWidget* get(const char* name) const { return testsupport::control(main(), name); }
    // The change the tables speak of: the user takes the red bar to 0 with Home.
    void change() const override
    {
        get("rotBar")->setFocus();
        // The key goes to the window, and Qt passes it on to the widget with the focus, so the
        // focus has to be set first. windowHandle() is null until the window exists natively,
        // which must have happened by then.
        QTest::keyClick(main()->windowHandle(), Qt::Key_Home);
    }
};

} // namespace

class tst_Accessibility1 : public a11y::StageTest {
    Q_OBJECT
    std::unique_ptr<a11y::Run> start() const override { return std::make_unique<Lorvan1>(); }
    void readingRows() const override;
    void changeRows() const override;
    void labelRows() const override;

private slots:
    void assistiveInput_data();
    void assistiveInput();
};

void tst_Accessibility1::readingRows() const
{
    // clang-format off
    reading("FarbForm2") << Role::Window << "MVC_Lorvan_1" << "" << "";
    reading("Label4") << Role::StaticText << "Additive Mischung" << "" << "";
    reading("Panel1") << Role::Pane << "Additive Mischung" << "" << "";
    reading("rotShape") << Role::Graphic << "roter Kreis" << "rot 255, grün 0, blau 0 (#FF0000)"
                        << "";
    reading("gruenShape") << Role::Graphic << "grüner Kreis" << "rot 0, grün 255, blau 0 (#00FF00)"
                          << "";
    reading("blauShape") << Role::Graphic << "blauer Kreis" << "rot 0, grün 0, blau 255 (#0000FF)"
                         << "";
    reading("FarbControler") << Role::Grouping << "Farbmischer" << "" << "";
    reading("Label1") << Role::StaticText << "rot" << "" << "";
    reading("Label2") << Role::StaticText << "grün" << "" << "";
    reading("Label3") << Role::StaticText << "blau" << "" << "";
    // Name and description both carry the number, so moving the bar changes two texts here; a
    // circle keeps its name and changes in its description alone.
    reading("rotLbl") << Role::StaticText << "Rotanteil 255" << "255" << "";
    reading("gruenLbl") << Role::StaticText << "Grünanteil 255" << "255" << "";
    reading("blauLbl") << Role::StaticText << "Blauanteil 255" << "255" << "";
    reading("rotBar") << Role::ScrollBar << "rot" << "" << "255";
    reading("gruenBar") << Role::ScrollBar << "grün" << "" << "255";
    reading("blauBar") << Role::ScrollBar << "blau" << "" << "255";
    // clang-format on
}

void tst_Accessibility1::changeRows() const
{
    // clang-format off
    change("rotBar") << "rot" << "" << "0" << a11y::Told{QAccessible::ValueChanged};
    change("rotShape") << "roter Kreis" << "rot 0, grün 0, blau 0 (#000000)" << ""
                       << a11y::Told{QAccessible::DescriptionChanged};
    change("rotLbl") << "Rotanteil 0" << "0" << ""
                     << a11y::Told{QAccessible::NameChanged, QAccessible::DescriptionChanged};
    // Green did not move, so the empty list expects no event for its circle, nor for its number
    // below, even if they are refreshed.
    change("gruenShape") << "grüner Kreis" << "rot 0, grün 255, blau 0 (#00FF00)" << ""
                         << a11y::Told{};
    change("gruenLbl") << "Grünanteil 255" << "255" << "" << a11y::Told{};
    // clang-format on
}

void tst_Accessibility1::labelRows() const
{
    // clang-format off
    QTest::newRow("colour word") << "Label1" << "rotBar";
    // rotBar has two labels, the word and the number; its own name in the reading rows is the
    // word's, rot, and not Rotanteil 255.
    QTest::newRow("red number") << "rotLbl" << "rotBar";
    QTest::newRow("green number") << "gruenLbl" << "gruenBar";
    QTest::newRow("blue number") << "blauLbl" << "blauBar";
    QTest::newRow("heading") << "Label4" << "Panel1";
    // clang-format on
}

void tst_Accessibility1::assistiveInput_data()
{
    // clang-format off
    a11y::addAssistiveColumns();

    // The components not set stay at the 255 of the start, so red to 100 gives 100, 255, 255. The
    // columns must be added before the first row.
    QTest::newRow("red to 100") << "rotBar" << 100 << QList{100, 255, 255};
    QTest::newRow("blue to 0") << "blauBar" << 0 << QList{255, 255, 0};
    // clang-format on
}

// A value set through the bar's accessible value is the user's own: the model takes it, and the
// circles and numbers follow as for any move of the bar.
void tst_Accessibility1::assistiveInput()
{
    const Lorvan1 p;
    const QList<int> rgb = a11y::setRowBar(p.main());

    QCOMPARE(testsupport::numberTexts(p.main()), a11y::decimals(rgb));
    mixpanel::verifyPanel(p.get("Panel1"), rgb[0], rgb[1], rgb[2]);
}

QTEST_MAIN(tst_Accessibility1)
#include "tst_accessibility1.moc"
