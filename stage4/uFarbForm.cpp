#include "uFarbForm.h"

#include "accessible.h"
#include "announcer.h"
#include "colours.h"
#include "messages.h"
#include "tracing.h"
#include "uAddForm.h"

using toolkit::lowByte;
using toolkit::place;
using toolkit::traceStep;

TfarbForm::TfarbForm()
    : MixerForm("farbForm", QStringLiteral("MVC_Lorvanmischer"), {274, 189, 386, 457})
{
    Farbmischer->resize(345, 113);
    okBtn->setGeometry(24, 80, 73, 25);
    KompFarbBox = makeViewBox("KompFarbBox", 184, Label8);
    // Named after its colour, as the edit above it, so that screen readers tell the bars apart.
    auto bar = [this](const char* name, int left, const QString& colourWord) {
        auto* b = place(new toolkit::ScrollBar(Farbmischer), name, {left, 48, 90, 16});
        b->setAccessibleName(colourWord);
        return b;
    };
    rotBar = bar("rotBar", 24, QStringLiteral("rot"));
    gruenBar = bar("gruenBar", 124, QStringLiteral("grün"));
    blauBar = bar("blauBar", 224, QStringLiteral("blau"));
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
    traceStep(this, "FormCreate");
    modell = std::make_unique<TFarbe>();
    modell->OnAenderung1 = TFarbe::TNotifyEvent(this, &TfarbForm::Anzeigen);
    Anzeigen(nullptr);
}

void TfarbForm::FormDestroy()
{
    traceStep(this, "FormDestroy");
    modell.reset();
}

void TfarbForm::Anzeigen(TFarbe* /*Sender*/)
{
    traceStep(this, "Anzeigen");
    FarbBox->setFill(toolkit::packLowBytes(modell->rot, modell->gruen, modell->blau));
    KompFarbBox->setFill(toolkit::packLowBytes(
        255 - lowByte(modell->rot), 255 - lowByte(modell->gruen), 255 - lowByte(modell->blau)));
    rotEd->setText(QString::number(modell->rot));
    gruenEd->setText(QString::number(modell->gruen));
    blauEd->setText(QString::number(modell->blau));
    // Each bar clamps into 0..255.
    rotBar->setValue(modell->rot);
    gruenBar->setValue(modell->gruen);
    blauBar->setValue(modell->blau);
}

// The refresh comes from the model's notification.
void TfarbForm::okBtnClick()
{
    traceStep(this, "okBtnClick");
    // This model keeps components as typed, and every view takes their low 8 bits, so a negative
    // one shows as one colour everywhere.
    if (const auto rgb =
            toolkit::readComponents(rotEd, gruenEd, blauEd, toolkit::Negatives::Accepted, this))
        modell->setRGB(rgb->r, rgb->g, rgb->b);
}

void TfarbForm::BarScroll()
{
    traceStep(this, "BarScroll");
    modell->setRGB(rotBar->value(), gruenBar->value(), blauBar->value());
}

void TfarbForm::addFormBtnClick()
{
    traceStep(this, "addFormBtnClick");
    if (AddForm)
        AddForm->setVisible(!AddForm->isVisible());
}

// Disabled for good, so that the model is handed over at most once.
void TfarbForm::uebergebBtnClick()
{
    traceStep(this, "uebergebBtnClick");
    if (!AddForm)
        return;
    AddForm->setModell(modell.get());
    uebergebBtn->setEnabled(false);
    // Nothing under the focus changes, so screen readers hear the hand-over only when told.
    toolkit::announce(this,
                      QStringLiteral("Modell übergeben: Mischer und Addierer teilen jetzt ein "
                                     "Modell, %1. Der Knopf übergeben ist jetzt gesperrt.")
                          .arg(toolkit::describeColour(FarbBox->fill())),
                      toolkit::WithFocus::Yes);
}

void TfarbForm::endBtnClick()
{
    traceStep(this, "endBtnClick");
    close();
}
