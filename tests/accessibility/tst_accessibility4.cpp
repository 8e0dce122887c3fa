#include "Lorvan4.h"
#include "accessibility.h"
#include "modelsteps.h"
#include "programs.h"

using a11y::change;
using a11y::reading;
using Role = QAccessible::Role;

namespace {

struct Lorvan4 : testsupport::Program<createForms>, a11y::Run {
    QList<QWidget*> windows() const override { return {mixer, adder}; }
    testsupport::Mixer typing() const { return {mixer, "KompFarbBox"}; }
    void handOver() const
    {
        QTest::mouseClick(testsupport::control(mixer, "uebergebBtn"), Qt::LeftButton);
    }
    // The change the tables speak of: after the hand-over, 0, 128, 255 typed in the mixer.
    void prepare() const override { handOver(); }
    void change() const override { typing().apply("0", "128", "255"); }

    TfarbForm* mixer = static_cast<TfarbForm*>(main());
    TAddForm* adder = AddForm;
};

const char* const barNames[] = {"rotBar", "gruenBar", "blauBar"};

// What the window's bars offer screen readers as their values.
QStringList barValues(QWidget* window)
{
    QStringList values;
    for (const char* name : barNames)
        values << a11y::readerOf(testsupport::control(window, name))->text(QAccessible::Value);
    return values;
}

// Every display of the mixer, and every one of the adder, for the components given.
void verifyMixer(const Lorvan4& p, const QList<int>& rgb)
{
    QCOMPARE(p.typing().colour(), QColor(rgb[0], rgb[1], rgb[2]));
    QCOMPARE(p.typing().entries(), a11y::decimals(rgb));
    QCOMPARE(barValues(p.mixer), a11y::decimals(rgb));
}

void verifyAdder(const Lorvan4& p, const QList<int>& rgb)
{
    QCOMPARE(testsupport::numberTexts(p.adder), a11y::decimals(rgb));
    QCOMPARE(barValues(p.adder), a11y::decimals(rgb));
}

const QList<int> white{255, 255, 255};

} // namespace

class tst_Accessibility4 : public a11y::StageTest {
    Q_OBJECT
    std::unique_ptr<a11y::Run> start() const override { return std::make_unique<Lorvan4>(); }
    void readingRows() const override;
    void changeRows() const override;
    void labelRows() const override;

private slots:
    void assistiveInput_data();
    void assistiveInput();
    void programValuesStayOut_data();
    void programValuesStayOut();
};

void tst_Accessibility4::readingRows() const
{
    // clang-format off
    reading("farbForm") << Role::Window << "MVC_Lorvanmischer" << "" << "";
    reading("farbForm/Label2") << Role::StaticText << "grün" << "" << "";
    reading("farbForm/rotBar") << Role::ScrollBar << "rot" << "" << "255";
    reading("farbForm/gruenBar") << Role::ScrollBar << "grün" << "" << "255";
    reading("farbForm/blauBar") << Role::ScrollBar << "blau" << "" << "255";
    reading("farbForm/FarbBox") << Role::Graphic << "eingestellte Farbe"
                                << "rot 255, grün 255, blau 255 (#FFFFFF)" << "";
    reading("farbForm/KompFarbBox") << Role::Graphic << "Komplementärfarbe"
                                    << "rot 0, grün 0, blau 0 (#000000)" << "";
    reading("farbForm/uebergebBtn") << Role::Button << "übergeben" << "" << "";
    reading("AddForm") << Role::Window << "MVC_Farbaddierer" << "" << "";
    reading("AddForm/Panel1") << Role::Pane << "Additive Mischung" << "" << "";
    reading("AddForm/gruenShape") << Role::Graphic << "grüner Kreis"
                                  << "rot 0, grün 255, blau 0 (#00FF00)" << "";
    reading("AddForm/blauLbl") << Role::StaticText << "Blauanteil 255" << "255" << "";
    reading("AddForm/rotBar") << Role::ScrollBar << "rot" << "" << "255";
    reading("AddForm/gruenBar") << Role::ScrollBar << "grün" << "" << "255";
    reading("AddForm/blauBar") << Role::ScrollBar << "blau" << "" << "255";
    // clang-format on
}

