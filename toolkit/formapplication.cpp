#include "formapplication.h"

#include <QApplication>
#include <QIcon>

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

FormApplication::FormApplication()
{
    // Qt decodes each picture here, at every start; the two sizes that title bars and task
    // bars take cost a tenth of the larger ones, which the menus take from the installed icon.
    QIcon icon;
    for (const int size : {48, 64})
        icon.addFile(QStringLiteral(":/windowicon/lorvan-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName().toLower());
}

} // namespace toolkit
