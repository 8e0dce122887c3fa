#include "uForm.h"

TFarbForm2::TFarbForm2()
    : AdderForm({"FarbForm2", QStringLiteral("MVC_Lorvan_1"), {259, 113, 301, 435}})
{
    // The bars already stand at 255, so attaching the handler now runs nothing.
    for (toolkit::ScrollBar* b : {rotBar, gruenBar, blauBar})
        connect(b, &toolkit::ScrollBar::positionChanged, this, &TFarbForm2::rotBarChange);
    FormCreate();
}

TFarbForm2::~TFarbForm2() { FormDestroy(); }

// The designed start (full circles, "255", bars at 255) already shows a white model, so there
// is nothing to refresh.
void TFarbForm2::FormCreate() { modell = std::make_unique<TFarbe>(); }

void TFarbForm2::FormDestroy() { modell.reset(); }

void TFarbForm2::rotBarChange()
{
    modell->setRGB(rotBar->position(), gruenBar->position(), blauBar->position());
    Anzeigen();
}

void TFarbForm2::Anzeigen()
{
    showComponents(modell->getRot(), modell->getGruen(), modell->getBlau());
}
