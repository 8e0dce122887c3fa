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

// A rim pixel of each circle that no other circle covers: red's left, blue's right, green's
// bottom.
inline const QPoint rims[] = {{30, 105}, {227, 105}, {129, 211}};

// A stretch of one row inside the red circle alone, which the blue circle's olive rim crosses.
inline const int rimCrossingRow = 57;
inline const int rimCrossingFrom = 85;
inline const int rimCrossingTo = 105;

// The colour a region shows for the fills r, g and b: the low 8 bits of each circle over it.
inline QColor mixed(const Region& region, int r, int g, int b)
{
    return QColor(region.red ? r & 0xFF : 0, region.green ? g & 0xFF : 0,
                  region.blue ? b & 0xFF : 0);
}

// Checks the panel as its window renders it: every region shows its circles' channels, the
// rims are olive.
inline void verifyPanel(QWidget* panel, int r, int g, int b)
{
    QWidget* window = panel->window();
    const QImage image = window->grab().toImage();
    const auto shown = [&](const QPoint& p) { return image.pixelColor(panel->mapTo(window, p)); };
    for (const Region& region : regions) {
        const QColor colour = shown(region.point);
        QVERIFY2(colour == mixed(region, r, g, b),
                 qPrintable(QStringLiteral("%1: %2").arg(region.name, colour.name())));
    }
    for (const QPoint& rim : rims)
        QCOMPARE(shown(rim), olive);
}

// Checks that where the blue circle's olive rim crosses the red fill, rim and fill are combined
// by OR, channel by channel: red 200 (bit 7 set) under olive shows (200, 128, 0), where adding
// would show (255, 128, 0). Every pixel of the stretch is either the fill or the crossing.
inline void verifyRimOverRed(QWidget* panel, int r)
{
    QWidget* window = panel->window();
    const QImage image = window->grab().toImage();
    const QColor fill(r & 0xFF, 0, 0);
    const QColor crossing((r & 0xFF) | olive.red(), olive.green(), olive.blue());
    int crossings = 0;
    for (int x = rimCrossingFrom; x <= rimCrossingTo; ++x) {
        const QColor shown = image.pixelColor(panel->mapTo(window, QPoint(x, rimCrossingRow)));
        QVERIFY2(shown == fill || shown == crossing,
                 qPrintable(QStringLiteral("(%1, %2): %3, fill %4, crossing %5")
                                .arg(x)
                                .arg(rimCrossingRow)
                                .arg(shown.name(), fill.name(), crossing.name())));
        crossings += shown == crossing ? 1 : 0;
    }
    QVERIFY2(crossings > 0, "the rim does not cross the stretch");
}

} // namespace mixpanel
