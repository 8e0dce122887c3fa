#include "mixerform.h"

#include "accessiblefactory.h"
#include "announcer.h"
#include "colours.h"
#include "editkeys.h"
#include "fonts.h"
#include "spoken.h"

#include <array>
#include <limits>

using toolkit::place;

namespace forms {

toolkit::Label* makeColourLabel(QWidget* parent, const char* name, const QRect& rect,
                                const QString& text, const QColor& background,
                                const QColor& textColour)
{
    auto* label = place(new toolkit::Label(text, parent), name, rect);
    label->setFont(toolkit::sansFont(15));
    label->setBackground(background);
    label->setTextColour(textColour);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

MixerForm::MixerForm(const char* name, const QString& title, const QRect& outer)
    : FixedForm(QString::fromLatin1(name), title, outer)
{
    accessibility::installAccessibleInterfaces();
    buildMixerGroup();
    buildViewGroup();
    endBtn = place(new QPushButton(QStringLiteral("&beenden"), this), "endBtn", {288, 400, 75, 25});
    toolkit::setTabChain({rotEd, gruenEd, blauEd, okBtn, endBtn});
    rotEd->setFocus();
}

void MixerForm::buildMixerGroup()
{
    Farbmischer = place(new QGroupBox(QStringLiteral("Farbmischer"), this), "Farbmischer",
                        {16, 16, 345, 105});

    Label1 = makeColourLabel(Farbmischer, "Label1", {28, 20, 33, 20}, QStringLiteral("&rot"),
                             toolkit::clYellow, toolkit::clRed);
    Label2 = makeColourLabel(Farbmischer, "Label2", {124, 20, 33, 20}, QStringLiteral("&grün"),
                             toolkit::clYellow, toolkit::clLime);
    Label3 = makeColourLabel(Farbmischer, "Label3", {228, 20, 33, 20}, QStringLiteral("&blau"),
                             toolkit::clYellow, toolkit::clBlue);

    auto edit = [this](const char* name, int left, const QString& colourWord) {
        auto* ed = place(new toolkit::Edit(Farbmischer), name, {left, 20, 49, 21});
        // Given to the constructor, the text would first be laid out in the application's
        // default font, which nothing else here uses: a font lookup and load of its own.
        ed->setText(QStringLiteral("255"));
        ed->setAccessibleName(colourWord);
        // Alt+R and the like are commands: they must not type their letter into the entry.
        new toolkit::EditKeyFilter(ed);
        return ed;
    };
    rotEd = edit("rotEd", 68, QStringLiteral("rot"));
    gruenEd = edit("gruenEd", 164, QStringLiteral("grün"));
    blauEd = edit("blauEd", 268, QStringLiteral("blau"));

    okBtn = place(new QPushButton(QStringLiteral("übernehmen"), Farbmischer), "okBtn",
                  {32, 64, 73, 25});

    // A QLineEdit cuts longer text silently at 32767 characters; an entry must reach the
    // conversion whole, or it could become another number.
    for (QLineEdit* ed : {rotEd, gruenEd, blauEd})
        ed->setMaxLength(std::numeric_limits<int>::max());
}

void MixerForm::buildViewGroup()
{
    Ansicht = place(new QGroupBox(QStringLiteral("Ansicht"), this), "Ansicht", {16, 136, 345, 249});

    const QColor text = palette().color(QPalette::WindowText);
    Label7 = makeColourLabel(Ansicht, "Label7", {18, 23, 143, 20},
                             QStringLiteral("eingestellte Farbe"), toolkit::clAqua, text);
    Label8 = makeColourLabel(Ansicht, "Label8", {185, 23, 144, 20},
                             QStringLiteral("Komplementärfarbe"), toolkit::clAqua, text);
    FarbBox = makeViewBox("FarbBox", 16, Label7);
    accessibility::tellColourChanges(FarbBox, describeColour);
}

toolkit::ColourShape* MixerForm::makeViewBox(const char* name, int left, toolkit::Label* heading)
{
    auto* shape = place(new toolkit::ColourShape(toolkit::ColourShape::Kind::Rectangle, Ansicht),
                        name, {left, 48, 145, 185});
    shape->setFill(0xFFFFFF);
    shape->setOutline(toolkit::clBlack);
    shape->setDescriber(describeColour);
    // Its heading's caption names it, and screen readers learn which heading labels it; the
    // heading has no accelerator, so the buddy focuses nothing.
    shape->setAccessibleName(heading->text());
    heading->setBuddy(shape);
    // Fill and outline cover the whole box: a new colour need not repaint the group beneath.
    shape->setAttribute(Qt::WA_OpaquePaintEvent);
    return shape;
}

void MixerForm::makeRoomForBars()
{
    Farbmischer->resize(345, 113);
    okBtn->setGeometry(24, 80, 73, 25);
}

toolkit::ScrollBar* MixerForm::makeBar(const char* name, int column)
{
    const auto index = static_cast<std::size_t>(column);
    auto* bar = place(new toolkit::ScrollBar(Farbmischer), name, {24 + 100 * column, 48, 90, 16});
    // Screen readers tell the bars apart as they tell the edits apart.
    bar->setAccessibleName(
        std::array<QLineEdit*, 3>{rotEd, gruenEd, blauEd}.at(index)->accessibleName());
    return bar;
}

} // namespace forms
