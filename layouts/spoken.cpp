/*
 * Builds the German text for a colour, ending with its hexadecimal code in upper case.
 */
#include "spoken.h"

namespace layouts {

QString describeColour(const QColor& colour)
{
    return QStringLiteral("rot %1, grün %2, blau %3 (%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.name(QColor::HexRgb).toUpper());
}

} // namespace layouts
