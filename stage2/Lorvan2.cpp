/*
 * Creates the QApplication, then one TFarbForm, and returns run's result as exit code.
 */
#include "formapplication.h"
#include "uForm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    toolkit::FormApplication forms;
    forms.createForm<TFarbForm>();
    return forms.run();
}
