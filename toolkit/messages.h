#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QLineEdit;
class QWidget;

namespace toolkit {

// The program file's name without its extension, every letter after the first in lower case.
QString titleFromFileName(const QString& path);
// That title for the running program.
QString applicationTitle();

// The modal box for a bad number: "Falsche Eingabe!!!", no icon, one "OK" button.
void showBadNumber(QWidget* parent);

// Converts the texts of the three edits in order. The first that is not a number ends the
// reading: the bad-number box is shown and nothing is returned.
std::optional<std::array<std::int32_t, 3>> readComponents(const QLineEdit* red,
                                                          const QLineEdit* green,
                                                          const QLineEdit* blue, QWidget* parent);

} // namespace toolkit
