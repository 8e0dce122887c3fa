/*
 * Turns a list of controls into a tab order, pair by pair.
 */
#include "placement.h"

namespace toolkit {

void setTabChain(std::initializer_list<QWidget*> chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        // The first control has no predecessor to link from.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace toolkit
