#pragma once

#include "adderform.h"
#include "uFarbModell.h"

#include <QPushButton>

#include <memory>

// View and controller of a colour as three additively mixed circles and their bars; every
// display follows the model's notification. Owns its own model until the mixer window hands
// over its model; from then on it only refers to the mixer's.
class TAddForm : public toolkit::AdderForm {
    Q_OBJECT
public:
    TAddForm();
    ~TAddForm() override;

    void setModell(TFarbe* m);
    void Anzeigen(TFarbe* Sender);
    // The model this window shows, for those who observe its notifications.
    TFarbe* model() const { return modell; }

private:
    void FormCreate();
    void FormDestroy();
    void schliessBtnClick();
    void BarScroll();

    toolkit::ScrollBar* const rotBar = bar(0);
    toolkit::ScrollBar* const gruenBar = bar(1);
    toolkit::ScrollBar* const blauBar = bar(2);
    QPushButton* schliessBtn = nullptr;
    std::unique_ptr<TFarbe> ownModell; // empty after the hand-over
    TFarbe* modell = nullptr;          // the model in use: ownModell's, then the mixer's
};

// The program's adder window; empty before it is created and once it is destroyed.
extern TAddForm* AddForm;
