#pragma once

#include <QString>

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

struct Components {
    std::int32_t r, g, b;
};

// Converts the texts of the three edits in order. The first that is not a number ends the
// reading: the bad-number box is shown and nothing is returned.
std::optional<Components> readComponents(const QLineEdit* red, const QLineEdit* green,
                                         const QLineEdit* blue, QWidget* parent);

} // namespace toolkit
