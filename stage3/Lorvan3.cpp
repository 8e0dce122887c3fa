/*
 * Builds the QApplication before the forms, since Qt widgets cannot exist without it.
 */
#include "Lorvan3.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    toolkit::answerVersion(argc, argv);
    QApplication application(argc, argv);
    toolkit::FormApplication forms;
    createForms(forms);
    return forms.run();
}
