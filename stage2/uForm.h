#pragma once

#include "mixerform.h"
#include "uFarbModell.h"

#include <memory>

// View and controller of one colour: three typed components, the colour and its complement,
// which the window works out from the packed colour. Owns its model.
class TFarbForm : public forms::MixerForm {
    Q_OBJECT
public:
    TFarbForm();
    ~TFarbForm() override;

    void Anzeigen();

private:
    void FormCreate();
    void FormDestroy();
    void okBtnClick();
    void endBtnClick();

    toolkit::ColourShape* KFarbBox = nullptr;
    std::unique_ptr<TFarbe> modell;
};
