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

// Whether a window takes negative components. A model that reduces components keeps a negative
// one's sign, and its views then disagree: the packed colour borrows from the next channel, a
// channel made from the low 8 bits does not. Two views of one model must show one colour, so
// such windows refuse a negative entry like any other entry they cannot show.
enum class Negatives { Accepted, Refused };

// Converts the texts of the three edits in order. The first that is not a number, or is negative
// where negatives are refused, ends the reading: the bad-number box is shown and nothing is
// returned.
std::optional<Components> readComponents(const QLineEdit* red, const QLineEdit* green,
                                         const QLineEdit* blue, Negatives negatives,
                                         QWidget* parent);

} // namespace toolkit
