#pragma once

#include <QFont>
#include <QStringList>

// The series' two typefaces.
namespace toolkit {

// The designed faces, each followed by the nearest ones to fall back on, best first.
QStringList sansFaces();
QStringList serifFaces();
// The first installed of sansFaces() at the given pixel height.
QFont sansFont(int pixelSize);
// The first installed of serifFaces() at the given pixel height.
QFont serifFont(int pixelSize, bool bold = false);

} // namespace toolkit
