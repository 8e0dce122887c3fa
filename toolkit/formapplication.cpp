#include "formapplication.h"

#include <QApplication>

namespace toolkit {

void FormApplication::showForms()
{
    for (const auto& form : forms_) {
        if (form.get() == mainForm() || form->visibleAtStart())
            form->show();
    }
}

int FormApplication::run()
{
    showForms();
    const int code = QApplication::exec();
    destroyForms();
    return code;
}

// Newest first: vector::clear() would destroy them front to back, the main window first.
void FormApplication::destroyForms()
{
    while (!forms_.empty())
        forms_.pop_back();
}

} // namespace toolkit
