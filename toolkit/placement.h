#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>

// Putting the controls of a window laid out in fixed pixels.
namespace toolkit {

// Names a control after its design name and puts it at its designed rectangle, relative to the
// parent's outer top-left corner.
template <typename Control>
Control* place(Control* control, const char* name, const QRect& rect)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(rect);
    return control;
}

// Keyboard focus walks the given controls in this order.
void setTabChain(std::initializer_list<QWidget*> chain);

} // namespace toolkit
