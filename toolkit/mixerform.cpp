/*
 * Builds the colour mixer window once, in the constructor, from fixed pixel rectangles plus the
 * few values that a MixerLayout varies. The two group boxes come first and parent their own
 * controls, so the rectangles inside them count from the group's corner, not the window's. Nothing
 * here reads the edits or connects a signal; a derived window does that and passes its results to
 * showBoxes.
 */
#include "mixerform.h"

#include "colours.h"

namespace toolkit {

QPushButton* makeButton(QWidget* parent, const char* name, const QRect& rect, const QString& text)
{
    auto* button = place(new QPushButton(text, parent), name, rect);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

Label* makeColourLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                       const QColor& background, const QColor& textColour)
{
    auto* label = place(new Label(text, parent), name, rect);
    label->setFont(sansFont(15));
    label->setBackground(background);
    label->setTextColour(textColour);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

MixerForm::MixerForm(const MixerLayout& layout)
    : FixedForm(QString::fromLatin1(layout.name), layout.title, layout.outer)
{
    buildMixerGroup(layout);
    buildViewGroup(layout);
    endBtn = makeButton(this, "endBtn", {288, 400, 75, 25}, QStringLiteral("&beenden"));
    // Needs both groups and endBtn built already, since the chain takes the pointers they set.
    setTabChain({rotEd, gruenEd, blauEd, okBtn, endBtn});
    rotEd->setFocus();
}

void MixerForm::buildMixerGroup(const MixerLayout& layout)
{
    // The next group starts at a fixed y of 136, so the height has to stay within 120: the default
    // 105 ends at 121 and leaves a gap of 15.
    Farbmischer = place(new QGroupBox(QStringLiteral("Farbmischer"), this), "Farbmischer",
                        {16, 16, 345, layout.mixerGroupHeight});

    Label1 = makeColourLabel(Farbmischer, "Label1", {28, 20, 33, 20}, QStringLiteral("&rot"),
                             clYellow, clRed);
    Label2 = makeColourLabel(Farbmischer, "Label2", {124, 20, 33, 20}, QStringLiteral("&grün"),
                             clYellow, clLime);
    Label3 = makeColourLabel(Farbmischer, "Label3", {228, 20, 33, 20}, QStringLiteral("&blau"),
                             clYellow, clBlue);

    auto edit = [this](const char* name, int left, const QString& colourWord) {
        auto* ed =
            place(new QLineEdit(QStringLiteral("255"), Farbmischer), name, {left, 20, 49, 21});
        // The colour labels are not made buddies of the edits, so each edit carries its own name
        // for screen readers.
        ed->setAccessibleName(colourWord);
        return ed;
    };
    rotEd = edit("rotEd", 68, QStringLiteral("rot"));
    gruenEd = edit("gruenEd", 164, QStringLiteral("grün"));
    blauEd = edit("blauEd", 268, QStringLiteral("blau"));

    okBtn = makeButton(Farbmischer, "okBtn", layout.okButton, QStringLiteral("übernehmen"));
}

void MixerForm::buildViewGroup(const MixerLayout& layout)
{
    Ansicht = place(new QGroupBox(QStringLiteral("Ansicht"), this), "Ansicht", {16, 136, 345, 249});

    // Read once here and set as a fixed colour, so these headings do not follow a later palette
    // change.
    const QColor text = palette().color(QPalette::WindowText);
    Label7 = makeColourLabel(Ansicht, "Label7", {18, 23, 143, 20},
                             QStringLiteral("eingestellte Farbe"), clAqua, text);
    Label8 = makeColourLabel(Ansicht, "Label8", {185, 23, 144, 20},
                             QStringLiteral("Komplementärfarbe"), clAqua, text);

    auto box = [this](const char* name, int left) {
        auto* shape = place(new ColourShape(ColourShape::Kind::Rectangle, Ansicht), name,
                            {left, 48, 145, 185});
        // White matches the 255 in all three edits; the complement box is white too until the
        // first showBoxes.
        shape->setFill(0xFFFFFF);
        shape->setOutline(clBlack);
        return shape;
    };
    FarbBox = box("FarbBox", 16);
    complementBox_ = box(layout.complementBoxName, 184);
}

void MixerForm::showBoxes(std::int32_t colour, std::int32_t complement)
{
    FarbBox->setFill(colour);
    complementBox_->setFill(complement);
}

} // namespace toolkit