// After the hand-over, 0, 128, 255 typed in the mixer: both windows refresh everything, and only
// what changed is announced.
void tst_Accessibility4::changeRows() const
{
    // clang-format off
    change("farbForm/FarbBox") << "eingestellte Farbe" << "rot 0, grün 128, blau 255 (#0080FF)" << ""
                               << a11y::Told{QAccessible::DescriptionChanged};
    change("farbForm/rotBar") << "rot" << "" << "0" << a11y::Told{QAccessible::ValueChanged};
    change("farbForm/blauBar") << "blau" << "" << "255" << a11y::Told{};
    change("AddForm/rotShape") << "roter Kreis" << "rot 0, grün 0, blau 0 (#000000)" << ""
                               << a11y::Told{QAccessible::DescriptionChanged};
    change("AddForm/rotLbl") << "Rotanteil 0" << "0" << ""
                             << a11y::Told{QAccessible::NameChanged, QAccessible::DescriptionChanged};
    change("AddForm/gruenBar") << "grün" << "" << "128" << a11y::Told{QAccessible::ValueChanged};
    change("AddForm/blauShape") << "blauer Kreis" << "rot 0, grün 0, blau 255 (#0000FF)" << ""
                                << a11y::Told{};
    change("AddForm/blauLbl") << "Blauanteil 255" << "255" << "" << a11y::Told{};
    // clang-format on
}

void tst_Accessibility4::labelRows() const
{
    // clang-format off
    QTest::newRow("heading") << "farbForm/Label7" << "farbForm/FarbBox";
    QTest::newRow("colour word") << "AddForm/Label3" << "AddForm/blauBar";
    QTest::newRow("number") << "AddForm/blauLbl" << "AddForm/blauBar";
    // clang-format on
}

void tst_Accessibility4::assistiveInput_data()
{
    // clang-format off
    QTest::addColumn<bool>("adderBar");
    QTest::addColumn<bool>("handedOver");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QList<int>>("rgb");

    QTest::newRow("mixer's red bar, own models") << false << false << 0 << QList{100, 255, 255};
    QTest::newRow("adder's green bar, own models") << true << false << 1 << QList{255, 100, 255};
    QTest::newRow("mixer's blue bar, shared model") << false << true << 2 << QList{255, 255, 100};
    QTest::newRow("adder's red bar, shared model") << true << true << 0 << QList{100, 255, 255};
    // clang-format on
}

// A value set through a bar's accessible value is the user's own: it makes one setRGB on the
// window's model, and every window on that model follows, and only those.
void tst_Accessibility4::assistiveInput()
{
    QFETCH(bool, adderBar);
    QFETCH(bool, handedOver);
    QFETCH(int, bar);
    QFETCH(QList<int>, rgb);

    const Lorvan4 p;
    if (handedOver)
        p.handOver();
    QWidget* window = adderBar ? static_cast<QWidget*>(p.adder) : p.mixer;
    const testsupport::ModelSteps steps;

    a11y::setByAssistiveTechnology(testsupport::control(window, barNames[bar]), 100);

    QCOMPARE(steps.setRGBCount(), 1);
    const bool mixerSees = handedOver || !adderBar;
    const bool adderSees = handedOver || adderBar;
    verifyMixer(p, mixerSees ? rgb : white);
    verifyAdder(p, adderSees ? rgb : white);
}

void tst_Accessibility4::programValuesStayOut_data()
{
    // clang-format off
    QTest::addColumn<bool>("handedOver");

    QTest::newRow("own models") << false;
    QTest::newRow("shared model") << true;
    // clang-format on
}

// Bars moved by Anzeigen tell screen readers their new values, yet never write back into a
// model: typing makes one setRGB, and before the hand-over the adder's model is untouched.
void tst_Accessibility4::programValuesStayOut()
{
    QFETCH(bool, handedOver);

    const Lorvan4 p;
    if (handedOver)
        p.handOver();
    const testsupport::ModelSteps steps;
    a11y::startRecording();

    p.typing().apply("0", "128", "255");

    // One setRGB, on the mixer's model: the adder shows white until the hand-over.
    QCOMPARE(steps.setRGBCount(), 1);
    const QList<int> rgb{0, 128, 255};
    verifyMixer(p, rgb);
    verifyAdder(p, handedOver ? rgb : white);
    for (int i : {0, 1}) {
        const QList expected{QAccessible::ValueChanged};
        QCOMPARE(a11y::announcements(testsupport::control(p.mixer, barNames[i])), expected);
        QCOMPARE(a11y::announcements(testsupport::control(p.adder, barNames[i])),
                 handedOver ? expected : QList<QAccessible::Event>{});
    }
}

QTEST_MAIN(tst_Accessibility4)
#include "tst_accessibility4.moc"
