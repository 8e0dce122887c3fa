#pragma once

#include "edit.h"
#include "label.h"
#include "scrollbar.h"
#include "shapes.h"

#include <QWidget>

// A window of the test's own, built as lesson code is, with names that no stage has and not a
// line for the recorder: the road must follow its code.
class SampleWindow : public QWidget {
public:
    explicit SampleWindow(bool viewSetsLabel, bool viewMovesBar = false);

    void takeEntry();
    void showValue();

    toolkit::Edit* entry;
    toolkit::ColourShape* swatch;
    toolkit::Label* caption;
    toolkit::ScrollBar* bar;
    int value = 0;

private:
    bool viewSetsLabel_;
    bool viewMovesBar_;
};
