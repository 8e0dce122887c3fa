#pragma once

#include "adderform.h"
#include "uFarbModell.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

// View and controller of a colour as three additively mixed circles and their bars; every
// display follows the model's notification. Owns its own model until the mixer window hands
// over its model; from then on it only refers to the mixer's.
class TAddForm : public forms::AdderForm {
    Q_OBJECT
public:
    TAddForm();
    ~TAddForm() override;

    void setModell(TFarbe* m);
    void Anzeigen(TFarbe* Sender);

private:
    void FormCreate();
    void FormDestroy();
    void schliessBtnClick();
    void BarScroll();

    toolkit::ScrollBar* rotBar = nullptr;
    toolkit::ScrollBar* gruenBar = nullptr;
    toolkit::ScrollBar* blauBar = nullptr;
    QPushButton* schliessBtn = nullptr;
    std::unique_ptr<TFarbe> ownModell; // empty after the hand-over
    TFarbe* modell = nullptr;          // the model in use: ownModell's, then the mixer's
};

// The program's adder window: empty before it is created, and again as soon as it is destroyed,
// so that the mixer window, which outlives it, never reaches a window that is gone.
extern QPointer<TAddForm> AddForm;
