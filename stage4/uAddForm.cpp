#include "uAddForm.h"

#include "mixerform.h"

TAddForm* AddForm = nullptr;

TAddForm::TAddForm()
    : AdderForm({"AddForm", QStringLiteral("MVC_Farbaddierer"), {347, 140, 297, 457}})
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    schliessBtn =
        toolkit::makeButton(this, "schliessBtn", {200, 400, 75, 25}, QStringLiteral("schließen"));
    toolkit::setTabChain({blauBar, schliessBtn});

    connect(schliessBtn, &QPushButton::clicked, this, &TAddForm::schliessBtnClick);
    // Only the user's own scrolling writes the model; positions set by Anzeigen must not
    // come back to it.
    for (toolkit::ScrollBar* b : {rotBar, gruenBar, blauBar})
        connect(b, &toolkit::ScrollBar::userScrolled, this, &TAddForm::BarScroll);
    FormCreate();
}

TAddForm::~TAddForm()
{
    FormDestroy();
    if (AddForm == this)
        AddForm = nullptr;
}

void TAddForm::FormCreate()
{
    ownModell = std::make_unique<TFarbe>();
    modell = ownModell.get();
    modell->OnAenderung1 = TFarbe::TNotifyEvent(this, &TAddForm::Anzeigen);
    Anzeigen(nullptr);
}

// The shared model belongs to the mixer window, which outlives this one; it must no longer
// call back here. An own model that was never replaced goes with ownModell.
void TAddForm::FormDestroy()
{
    if (modell && modell != ownModell.get())
        modell->OnAenderung2 = {};
}

void TAddForm::setModell(TFarbe* m)
{
    ownModell.reset();
    modell = m;
    modell->OnAenderung2 = TFarbe::TNotifyEvent(this, &TAddForm::Anzeigen);
    Anzeigen(nullptr);
}

void TAddForm::Anzeigen(TFarbe* /*Sender*/)
{
    showComponents(modell->rot, modell->gruen, modell->blau);
    rotBar->setPosition(modell->rot);
    gruenBar->setPosition(modell->gruen);
    blauBar->setPosition(modell->blau);
}

void TAddForm::BarScroll()
{
    modell->setRGB(rotBar->position(), gruenBar->position(), blauBar->position());
}

void TAddForm::schliessBtnClick() { close(); }
