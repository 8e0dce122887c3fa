#include "uForm.h"

#include "colours.h"

TFarbForm2::TFarbForm2()
    : AdderForm("FarbForm2", QStringLiteral("MVC_Lorvan_1"), {259, 113, 301, 435})
{
    rotBar = makeBar("rotBar", 0);
    gruenBar = makeBar("gruenBar", 1);
    blauBar = makeBar("blauBar", 2);
    toolkit::setTabChain({rotBar, gruenBar, blauBar});
    rotBar->setFocus();

    // The bars already stand at 255, so attaching the handler now runs nothing.
    for (toolkit::ScrollBar* bar : {rotBar, gruenBar, blauBar})
        connect(bar, &QScrollBar::valueChanged, this, &TFarbForm2::rotBarChange);
    FormCreate();
}

TFarbForm2::~TFarbForm2() { FormDestroy(); }

// The designed start (full circles, "255", bars at 255) already shows a white model, so there
// is nothing to refresh.
void TFarbForm2::FormCreate()
{
    modell = std::make_unique<TFarbe>();
}

void TFarbForm2::FormDestroy()
{
    modell.reset();
}

void TFarbForm2::rotBarChange()
{
    modell->setRGB(rotBar->value(), gruenBar->value(), blauBar->value());
    Anzeigen();
}

void TFarbForm2::Anzeigen()
{
    rotShape->setFill(toolkit::packLowBytes(modell->getRot(), 0, 0));
    gruenShape->setFill(toolkit::packLowBytes(0, modell->getGruen(), 0));
    blauShape->setFill(toolkit::packLowBytes(0, 0, modell->getBlau()));
    rotLbl->setCaption(QString::number(modell->getRot()));
    gruenLbl->setCaption(QString::number(modell->getGruen()));
    blauLbl->setCaption(QString::number(modell->getBlau()));
}
