#pragma once

#include <QString>

#include <source_location>

class QWidget;

namespace toolkit {

// The program file's name without its extension, every letter after the first in lower case.
QString titleFromFileName(const QString& path);
// That title for the running program.
QString applicationTitle();

// The modal box for a bad number: the given text, the program's title, no icon, one "OK" button,
// above every window of the program. The trace hears of it, with the statement that asked for it,
// before it shows.
void showBadNumber(QWidget* parent, const QString& text,
                   std::source_location where = std::source_location::current());

} // namespace toolkit
