#pragma once

#include "edit.h"
#include "fixedform.h"
#include "placement.h"
#include "label.h"
#include "scrollbar.h"
#include "shapes.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace forms {

// The mixer window's layout, as every mixer stage has it: three edits with "übernehmen" in
// "Farbmischer", the chosen colour in "Ansicht", and "&beenden". A stage adds the complement box,
// its own controls, its model and its handlers.
class MixerForm : public toolkit::FixedForm {
    Q_OBJECT
public:
    MixerForm(const char* name, const QString& title, const QRect& outer);

protected:
    // A colour box of "Ansicht" at its designed place, white with a black outline, under its
    // heading, which names it.
    toolkit::ColourShape* makeViewBox(const char* name, int left, toolkit::Label* heading);
    // Room for a row of bars in "Farbmischer" under the edits: the group grows to 345 x 113 and
    // "übernehmen" moves down to (24, 80).
    void makeRoomForBars();
    // A bar of that row under the edit of the given column (0 red, 1 green, 2 blue), standing at
    // 255 and named after its colour, as the edit is.
    toolkit::ScrollBar* makeBar(const char* name, int column);

    QGroupBox* Farbmischer = nullptr;
    toolkit::Label* Label1 = nullptr;
    toolkit::Label* Label2 = nullptr;
    toolkit::Label* Label3 = nullptr;
    toolkit::Edit* rotEd = nullptr;
    toolkit::Edit* gruenEd = nullptr;
    toolkit::Edit* blauEd = nullptr;
    QPushButton* okBtn = nullptr;
    QGroupBox* Ansicht = nullptr;
    toolkit::Label* Label7 = nullptr;
    toolkit::Label* Label8 = nullptr;
    toolkit::ColourShape* FarbBox = nullptr;
    QPushButton* endBtn = nullptr;

private:
    void buildMixerGroup();
    void buildViewGroup();
};

// A fixed-size label with a 15-pixel font on a background of its own, as the layouts use for
// the colour words and headings.
toolkit::Label* makeColourLabel(QWidget* parent, const char* name, const QRect& rect,
                                const QString& text, const QColor& background,
                                const QColor& textColour);

} // namespace forms
