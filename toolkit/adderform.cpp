/*
 * Builds the shared window for additive colour mixing and repaints it from three component values.
 * The constructor lays out a heading, a panel of three overlapping circles and a group box of
 * captioned bars with numbers, then sets the tab order. No bar is connected to anything here: a
 * derived window reads the bars and passes its results to showComponents, which updates circles
 * and numbers together.
 */
#include "adderform.h"

#include "colours.h"
#include "conversions.h"
#include "mixerform.h"

namespace toolkit {

AdderForm::AdderForm(const AdderLayout& layout)
    : FixedForm(QString::fromLatin1(layout.name), layout.title, layout.outer)
{
    Label4 =
        place(new Label(QStringLiteral("Additive Mischung"), this), "Label4", {16, 128, 126, 19});
    Label4->setFont(serifFont(16, true));
    Label4->setBackground(clAqua);
    Label4->setTextColour(clBlue);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label4->setAutoSize(true);

    buildMixingPanel();
    buildControlGroup(layout);
    // The bars exist only once buildControlGroup has filled bars_, so the tab order and the
    // initial focus have to come after it.
    setTabChain({bars_[0], bars_[1], bars_[2]});
    bars_[0]->setFocus();
}

void AdderForm::buildMixingPanel()
{
    // The panel comes first because the circles are its children, and their positions count from
    // its corner.
    Panel1 = place(new MixPanel(this), "Panel1", {16, 152, 257, 241});
    auto circle = [this](const char* name, int left, int top, const QColor& fill) {
        auto* shape =
            place(new ColourShape(ColourShape::Kind::Circle, Panel1), name, {left, top, 150, 150});
        shape->setFill(packRgb(fill.red(), fill.green(), fill.blue()));
        shape->setOutline(clOlive);
        shape->setOrMixing(true);
        return shape;
    };
    // Creation order is painting order.
    rotShape = circle("rotShape", 30, 30, clRed);
    blauShape = circle("blauShape", 78, 30, clBlue);
    gruenShape = circle("gruenShape", 54, 62, clLime);
}

void AdderForm::buildControlGroup(const AdderLayout& layout)
{
    FarbControler =
        place(new QGroupBox(layout.groupCaption, this), "FarbControler", {16, 16, 257, 105});

    struct Channel {
        const char* label;
        const char* number;
        QString caption;
        QColor colour;
    };
    // The order here fixes the index of each bar in bars_ and of the labels picked out below: 0
    // red, 1 green, 2 blue.
    const std::array<Channel, 3> channels{{
        {"Label1", "rotLbl", QStringLiteral("&rot"), clRed},
        {"Label2", "gruenLbl", QStringLiteral("&grün"), clLime},
        {"Label3", "blauLbl", QStringLiteral("&blau"), clBlue},
    }};
    std::array<Label*, 3> words{};
    std::array<Label*, 3> numbers{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Rows are 24 pixels apart, so the blue caption starts at 20 + 48 = 68 and ends at 88,
        // inside the 105 pixel box.
        const int row = 24 * static_cast<int>(i);
        const Channel& c = channels[i];
        words[i] = makeColourLabel(FarbControler, c.label, {16, 20 + row, 33, 20}, c.caption,
                                   clYellow, c.colour);
        // The starting 255 agrees with the full red, green and blue the circles are created with.
        numbers[i] = place(new Label(QStringLiteral("255"), FarbControler), c.number,
                           {186, 24 + row, 40, 16});
        numbers[i]->setFont(sansFont(15));
        numbers[i]->setTextColour(c.colour);
        numbers[i]->setAlignment(Qt::AlignCenter);
        // The bar takes its designed position before any handler is attached.
        bars_[i] = place(new ScrollBar(FarbControler), layout.barNames[i], {55, 24 + row, 98, 16});
        words[i]->setFocusTarget(bars_[i]);
    }
    Label1 = words[0];
    Label2 = words[1];
    Label3 = words[2];
    rotLbl = numbers[0];
    gruenLbl = numbers[1];
    blauLbl = numbers[2];
}

// Each circle carries only its own channel, so the OR in the overlap puts the colour together:
// 255, 128, 0 gives red 255, green 128 and a black circle that adds nothing, hence #FF8000 where
// all three meet.
void AdderForm::showComponents(std::int32_t rot, std::int32_t gruen, std::int32_t blau)
{
    rotShape->setFill(packRgb(rot, 0, 0));
    gruenShape->setFill(packRgb(0, gruen, 0));
    blauShape->setFill(packRgb(0, 0, blau));
    rotLbl->setCaption(QString::fromStdString(conversions::toDecimal(rot)));
    gruenLbl->setCaption(QString::fromStdString(conversions::toDecimal(gruen)));
    blauLbl->setCaption(QString::fromStdString(conversions::toDecimal(blau)));
}

} // namespace toolkit
