#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QTest>
#include <QWidget>

// Sample points of the additive mixing panel (257 x 241, circles of 150 x 150 at (30, 30) red,
// (78, 30) blue and (54, 62) green, outlined olive on black) and the check made of them.
namespace mixpanel {

inline const QColor olive(128, 128, 0);

// One point inside each region of the three circles, and one outside them all.
struct Region {
    const char* name;
    QPoint point;
    bool red, green, blue;
};
inline const Region regions[] = {
    {"red only", {45, 100}, true, false, false},
    {"blue only", {215, 100}, false, false, true},
    {"green only", {129, 205}, false, true, false},
    {"red and blue", {129, 50}, true, false, true},
    {"red and green", {85, 150}, true, true, false},
    {"green and blue", {173, 150}, false, true, true},
    {"all three", {129, 115}, true, true, true},
    {"outside", {5, 5}, false, false, false},
};

// The region where all three circles overlap: the colour itself.
inline const Region& allThree() { return regions[6]; }

// A rim pixel of each circle that no other circle covers: red's left, blue's right, green's
// bottom.
inline const QPoint rims[] = {{30, 105}, {227, 105}, {129, 211}};

// A stretch of one row that starts inside the red circle alone, crosses the blue circle's olive
// rim and ends where red and blue overlap.
inline const int rimCrossingRow = 57;
inline const int rimCrossingFrom = 85;
inline const int rimCrossingTo = 105;

// The colour a region shows for the fills r, g and b: the low 8 bits of each circle over it.
inline QColor mixed(const Region& region, int r, int g, int b)
{
    return QColor(region.red ? r & 0xFF : 0, region.green ? g & 0xFF : 0,
                  region.blue ? b & 0xFF : 0);
}

// What is wrong with the panel in a rendering of its window, empty if nothing: every region
// shows its circles' channels, the rims are olive, and where the blue circle's olive rim crosses
// the red fill the two are OR-ed channel by channel. Red 200 (bit 7 set) under olive shows
// (200, 128, 0) there, where adding would show (255, 128, 0).
inline QString panelMismatch(const QImage& windowImage, const QWidget* panel, int r, int g, int b)
{
    const QWidget* window = panel->window();
    const auto shown = [&](const QPoint& p) {
        return windowImage.pixelColor(panel->mapTo(window, p));
    };
    for (const Region& region : regions) {
        const QColor colour = shown(region.point);
        if (colour != mixed(region, r, g, b))
            return QStringLiteral("%1 shows %2 for %3, %4, %5")
                .arg(region.name, colour.name())
                .arg(r)
                .arg(g)
                .arg(b);
    }
    for (const QPoint& rim : rims) {
        if (shown(rim) != olive)
            return QStringLiteral("rim at (%1, %2) shows %3")
                .arg(rim.x())
                .arg(rim.y())
                .arg(shown(rim).name());
    }
    const QColor fill(r & 0xFF, 0, 0);
    const QColor crossing((r & 0xFF) | olive.red(), olive.green(), olive.blue());
    const QColor overlap(r & 0xFF, 0, b & 0xFF);
    int crossings = 0;
    for (int x = rimCrossingFrom; x <= rimCrossingTo; ++x) {
        const QColor colour = shown({x, rimCrossingRow});
        const QColor beyond = crossings == 0 ? fill : overlap;
        if (colour != beyond && colour != crossing)
            return QStringLiteral("(%1, %2) shows %3 where the red fill %4 crosses the olive rim: "
                                  "%5 belongs there, or %6 beside it")
                .arg(x)
                .arg(rimCrossingRow)
                .arg(colour.name(), fill.name(), crossing.name(), beyond.name());
        crossings += colour == crossing ? 1 : 0;
    }
    if (crossings == 0)
        return QStringLiteral("the blue circle's rim does not cross the red fill");
    return {};
}

// Checks the panel as its window renders it.
inline void verifyPanel(QWidget* panel, int r, int g, int b)
{
    const QString mismatch = panelMismatch(panel->window()->grab().toImage(), panel, r, g, b);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

} // namespace mixpanel
