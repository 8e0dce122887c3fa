#pragma once

#include "formapplication.h"
#include "uAddForm.h"
#include "uFarbForm.h"

// The mixer first, which is the main window; then the adder, shown from the start, which the
// mixer reaches through the program-wide reference.
inline void createForms(toolkit::FormApplication& forms)
{
    forms.createForm<TfarbForm>();
    AddForm = forms.createForm<TAddForm>();
}
