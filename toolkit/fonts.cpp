#include "fonts.h"

#include <QFontDatabase>

namespace toolkit {

namespace {

// The first face of the list that is installed, alone; the whole list when none is. Qt would
// run a fontconfig fallback search for each missing face before it, and one more to prepare
// the faces after it as glyph fallbacks, which the windows' texts never need.
QStringList firstInstalled(const QStringList& families)
{
    const QStringList available = QFontDatabase::families();
    for (const QString& family : families) {
        if (available.contains(family, Qt::CaseInsensitive))
            return {family};
    }
    return families;
}

QFont pixelFont(const QStringList& families, QFont::StyleHint hint, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

QStringList sansFaces() { return {"MS Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"}; }

QStringList serifFaces() { return {"Times New Roman", "Liberation Serif", "DejaVu Serif"}; }

// Which face is installed is decided once, when the first window asks (the application exists
// by then).
QFont sansFont(int pixelSize)
{
    static const QStringList families = firstInstalled(sansFaces());
    return pixelFont(families, QFont::SansSerif, pixelSize, false);
}

QFont serifFont(int pixelSize, bool bold)
{
    static const QStringList families = firstInstalled(serifFaces());
    return pixelFont(families, QFont::Serif, pixelSize, bold);
}

} // namespace toolkit
