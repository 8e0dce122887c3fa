#pragma once

#include "fixedform.h"
#include "placement.h"
#include "label.h"
#include "scrollbar.h"
#include "shapes.h"

#include <QGroupBox>

namespace forms {

// The additive mixing layout, as every adder stage has it: the colour words and numbers in a
// group box, and three circles OR-mixed on a black panel. A stage adds its bars, its buttons, its
// model and its handlers.
class AdderForm : public toolkit::FixedForm {
    Q_OBJECT
public:
    AdderForm(const char* name, const QString& title, const QRect& outer);

protected:
    // A bar of the group box in the given row (0 red, 1 green, 2 blue), standing at 255 and
    // named after its colour; the accelerator of the row's colour word focuses it.
    toolkit::ScrollBar* makeBar(const char* name, int row);

    toolkit::Label* Label4 = nullptr;
    toolkit::MixPanel* Panel1 = nullptr;
    toolkit::ColourShape* rotShape = nullptr;
    toolkit::ColourShape* blauShape = nullptr;
    toolkit::ColourShape* gruenShape = nullptr;
    QGroupBox* FarbControler = nullptr;
    toolkit::Label* Label1 = nullptr;
    toolkit::Label* Label2 = nullptr;
    toolkit::Label* Label3 = nullptr;
    toolkit::Label* rotLbl = nullptr;
    toolkit::Label* gruenLbl = nullptr;
    toolkit::Label* blauLbl = nullptr;

private:
    void buildMixingPanel();
    void buildControlGroup();
};

} // namespace forms
