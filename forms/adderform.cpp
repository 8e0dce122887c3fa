/*
 * Lays out the adder window: a heading over a panel with three overlapping circles, and a group
 * box whose rows pair a colour word with its number. The constructor creates the heading first,
 * because the panel copies its accessible name from it and becomes its buddy. The group box must
 * be filled before a derived stage calls makeBar, which ties each new bar to both labels of its
 * row.
 */
#include "adderform.h"

#include "accessiblefactory.h"
#include "accessiblenames.h"
#include "announcer.h"
#include "colours.h"
#include "fonts.h"
#include "mixerform.h"
#include "spoken.h"

#include <array>

using toolkit::Label;
using toolkit::place;

namespace forms {

AdderForm::AdderForm(const char* name, const QString& title, const QRect& outer)
    : FixedForm(QString::fromLatin1(name), title, outer)
{
    accessibility::installAccessibleInterfaces();
    Label4 =
        place(new Label(QStringLiteral("Additive Mischung"), this), "Label4", {16, 128, 126, 19});
    Label4->setFont(toolkit::serifFont(16, true));
    Label4->setBackground(toolkit::clAqua);
    Label4->setTextColour(toolkit::clBlue);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label4->setAutoSize(true);

    buildMixingPanel();
    buildControlGroup();
}

void AdderForm::buildMixingPanel()
{
    Panel1 = place(new toolkit::MixPanel(this), "Panel1", {16, 152, 257, 241});
    // Named by its heading, which screen readers learn labels it.
    Panel1->setAccessibleName(Label4->text());
    Label4->setBuddy(Panel1);
    // Positions are relative to Panel1. The boxes are 150 square, so the centres fall at (105,
    // 105), (153, 105) and (129, 137), close enough for all three circles to share an area.
    auto circle = [this](const char* name, int left, int top, const QColor& fill,
                         const QString& spokenName) {
        auto* shape = place(new toolkit::ColourShape(toolkit::ColourShape::Kind::Circle, Panel1),
                            name, {left, top, 150, 150});
        shape->setFill(toolkit::packLowBytes(fill.red(), fill.green(), fill.blue()));
        shape->setOutline(toolkit::clOlive);
        shape->setOrMixing(true);
        shape->setDescriber(describeColour);
        shape->setAccessibleName(spokenName);
        return shape;
    };
    // Creation order is painting order.
    rotShape = circle("rotShape", 30, 30, toolkit::clRed, QStringLiteral("roter Kreis"));
    blauShape = circle("blauShape", 78, 30, toolkit::clBlue, QStringLiteral("blauer Kreis"));
    gruenShape = circle("gruenShape", 54, 62, toolkit::clLime, QStringLiteral("grüner Kreis"));
    accessibility::tellColourChanges(Panel1, describeColour);
}

void AdderForm::buildControlGroup()
{
    FarbControler = place(new QGroupBox(QStringLiteral("Farbmischer"), this), "FarbControler",
                          {16, 16, 257, 105});

    // word and number refer to the form's own pointers, so the loop fills those members although
    // it sees each row as const.
    struct Channel {
        Label*& word;
        Label*& number;
        const char* wordName;
        const char* numberName;
        QString caption;
        QColor colour;
        QString component; // what screen readers hear the number label as
    };
    const std::array<Channel, 3> channels{{
        {Label1, rotLbl, "Label1", "rotLbl", QStringLiteral("&rot"), toolkit::clRed,
         QStringLiteral("Rotanteil")},
        {Label2, gruenLbl, "Label2", "gruenLbl", QStringLiteral("&grün"), toolkit::clLime,
         QStringLiteral("Grünanteil")},
        {Label3, blauLbl, "Label3", "blauLbl", QStringLiteral("&blau"), toolkit::clBlue,
         QStringLiteral("Blauanteil")},
    }};
    // Words stand at 20, 44 and 68, numbers 4 lower at 24, 48 and 72. makeBar computes the same 24
    // + 24 * row, so both must change together.
    int top = 20;
    for (const Channel& c : channels) {
        c.word = makeColourLabel(FarbControler, c.wordName, {16, top, 33, 20}, c.caption,
                                 toolkit::clYellow, c.colour);
        c.number = place(new Label(QStringLiteral("255"), FarbControler), c.numberName,
                         {186, top + 4, 40, 16});
        c.number->setFont(toolkit::sansFont(15));
        c.number->setTextColour(c.colour);
        c.number->setAlignment(Qt::AlignCenter);
        c.number->setValueName(c.component);
        top += 24;
    }
}

toolkit::ScrollBar* AdderForm::makeBar(const char* name, int row)
{
    auto* bar = place(new toolkit::ScrollBar(FarbControler), name, {55, 24 + 24 * row, 98, 16});
    // A row outside 0 to 2 makes at() throw std::out_of_range; a negative one becomes a huge index
    // here and throws too.
    const auto index = static_cast<std::size_t>(row);
    Label* word = std::array<Label*, 3>{Label1, Label2, Label3}.at(index);
    word->setBuddy(bar);
    // The caption "&rot" carries the accelerator mark, which the spoken name must not contain.
    bar->setAccessibleName(toolkit::withoutMnemonic(word->text()));
    // Screen readers learn that the row's number labels the bar too.
    std::array<Label*, 3>{rotLbl, gruenLbl, blauLbl}.at(index)->setBuddy(bar);
    return bar;
}

} // namespace forms
