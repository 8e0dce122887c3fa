#include "formapplication.h"

#include <QApplication>
#include <QDir>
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
    QIcon icon;
    const QDir sizes(QStringLiteral(":/windowicon"));
    for (const QString& file : sizes.entryList(QDir::Files))
        icon.addFile(sizes.filePath(file));
    QApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName().toLower());
}

} // namespace toolkit
