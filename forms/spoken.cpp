/*
 * Words the German texts that screen readers speak for a colour and for the model's hand-over, the
 * second embedding the first.
 */
#include "spoken.h"

#include "announcer.h"

namespace forms {

QString describeColour(const QColor& colour)
{
    return QStringLiteral("rot %1, grün %2, blau %3 (%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.name(QColor::HexRgb).toUpper());
}

void announceHandOver(QWidget* mixer, const QColor& colour)
{
    // Only the first text's %1 is filled here; the focus sentence goes out with its own still
    // open.
    accessibility::announce(
        mixer,
        QStringLiteral("Modell übergeben: Mischer und Addierer teilen jetzt "
                       "ein Modell, %1. Der Knopf übergeben ist jetzt gesperrt.")
            .arg(describeColour(colour)),
        QStringLiteral(" Der Fokus steht auf %1."));
}

} // namespace forms
