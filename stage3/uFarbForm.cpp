#include "uFarbForm.h"

#include "conversions.h"
#include "messages.h"
#include "uAddForm.h"

TfarbForm::TfarbForm()
    : MixerForm("farbForm", QStringLiteral("MVC_Lorvanmischer"), {206, 113, 386, 461})
{
    KompFarbBox = makeViewBox("KompFarbBox", 184, Label8);
    addBtn = toolkit::place(new QPushButton(QStringLiteral("Addierer"), this), "addBtn",
                            {16, 400, 75, 25});
    toolkit::setTabChain({rotEd, gruenEd, blauEd, okBtn, endBtn, addBtn});

    connect(addBtn, &QPushButton::clicked, this, &TfarbForm::addBtnClick);
    connect(endBtn, &QPushButton::clicked, this, &TfarbForm::endBtnClick);
    connect(okBtn, &QPushButton::clicked, this, &TfarbForm::okBtnClick);
    FormCreate();
}

TfarbForm::~TfarbForm() { FormDestroy(); }

void TfarbForm::FormCreate()
{
    modell = std::make_unique<TFarbe>();
    modell->OnAenderung = farbe::BoundCallback<>(this, &TfarbForm::Anzeigen);
    Anzeigen();
}

void TfarbForm::FormDestroy()
{
    modell.reset();
}

void TfarbForm::Anzeigen()
{
    FarbBox->setFill(modell->getFarbe());
    KompFarbBox->setFill(0xFFFFFF - modell->getFarbe());
    // Refreshed whether shown or not, so that it is up to date when it next appears.
    if (AddForm)
        AddForm->Anzeigen();
}

// No refresh here: the model's notification brings it.
void TfarbForm::okBtnClick()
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
    // The model keeps a negative component's sign, which the boxes would show as one colour (a
    // borrow from the next channel) and the adder's circles as another (its low 8 bits): refused
    // like any bad number.
    if (r < 0 || g < 0 || b < 0) {
        toolkit::showBadNumber(this, QStringLiteral("Falsche Eingabe!!!"));
        return;
    }
    modell->setRGB(r, g, b);
}

void TfarbForm::addBtnClick()
{
    if (!AddForm)
        return;
    AddForm->setVisible(!AddForm->isVisible());
    AddForm->setModell(modell.get());
}

void TfarbForm::endBtnClick()
{
    close();
}
