#pragma once

#include "fixedform.h"
#include "label.h"
#include "scrollbar.h"
#include "shapes.h"

#include <QGroupBox>

#include <array>
#include <cstdint>

namespace toolkit {

// Where the adder layouts of the stages differ from one another.
struct AdderLayout {
    const char* name;
    QString title;
    QRect outer;
    QString groupCaption = QStringLiteral("Farbmischer");
    std::array<const char*, 3> barNames{"rotBar", "gruenBar", "blauBar"};
};

// The additive mixing layout: three bars with their numbers in a group box, and three circles
// OR-mixed on a black panel. Each stage's window adds its model and handlers.
class AdderForm : public FixedForm {
    Q_OBJECT
public:
    explicit AdderForm(const AdderLayout& layout);

protected:
    // The red, green and blue bar, in that order.
    ScrollBar* bar(int index) const { return bars_.at(static_cast<std::size_t>(index)); }
    // Circles from the components' low 8 bits, then the numbers in decimal. The bars stay.
    void showComponents(std::int32_t rot, std::int32_t gruen, std::int32_t blau);

    Label* Label4 = nullptr;
    MixPanel* Panel1 = nullptr;
    ColourShape* rotShape = nullptr;
    ColourShape* blauShape = nullptr;
    ColourShape* gruenShape = nullptr;
    QGroupBox* FarbControler = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* rotLbl = nullptr;
    Label* gruenLbl = nullptr;
    Label* blauLbl = nullptr;

private:
    void buildMixingPanel();
    void buildControlGroup(const AdderLayout& layout);

    std::array<ScrollBar*, 3> bars_{};
};

} // namespace toolkit
