#pragma once

#include "adderform.h"
#include "uFarbModell.h"

#include <memory>

// View and controller of one colour as three additively mixed circles: the bars write the
// model, the circles and numbers show it. Owns its model.
class TFarbForm2 : public forms::AdderForm {
    Q_OBJECT
public:
    TFarbForm2();
    ~TFarbForm2() override;

    void Anzeigen();

private:
    void FormCreate();
    void FormDestroy();
    void rotBarChange();

    toolkit::ScrollBar* rotBar = nullptr;
    toolkit::ScrollBar* gruenBar = nullptr;
    toolkit::ScrollBar* blauBar = nullptr;
    std::unique_ptr<TFarbe> modell;
};
