#pragma once

#include <QList>
#include <QRect>
#include <QSize>

namespace ereignisweg {

// Where the Ereignisweg goes, in frame rectangles (title bar and borders included): beside the
// program's windows so that it covers none of them, at its size or, where the free room is
// smaller, shrunk towards its minimum size; where even that covers a window, at its minimum size
// where it covers them least. Always inside the available screen area, as large as that allows.
QRect placeBeside(const QRect& available, const QList<QRect>& windows, const QSize& size,
                  const QSize& minimumSize);
// The same for a window already on screen at `current`: it stays where it is (the user may have
// put it there) while it covers no window and is wholly on the available area.
QRect placeBeside(const QRect& available, const QList<QRect>& windows, const QSize& size,
                  const QSize& minimumSize, const QRect& current);

// The space kept between the Ereignisweg and a window where the screen has room for it.
constexpr int placementGap = 8;

} // namespace ereignisweg
