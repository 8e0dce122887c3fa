#pragma once

#include "formapplication.h"
#include "uForm.h"

// The program's one window, which is its main window.
inline void createForms(toolkit::FormApplication& forms) { forms.createForm<TFarbForm2>(); }
