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

// The program's windows side by side in their order and the Ereignisweg after them, the whole
// centred on the available area, so that none covers another and the Ereignisweg is at least
// `minimumSize` (its size where there is room). The windows, given as designed (frames at scale
// 1), come at the wished scale, or at the largest below it that leaves that room, 1 at least;
// each keeps its designed top, scaled, as far as the screen allows. Where not even scale 1
// leaves the room, the arrangement is empty.
struct Arrangement {
    qreal scale = 0;
    QList<QRect> windows;
    QRect companion;
    bool isEmpty() const { return scale <= 0; }
};
Arrangement arrangeInRow(const QRect& available, const QList<QRect>& designed, qreal wished,
                         const QSize& size, const QSize& minimumSize);
// The largest scale up to the wished one at which the windows and the Ereignisweg fit in a row
// as arrangeInRow() puts them, or 0 where not even scale 1 does.
qreal rowScale(const QRect& available, const QList<QRect>& designed, qreal wished,
               const QSize& minimumSize);

// The width the Ereignisweg keeps beside the program's windows wherever the screen allows it: its
// columns and the diagram want it to be read.
constexpr int roomToTeach = 560;

// The space kept between the Ereignisweg and a window where the screen has room for it.
constexpr int placementGap = 8;

} // namespace ereignisweg
