#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// The program file's name without its extension, every letter after the first in lower case.
QString titleFromFileName(const QString& path);
// That title for the running program.
QString applicationTitle();

// The modal box for a bad number: the given text, the program's title, no icon, one "OK" button,
// above every window of the program.
void showBadNumber(QWidget* parent, const QString& text);

} // namespace toolkit
