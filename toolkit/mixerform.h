#pragma once

#include "fixedform.h"
#include "label.h"
#include "shapes.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdint>

namespace toolkit {

// Where the mixer layouts of the stages differ from one another.
struct MixerLayout {
    const char* name;
    QString title;
    QRect outer;
    const char* complementBoxName = "KFarbBox";
    int mixerGroupHeight = 105;
    QRect okButton{32, 64, 73, 25};
};

// The mixer window's layout: three edits with "übernehmen" in "Farbmischer", the colour and its
// complement in "Ansicht", and "&beenden". Each stage's window adds its model and handlers.
class MixerForm : public FixedForm {
    Q_OBJECT
public:
    explicit MixerForm(const MixerLayout& layout);

protected:
    ColourShape* complementBox() const { return complementBox_; }
    // Fills both boxes from packed colour values.
    void showBoxes(std::int32_t colour, std::int32_t complement);

    QGroupBox* Farbmischer = nullptr;
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    QLineEdit* rotEd = nullptr;
    QLineEdit* gruenEd = nullptr;
    QLineEdit* blauEd = nullptr;
    QPushButton* okBtn = nullptr;
    QGroupBox* Ansicht = nullptr;
    Label* Label7 = nullptr;
    Label* Label8 = nullptr;
    ColourShape* FarbBox = nullptr;
    QPushButton* endBtn = nullptr;

private:
    void buildMixerGroup(const MixerLayout& layout);
    void buildViewGroup(const MixerLayout& layout);

    ColourShape* complementBox_ = nullptr;
};

// A push button that is never a default button, so Enter in an edit clicks nothing.
QPushButton* makeButton(QWidget* parent, const char* name, const QRect& rect, const QString& text);

// A fixed-size label on a coloured background with a 15-pixel font, as the layouts use for
// the colour words and headings.
Label* makeColourLabel(QWidget* parent, const char* name, const QRect& rect, const QString& text,
                       const QColor& background, const QColor& textColour);

} // namespace toolkit
