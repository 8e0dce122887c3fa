/*
 * Computes window positions from rectangles alone and keeps no state between calls. placeBeside()
 * cuts the available area into its largest window-free rooms with freeRects(), lets bestFree()
 * choose a spot in one, first with a gap and then without, and falls back to the position that
 * covers least. arrangeInRow() takes one scale for all windows from rowScale(), then sets sizes
 * and tops in a first pass and x positions in a second.
 */
#include "windowplacement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ereignisweg {

namespace {

qint64 area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// Adds up the overlap window by window, so ground shared by two windows counts twice; 0 still
// means that none is touched.
qint64 covered(const QRect& r, const QList<QRect>& windows)
{
    qint64 sum = 0;
    for (const QRect& w : windows)
        sum += area(r & w);
    return sum;
}

// How far apart two rectangles are, 0 where they touch or overlap.
int distance(const QRect& a, const QRect& b)
{
    // right() is left + width - 1, hence the extra 1: a rectangle ending at 99 and one starting at
    // 108 are 108 - 99 - 1 = 8 apart.
    const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
    const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
    return dx + dy;
}

// The rectangles of the available area that no window touches and that no other such
// rectangle holds: each one's edges are the area's or a window's.
std::vector<QRect> freeRects(const QRect& available, const QList<QRect>& windows)
{
    // Tries every pairing of edges, (n + 1) to the fourth power candidates for n windows (81 for
    // two), so it suits a handful of windows.
    std::vector<int> lefts{available.left()}, rights{available.right()};
    std::vector<int> tops{available.top()}, bottoms{available.bottom()};
    for (const QRect& w : windows) {
        lefts.push_back(w.right() + 1);
        rights.push_back(w.left() - 1);
        tops.push_back(w.bottom() + 1);
        bottoms.push_back(w.top() - 1);
    }
    std::vector<QRect> found;
    for (int l : lefts)
        for (int r : rights)
            for (int t : tops)
                for (int b : bottoms) {
                    const QRect candidate = QRect(QPoint(l, t), QPoint(r, b)) & available;
                    if (candidate.isEmpty() || covered(candidate, windows) > 0)
                        continue;
                    found.push_back(candidate);
                }
    std::vector<QRect> maximal;
    for (const QRect& a : found) {
        // Equal rectangles don't count as holding each other, or a room found twice would vanish
        // altogether; the search in maximal then keeps one copy.
        const bool held = std::any_of(found.begin(), found.end(),
                                      [&](const QRect& b) { return b != a && b.contains(a); });
        if (!held && std::find(maximal.begin(), maximal.end(), a) == maximal.end())
            maximal.push_back(a);
    }
    return maximal;
}

// Inside `room`, as near the windows as it goes: tops aligned with theirs, and slid towards them
// sideways, so that it reads as their neighbour.
QRect nearWindows(const QRect& room, const QSize& size, const QRect& all)
{
    // std::clamp needs its bounds in order, so size must fit into room. With windows over x 0 to
    // 399, a width of 300 and a room starting at 408, 199 - 150 = 49 is pulled to 408.
    const int x = std::clamp(all.center().x() - size.width() / 2, room.left(),
                             room.right() + 1 - size.width());
    const int y = std::clamp(all.top(), room.top(), room.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

// The best place in free room: the largest size up to the wanted one, then the nearest to the
// windows, then right of them before left and below before above (the screen's reading order).
QRect bestFree(const std::vector<QRect>& rooms, const QSize& size, const QSize& minimumSize,
               const QRect& all, const QList<QRect>& windows, bool& found)
{
    found = false;
    QRect best;
    qint64 bestArea = -1;
    int bestDistance = 0;
    for (const QRect& room : rooms) {
        const QSize fitted = size.boundedTo(room.size());
        if (fitted.width() < minimumSize.width() || fitted.height() < minimumSize.height())
            continue;
        const QRect at = nearWindows(room, fitted, all);
        if (covered(at, windows) > 0)
            continue;
        const qint64 a = area(at);
        const int d = distance(at, all);
        // bestArea starts at -1, so the first room that fits is taken. On a full tie the pair
        // comparison prefers the larger left, then the larger top.
        const bool better =
            a > bestArea || (a == bestArea && d < bestDistance) ||
            (a == bestArea && d == bestDistance &&
             std::make_pair(at.left(), at.top()) > std::make_pair(best.left(), best.top()));
        if (better) {
            best = at;
            bestArea = a;
            bestDistance = d;
            found = true;
        }
    }
    return best;
}

} // namespace

QRect placeBeside(const QRect& available, const QList<QRect>& windows, const QSize& size,
                  const QSize& minimumSize)
{
    // Where the screen is smaller than the minimum size, both sizes shrink to it, which keeps the
    // bounds of the clamps below in order.
    const QSize wanted = size.expandedTo(minimumSize).boundedTo(available.size());
    const QSize least = minimumSize.boundedTo(wanted);
    QRect all;
    QList<QRect> shown;
    for (const QRect& w : windows) {
        if (w.intersects(available)) {
            shown << w;
            all |= w;
        }
    }
    if (shown.isEmpty())
        return QRect(available.topLeft(), wanted);

    // With a gap where the room allows it, else touching the windows.
    for (const int gap : {placementGap, 0}) {
        // A place with the gap wins, even shrunk, over a full-size one without it. A window ending
        // at 399 grows to 407, so the room beside it starts at 408; all keeps the real frames for
        // measuring distance.
        QList<QRect> kept;
        for (const QRect& w : shown)
            kept << w.adjusted(-gap, -gap, gap, gap);
        bool found = false;
        const QRect at = bestFree(freeRects(available, kept), wanted, least, all, kept, found);
        if (found)
            return at;
    }

    // Nowhere free: the smallest size where it covers least, on the windows' edges or the
    // screen's.
    std::vector<int> xs{available.left(), available.right() + 1 - least.width()};
    std::vector<int> ys{available.top(), available.bottom() + 1 - least.height()};
    for (const QRect& w : shown) {
        // For a fixed y the covered sum changes linearly between these x positions, and likewise
        // for y, so they and the screen's edges are enough to find the minimum. A window over 100
        // to 499 and a width of 300 give 100, 500, -200 and 200, clamped to the screen below.
        xs.insert(xs.end(), {w.left(), w.right() + 1, w.left() - least.width(),
                             w.right() + 1 - least.width()});
        ys.insert(ys.end(), {w.top(), w.bottom() + 1, w.top() - least.height(),
                             w.bottom() + 1 - least.height()});
    }
    QRect best;
    qint64 least_covered = std::numeric_limits<qint64>::max();
    int bestDistance = 0;
    for (int x : xs) {
        for (int y : ys) {
            const QPoint at(
                std::clamp(x, available.left(), available.right() + 1 - least.width()),
                std::clamp(y, available.top(), available.bottom() + 1 - least.height()));
            const QRect r(at, least);
            const qint64 c = covered(r, shown);
            const int d = distance(r, all);
            if (c < least_covered || (c == least_covered && d < bestDistance)) {
                best = r;
                least_covered = c;
                bestDistance = d;
            }
        }
    }
    return best;
}

QRect placeBeside(const QRect& available, const QList<QRect>& windows, const QSize& size,
                  const QSize& minimumSize, const QRect& current)
{
    // Measured against the bare frames, without placementGap, so a window that merely touches
    // another stays put.
    if (current.isValid() && available.contains(current) && covered(current, windows) == 0)
        return current;
    return placeBeside(available, windows, size, minimumSize);
}

qreal rowScale(const QRect& available, const QList<QRect>& designed, qreal wished,
               const QSize& minimumSize)
{
    if (designed.isEmpty() || minimumSize.height() > available.height())
        return 0;
    int widths = 0;
    for (const QRect& d : designed)
        widths += d.width();
    // One gap per window, as the companion follows the last. A width of 1920, a minimum of 560 and
    // windows of 400 and 300 leave 1344, so fits starts at 1344 / 700 = 1.92.
    const int room = available.width() - minimumSize.width() - placementGap * int(designed.size());
    qreal fits = qreal(room) / widths;
    for (const QRect& d : designed)
        fits = std::min(fits, qreal(available.height()) / d.height());
    if (fits < 1)
        return 0;
    qreal scale = std::max(qreal(1), std::min(wished, fits));
    // Each window is a whole number of pixels, up to half a pixel more than scale times its
    // size.
    int rounded = 0;
    for (const QRect& d : designed)
        rounded += int(std::lround(d.width() * scale));
    // Half a pixel per window is set aside against rounding up: three windows of 101 at 1.5 take
    // 152 each, 456 in a room of 455, and (455 - 1.5) / 303 brings them to 151. At scale 1 nothing
    // is rounded.
    if (rounded > room)
        scale = std::max(qreal(1), (room - 0.5 * designed.size()) / widths);
    return scale;
}

Arrangement arrangeInRow(const QRect& available, const QList<QRect>& designed, qreal wished,
                         const QSize& size, const QSize& minimumSize)
{
    Arrangement arranged;
    const qreal scale = rowScale(available, designed, wished, minimumSize);
    if (scale <= 0)
        return arranged;
    arranged.scale = scale;
    int widths = 0;
    int top = available.bottom();
    // Sizes and tops come first, with x left at 0, since centring needs the total width.
    for (const QRect& d : designed) {
        const QSize s(int(std::lround(d.width() * scale)), int(std::lround(d.height() * scale)));
        const int y = std::clamp(int(std::lround(d.top() * scale)), available.top(),
                                 available.bottom() + 1 - s.height());
        arranged.windows << QRect(QPoint(0, y), s);
        widths += s.width() + placementGap;
        top = std::min(top, y);
    }
    const QSize wanted = size.expandedTo(minimumSize);
    const int width = std::min(wanted.width(), available.width() - widths);
    const int height = std::min(wanted.height(), available.height());
    // Windows of 500 and 375 take 891 with their gaps; beside a companion of 800 on a width of
    // 1920 the row starts at 229 / 2 = 114 and the companion at 114 + 891 = 1005.
    int x = available.left() + (available.width() - widths - width) / 2;
    for (QRect& w : arranged.windows) {
        w.moveLeft(x);
        x += w.width() + placementGap;
    }
    arranged.companion =
        QRect(QPoint(x, std::min(top, available.bottom() + 1 - height)), QSize(width, height));
    return arranged;
}

} // namespace ereignisweg
