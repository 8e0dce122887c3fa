/*
 * Shows a borrowed colour model as three circles with numbers and writes bar movements into it. A
 * bar change goes only to setRGB; the display follows when the model's listener calls Anzeigen.
 * Until setModell lends a model, both directions do nothing.
 */
#include "uAddForm.h"

#include "colours.h"

QPointer<TAddForm> AddForm;

TAddForm::TAddForm()
    : AdderForm("AddForm", QStringLiteral("MVC_Farbaddierer"), {666, 135, 305, 468})
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setVisibleAtStart(false);
    FarbControler->setTitle(QStringLiteral("FarbControler"));
    ScrollBar1 = makeBar("ScrollBar1", 0);
    ScrollBar2 = makeBar("ScrollBar2", 1);
    ScrollBar3 = makeBar("ScrollBar3", 2);
    schliessBtn = toolkit::place(new QPushButton(QStringLiteral("schließen"), this), "schliessBtn",
                                 {216, 408, 75, 25});
    toolkit::setTabChain({ScrollBar1, ScrollBar2, ScrollBar3, schliessBtn});
    ScrollBar1->setFocus();

    // The bars already stand at 255, so attaching the handler now runs nothing.
    for (toolkit::ScrollBar* bar : {ScrollBar1, ScrollBar2, ScrollBar3})
        connect(bar, &QScrollBar::valueChanged, this, &TAddForm::ScrollBar1Change);
    connect(schliessBtn, &QPushButton::clicked, this, &TAddForm::schliessBtnClick);
}

// Shows the lent colour at once, without waiting for its next change.
void TAddForm::setModell(TFarbe* m)
{
    modell = m;
    Anzeigen();
}

// The bars stay where the user left them.
void TAddForm::Anzeigen()
{
    // The mixer window's own refresh calls this too, possibly before it has lent its model.
    if (!modell)
        return;
    rotShape->setFill(toolkit::packLowBytes(modell->getRot(), 0, 0));
    gruenShape->setFill(toolkit::packLowBytes(0, modell->getGruen(), 0));
    blauShape->setFill(toolkit::packLowBytes(0, 0, modell->getBlau()));
    rotLbl->setCaption(QString::number(modell->getRot()));
    gruenLbl->setCaption(QString::number(modell->getGruen()));
    blauLbl->setCaption(QString::number(modell->getBlau()));
}

// The model's notification refreshes both windows; nothing to refresh here.
void TAddForm::ScrollBar1Change()
{
    // All three positions are written, so moving one bar also replaces the other two components
    // with where their bars stand.
    if (modell)
        modell->setRGB(ScrollBar1->value(), ScrollBar2->value(), ScrollBar3->value());
}

void TAddForm::schliessBtnClick()
{
    close();
}
