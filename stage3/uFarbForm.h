#pragma once

#include "mixerform.h"
#include "uFarbModell.h"

#include <memory>

// View and controller of the typed colour. Owns the model, lends it to the adder window, and on
// every change of the model refreshes itself and the adder window.
class TfarbForm : public forms::MixerForm {
    Q_OBJECT
public:
    TfarbForm();
    ~TfarbForm() override;

    void Anzeigen();

private:
    void FormCreate();
    void FormDestroy();
    void addBtnClick();
    void endBtnClick();
    void okBtnClick();

    toolkit::ColourShape* KompFarbBox = nullptr;
    QPushButton* addBtn = nullptr;
    std::unique_ptr<TFarbe> modell;
};
