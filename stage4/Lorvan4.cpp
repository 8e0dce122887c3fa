/*
 * Creates the mixer, then the adder, which it publishes through AddForm before running both.
 */
#include "formapplication.h"
#include "uAddForm.h"
#include "uFarbForm.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    toolkit::FormApplication forms;
    forms.createForm<TfarbForm>();
    AddForm = forms.createForm<TAddForm>();
    return forms.run();
}
