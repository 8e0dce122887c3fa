#include "uFarbForm.h"

#include "colours.h"
#include "conversions.h"
#include "messages.h"
#include "uAddForm.h"

namespace {

QString decimal(std::int32_t value)
{
    return QString::fromStdString(conversions::toDecimal(value));
}

} // namespace

TfarbForm::TfarbForm()
    : MixerForm({"farbForm",
                 QStringLiteral("MVC_Lorvanmischer"),
                 {274, 189, 386, 457},
                 "KompFarbBox",
                 113,
                 {24, 80, 73, 25}})
{
    buildBars();
    addFormBtn =
        toolkit::makeButton(this, "addFormBtn", {16, 400, 75, 25}, QStringLiteral("Addierer"));
    uebergebBtn =
        toolkit::makeButton(this, "uebergebBtn", {120, 400, 75, 25}, QStringLiteral("übergeben"));
    toolkit::setTabChain({rotEd, gruenEd, blauEd, okBtn, rotBar, gruenBar, blauBar, endBtn,
                          addFormBtn, uebergebBtn});

    connect(endBtn, &QPushButton::clicked, this, &TfarbForm::endBtnClick);
    connect(addFormBtn, &QPushButton::clicked, this, &TfarbForm::addFormBtnClick);
    connect(uebergebBtn, &QPushButton::clicked, this, &TfarbForm::uebergebBtnClick);
    connect(okBtn, &QPushButton::clicked, this, &TfarbForm::okBtnClick);
    // Only the user's own scrolling writes the model; positions set by Anzeigen must not
    // come back to it.
    for (toolkit::ScrollBar* b : {rotBar, gruenBar, blauBar})
        connect(b, &toolkit::ScrollBar::userScrolled, this, &TfarbForm::BarScroll);
    FormCreate();
}

TfarbForm::~TfarbForm() { FormDestroy(); }

void TfarbForm::buildBars()
{
    auto bar = [this](const char* name, int left) {
        return toolkit::place(new toolkit::ScrollBar(Farbmischer), name, {left, 48, 90, 16});
    };
    rotBar = bar("rotBar", 24);
    gruenBar = bar("gruenBar", 124);
    blauBar = bar("blauBar", 224);
}

void TfarbForm::FormCreate()
{
    modell = std::make_unique<TFarbe>();
    modell->OnAenderung1 = TFarbe::TNotifyEvent(this, &TfarbForm::Anzeigen);
    Anzeigen(nullptr);
}

void TfarbForm::FormDestroy() { modell.reset(); }

void TfarbForm::Anzeigen(TFarbe* /*Sender*/)
{
    const TFarbe& m = *modell;
    // Channels of at most 255 each, so the subtraction works channel by channel.
    const std::int32_t colour = toolkit::packRgb(m.rot, m.gruen, m.blau);
    showBoxes(colour, farbe::complement(colour));
    rotEd->setText(decimal(m.rot));
    gruenEd->setText(decimal(m.gruen));
    blauEd->setText(decimal(m.blau));
    rotBar->setPosition(m.rot);
    gruenBar->setPosition(m.gruen);
    blauBar->setPosition(m.blau);
}

// The refresh comes from the model's notification.
void TfarbForm::okBtnClick()
{
    if (const auto rgb = toolkit::readComponents(rotEd, gruenEd, blauEd, this))
        modell->setRGB((*rgb)[0], (*rgb)[1], (*rgb)[2]);
}

void TfarbForm::BarScroll()
{
    modell->setRGB(rotBar->position(), gruenBar->position(), blauBar->position());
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
}

void TfarbForm::endBtnClick() { close(); }
