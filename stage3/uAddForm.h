#pragma once

#include "adderform.h"
#include "uFarbModell.h"

#include <QPushButton>

// View of the mixer window's colour as three additively mixed circles; its bars write into that
// colour. Owns no model: it is lent the mixer's, and the mixer refreshes it.
class TAddForm : public toolkit::AdderForm {
    Q_OBJECT
public:
    TAddForm();
    ~TAddForm() override;

    void setModell(TFarbe* m);
    void Anzeigen();

private:
    void ScrollBar1Change();
    void schliessBtnClick();

    toolkit::ScrollBar* const ScrollBar1 = bar(0);
    toolkit::ScrollBar* const ScrollBar2 = bar(1);
    toolkit::ScrollBar* const ScrollBar3 = bar(2);
    QPushButton* schliessBtn = nullptr;
    TFarbe* modell = nullptr; // borrowed from the mixer window, never released here
};

// The program's adder window; empty before it is created and once it is destroyed.
extern TAddForm* AddForm;
