#include "uFarbForm.h"

#include "colours.h"
#include "conversions.h"
#include "messages.h"
#include "spoken.h"
#include "uAddForm.h"

using toolkit::lowByte;
using toolkit::place;

TfarbForm::TfarbForm()
    : MixerForm("farbForm", QStringLiteral("MVC_Lorvanmischer"), {274, 189, 386, 457})
{
    KompFarbBox = makeViewBox("KompFarbBox", 184, Label8);
    makeRoomForBars();
    rotBar = makeBar("rotBar", 0);
    gruenBar = makeBar("gruenBar", 1);
    blauBar = makeBar("blauBar", 2);
    addFormBtn =
        place(new QPushButton(QStringLiteral("Addierer"), this), "addFormBtn", {16, 400, 75, 25});
    uebergebBtn = place(new QPushButton(QStringLiteral("übergeben"), this), "uebergebBtn",
                        {120, 400, 75, 25});
    toolkit::setTabChain({rotEd, gruenEd, blauEd, okBtn, rotBar, gruenBar, blauBar, endBtn,
                          addFormBtn, uebergebBtn});

    connect(endBtn, &QPushButton::clicked, this, &TfarbForm::endBtnClick);
    connect(addFormBtn, &QPushButton::clicked, this, &TfarbForm::addFormBtnClick);
    connect(uebergebBtn, &QPushButton::clicked, this, &TfarbForm::uebergebBtnClick);
    connect(okBtn, &QPushButton::clicked, this, &TfarbForm::okBtnClick);
    // Only the user's own scrolling writes the model; values set by Anzeigen must not come
    // back to it.
    for (toolkit::ScrollBar* bar : {rotBar, gruenBar, blauBar})
        connect(bar, &toolkit::ScrollBar::userScrolled, this, &TfarbForm::BarScroll);
    FormCreate();
}

TfarbForm::~TfarbForm() { FormDestroy(); }

void TfarbForm::FormCreate()
{
    modell = std::make_unique<TFarbe>();
    modell->OnAenderung1 = TFarbe::TNotifyEvent(this, &TfarbForm::Anzeigen);
    Anzeigen(nullptr);
}

void TfarbForm::FormDestroy()
{
    modell.reset();
}

void TfarbForm::Anzeigen(TFarbe* /*Sender*/)
{
    FarbBox->setFill(toolkit::packLowBytes(modell->rot, modell->gruen, modell->blau));
    KompFarbBox->setFill(toolkit::packLowBytes(
        255 - lowByte(modell->rot), 255 - lowByte(modell->gruen), 255 - lowByte(modell->blau)));
    rotEd->setText(QString::number(modell->rot));
    gruenEd->setText(QString::number(modell->gruen));
    blauEd->setText(QString::number(modell->blau));
    // Each bar clamps into 0..255; moved quietly, it sends no BarScroll back into the model.
    rotBar->setValueQuietly(modell->rot);
    gruenBar->setValueQuietly(modell->gruen);
    blauBar->setValueQuietly(modell->blau);
}

// The refresh comes from the model's notification.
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
    // This model keeps components as typed, and every view takes their low 8 bits, so a negative
    // one shows as one colour everywhere and is taken like any other.
    modell->setRGB(r, g, b);
}

void TfarbForm::BarScroll()
{
    modell->setRGB(rotBar->value(), gruenBar->value(), blauBar->value());
}

void TfarbForm::addFormBtnClick()
{
    if (AddForm)
        AddForm->setVisible(!AddForm->isVisible());
}

// Disabled for good, so that the model is handed over at most once.
void TfarbForm::uebergebBtnClick()
{
    if (!AddForm)
        return;
    AddForm->setModell(modell.get());
    uebergebBtn->setEnabled(false);
    forms::announceHandOver(this, FarbBox->fill());
}

void TfarbForm::endBtnClick()
{
    close();
}
