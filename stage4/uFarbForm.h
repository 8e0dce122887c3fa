#pragma once

#include "mixerform.h"
#include "scrollbar.h"
#include "uFarbModell.h"

#include <memory>

// View and controller of a colour through edits and bars; every display follows the model's
// notification. Owns its model and can hand it to the adder window, which then shares it.
class TfarbForm : public forms::MixerForm {
    Q_OBJECT
public:
    TfarbForm();
    ~TfarbForm() override;

    void Anzeigen(TFarbe* Sender);

private:
    void FormCreate();
    void FormDestroy();
    void endBtnClick();
    void addFormBtnClick();
    void uebergebBtnClick();
    void okBtnClick();
    void BarScroll();

    toolkit::ColourShape* KompFarbBox = nullptr;
    toolkit::ScrollBar* rotBar = nullptr;
    toolkit::ScrollBar* gruenBar = nullptr;
    toolkit::ScrollBar* blauBar = nullptr;
    QPushButton* addFormBtn = nullptr;
    QPushButton* uebergebBtn = nullptr;
    std::unique_ptr<TFarbe> modell;
};
