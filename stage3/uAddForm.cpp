#include "uAddForm.h"

#include "mixerform.h"

TAddForm* AddForm = nullptr;

TAddForm::TAddForm()
    : AdderForm({"AddForm",
                 QStringLiteral("MVC_Farbaddierer"),
                 {666, 135, 305, 468},
                 QStringLiteral("FarbControler"),
                 {"ScrollBar1", "ScrollBar2", "ScrollBar3"}})
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setVisibleAtStart(false);
    schliessBtn =
        toolkit::makeButton(this, "schliessBtn", {216, 408, 75, 25}, QStringLiteral("schließen"));
    toolkit::setTabChain({ScrollBar3, schliessBtn});

    // The bars already stand at 255, so attaching the handler now runs nothing.
    for (toolkit::ScrollBar* b : {ScrollBar1, ScrollBar2, ScrollBar3})
        connect(b, &toolkit::ScrollBar::positionChanged, this, &TAddForm::ScrollBar1Change);
    connect(schliessBtn, &QPushButton::clicked, this, &TAddForm::schliessBtnClick);
}

// The mixer window outlives this one and must not reach it once it is gone.
TAddForm::~TAddForm()
{
    if (AddForm == this)
        AddForm = nullptr;
}

void TAddForm::setModell(TFarbe* m)
{
    modell = m;
    Anzeigen();
}

// The bars stay where the user left them.
void TAddForm::Anzeigen()
{
    if (!modell)
        return;
    showComponents(modell->getRot(), modell->getGruen(), modell->getBlau());
}

// The model's notification refreshes both windows; nothing to refresh here.
void TAddForm::ScrollBar1Change()
{
    if (modell)
        modell->setRGB(ScrollBar1->position(), ScrollBar2->position(), ScrollBar3->position());
}

void TAddForm::schliessBtnClick() { close(); }
