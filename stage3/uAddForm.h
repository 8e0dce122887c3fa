#pragma once

#include "adderform.h"
#include "uFarbModell.h"

#include <QPointer>
#include <QPushButton>

// View of the mixer window's colour as three additively mixed circles; its bars write into that
// colour. Owns no model: it is lent the mixer's, and the mixer refreshes it.
class TAddForm : public forms::AdderForm {
    Q_OBJECT
public:
    TAddForm();

    void setModell(TFarbe* m);
    void Anzeigen();

private:
    void ScrollBar1Change();
    void schliessBtnClick();

    toolkit::ScrollBar* ScrollBar1 = nullptr;
    toolkit::ScrollBar* ScrollBar2 = nullptr;
    toolkit::ScrollBar* ScrollBar3 = nullptr;
    QPushButton* schliessBtn = nullptr;
    TFarbe* modell = nullptr; // borrowed from the mixer window, never released here
};

// The program's adder window: empty before it is created, and again as soon as it is destroyed,
// so that the mixer window, which outlives it, never reaches a window that is gone.
extern QPointer<TAddForm> AddForm;
