#include "uAddForm.h"

#include "colours.h"

QPointer<TAddForm> AddForm;

TAddForm::TAddForm()
    : AdderForm("AddForm", QStringLiteral("MVC_Farbaddierer"), {347, 140, 297, 457})
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    rotBar = makeBar("rotBar", 0);
    gruenBar = makeBar("gruenBar", 1);
    blauBar = makeBar("blauBar", 2);
    schliessBtn = toolkit::place(new QPushButton(QStringLiteral("schließen"), this), "schliessBtn",
                                 {200, 400, 75, 25});
    toolkit::setTabChain({rotBar, gruenBar, blauBar, schliessBtn});
    rotBar->setFocus();

    connect(schliessBtn, &QPushButton::clicked, this, &TAddForm::schliessBtnClick);
    // Only the user's own scrolling writes the model; values set by Anzeigen must not come
    // back to it.
    for (toolkit::ScrollBar* bar : {rotBar, gruenBar, blauBar})
        connect(bar, &toolkit::ScrollBar::userScrolled, this, &TAddForm::BarScroll);
    FormCreate();
}

TAddForm::~TAddForm() { FormDestroy(); }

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
    rotShape->setFill(toolkit::packLowBytes(modell->rot, 0, 0));
    gruenShape->setFill(toolkit::packLowBytes(0, modell->gruen, 0));
    blauShape->setFill(toolkit::packLowBytes(0, 0, modell->blau));
    rotLbl->setCaption(QString::number(modell->rot));
    gruenLbl->setCaption(QString::number(modell->gruen));
    blauLbl->setCaption(QString::number(modell->blau));
    // Each bar clamps into 0..255; moved quietly, it sends no BarScroll back into the model.
    rotBar->setValueQuietly(modell->rot);
    gruenBar->setValueQuietly(modell->gruen);
    blauBar->setValueQuietly(modell->blau);
}

void TAddForm::BarScroll()
{
    modell->setRGB(rotBar->value(), gruenBar->value(), blauBar->value());
}

void TAddForm::schliessBtnClick()
{
    close();
}
