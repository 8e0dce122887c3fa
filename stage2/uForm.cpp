#include "uForm.h"

#include "conversions.h"
#include "messages.h"

TFarbForm::TFarbForm() : MixerForm("FarbForm", QStringLiteral("MVC_Lorvan_2"), {366, 163, 386, 461})
{
    KFarbBox = makeViewBox("KFarbBox", 184, Label8);

    connect(okBtn, &QPushButton::clicked, this, &TFarbForm::okBtnClick);
    connect(endBtn, &QPushButton::clicked, this, &TFarbForm::endBtnClick);
    FormCreate();
}

TFarbForm::~TFarbForm() { FormDestroy(); }

void TFarbForm::FormCreate()
{
    modell = std::make_unique<TFarbe>();
    Anzeigen();
}

void TFarbForm::FormDestroy()
{
    modell.reset();
}

// This edition has no complement of its own: the window asks for the colour a second time.
void TFarbForm::Anzeigen()
{
    FarbBox->setFill(modell->getFarbe());
    KFarbBox->setFill(0xFFFFFF - modell->getFarbe());
}

void TFarbForm::okBtnClick()
{
    std::int32_t r = 0, g = 0, b = 0;
    try {
        r = conversions::parseInt32(rotEd->text().toStdString());
        g = conversions::parseInt32(gruenEd->text().toStdString());
        b = conversions::parseInt32(blauEd->text().toStdString());
    } catch (const conversions::ConversionError&) {
        toolkit::showBadNumber(this, QStringLiteral("Falsche Eingabe!!!"));
        return;
    }
    // The model keeps a negative component's sign, which the boxes would show as a borrow from
    // the next channel: refused like any bad number.
    if (r < 0 || g < 0 || b < 0) {
        toolkit::showBadNumber(this, QStringLiteral("Falsche Eingabe!!!"));
        return;
    }
    modell->setRGB(r, g, b);
    Anzeigen();
}

void TFarbForm::endBtnClick()
{
    close();
}
