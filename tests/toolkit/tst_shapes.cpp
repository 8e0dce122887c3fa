#include "colours.h"
#include "mixpanelpoints.h"
#include "shapes.h"
#include "shapes_p.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

using mixpanel::olive;
using mixpanel::Region;
using mixpanel::regions;
using toolkit::ColourShape;
using toolkit::MixPanel;

namespace {

const QColor black(0, 0, 0);

// The additive mixing panel: three OR-mixed circles with olive outlines on black, created red,
// blue, green, each in a 150 x 150 box.
struct Panel {
    std::unique_ptr<MixPanel> panel = std::make_unique<MixPanel>(nullptr);
    ColourShape* red = circle(30, 30, 255);
    ColourShape* blue = circle(78, 30, 255 << 16);
    ColourShape* green = circle(54, 62, 255 << 8);

    ColourShape* circle(int left, int top, std::int32_t fill) const
    {
        auto* shape = new ColourShape(ColourShape::Kind::Circle, panel.get());
        shape->setGeometry(left, top, 150, 150);
        shape->setFill(fill);
        shape->setOutline(olive);
        shape->setOrMixing(true);
        return shape;
    }

    void setFills(int r, int g, int b) const
    {
        red->setFill(toolkit::packLowBytes(r, 0, 0));
        green->setFill(toolkit::packLowBytes(0, g, 0));
        blue->setFill(toolkit::packLowBytes(0, 0, b));
    }

    QColor rendered(const QPoint& p) const { return panel->grab().toImage().pixelColor(p); }

    // What the panel has really painted on its window so far, repaints of parts included.
    QColor onScreen(const QPoint& p) const
    {
        QCoreApplication::processEvents();
        return panel->screen()->grabWindow(panel->winId()).toImage().pixelColor(p);
    }
};

std::unique_ptr<Panel> openPanel()
{
    auto p = std::make_unique<Panel>();
    p->panel->resize(257, 241);
    p->panel->show();
    if (!QTest::qWaitForWindowExposed(p->panel.get()))
        qFatal("panel not exposed");
    return p;
}

// A window's pixels at a device pixel ratio: rendered afresh into an image of that ratio, or,
// for ratio 0, as the window holds them at its screen's ratio, repaints of parts included.
// (Offscreen, grabbing the screen gives only the window's logical size in device pixels.)
QImage pictureAt(QWidget* window, qreal ratio)
{
    if (ratio == 0) {
        QCoreApplication::processEvents();
        const auto* held = dynamic_cast<const QImage*>(window->backingStore()->paintDevice());
        return held ? held->convertToFormat(QImage::Format_ARGB32_Premultiplied) : QImage();
    }
    QImage image((QSizeF(window->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta); // shows any pixel that nothing painted
    window->render(&image);
    return image;
}

// The device pixel at the centre of a logical pixel.
QPoint devicePoint(const QPoint& logical, qreal ratio)
{
    return {int((logical.x() + 0.5) * ratio), int((logical.y() + 0.5) * ratio)};
}

QRect deviceRect(const QRect& logical, qreal ratio)
{
    return {QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
            QPoint(qRound((logical.right() + 1) * ratio) - 1,
                   qRound((logical.bottom() + 1) * ratio) - 1)};
}

// How many pixels of each device row of a circle's box are not black.
std::vector<int> rowWidths(const QImage& image, const QRect& box)
{
    std::vector<int> widths;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        int n = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            n += image.pixelColor(x, y) != black;
        widths.push_back(n);
    }
    return widths;
}

// The longest run of equal widths in the upper half.
int longestPlateau(const std::vector<int>& widths)
{
    int longest = 0;
    int run = 0;
    for (std::size_t y = 0; y < widths.size() / 2; ++y) {
        run = y > 0 && widths[y] == widths[y - 1] ? run + 1 : 1;
        longest = std::max(longest, run);
    }
    return longest;
}

} // namespace

class tst_Shapes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mixesEachRegion_data();
    void mixesEachRegion();
    void rimIsOliveAllRound_data();
    void rimIsOliveAllRound();
    void outlineMixesOnceWithWhatLiesBeneath();
    void noAccumulation();
    void rectangleHasBlackOutline_data();
    void rectangleHasBlackOutline();
    void panelHasRaisedBevel_data();
    void panelHasRaisedBevel();
    void drawsAtEachRatio_data();
    void drawsAtEachRatio();
    void rimIsSmoothAtEachRatio_data();
    void rimIsSmoothAtEachRatio();
    void partialRepaintsMatchAFreshPicture();
    void newColourKeepsGeometry();
};

// Under QT_SCALE_FACTOR the screen's ratio must be the one asked for, else that run tests
// nothing new.
void tst_Shapes::initTestCase()
{
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        return;
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
}

void tst_Shapes::mixesEachRegion_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");

    QTest::newRow("all full") << 255 << 255 << 255;
    QTest::newRow("red and green full, blue off") << 255 << 255 << 0;
    QTest::newRow("red off") << 0 << 255 << 255;
    QTest::newRow("all off") << 0 << 0 << 0;
    QTest::newRow("uneven 200, 100, 50") << 200 << 100 << 50;
    QTest::newRow("low 8 bits of 0x1FF, 0x180, 0x101") << 0x1FF << 0x180 << 0x101;
}

void tst_Shapes::mixesEachRegion()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    const auto p = openPanel();
    p->setFills(r, g, b);

    for (const Region& region : regions) {
        const QColor expected = mixpanel::mixed(region, r, g, b);
        const QColor rendered = p->rendered(region.point);
        const QColor onScreen = p->onScreen(region.point);
        QVERIFY2(rendered == expected && onScreen == expected,
                 qPrintable(QStringLiteral("%1: rendered %2, on screen %3")
                                .arg(region.name, rendered.name(), onScreen.name())));
    }
}

void tst_Shapes::rimIsOliveAllRound_data()
{
    QTest::addColumn<QPoint>("rim");
    QTest::addColumn<QPoint>("inward");

    QTest::newRow("top") << QPoint(105, 30) << QPoint(0, 1);
    QTest::newRow("bottom") << QPoint(105, 179) << QPoint(0, -1);
    QTest::newRow("left") << QPoint(30, 105) << QPoint(1, 0);
    QTest::newRow("right") << QPoint(179, 105) << QPoint(-1, 0);
}

// A full red circle alone on black: its outline pixels are olive, not olive and red combined.
void tst_Shapes::rimIsOliveAllRound()
{
    QFETCH(QPoint, rim);
    QFETCH(QPoint, inward);
    const auto p = openPanel();
    delete p->blue;
    delete p->green;

    QCOMPARE(p->rendered(rim - inward), black);
    QCOMPARE(p->rendered(rim), olive);
    QCOMPARE(p->rendered(rim + inward), QColor(255, 0, 0));
    QCOMPARE(p->onScreen(rim), olive);

    // At 0 the circle leaves only its outline.
    p->red->setFill(0);
    QCOMPARE(p->rendered(rim), olive);
    QCOMPARE(p->rendered(rim + inward), black);
    QCOMPARE(p->onScreen(rim), olive);
    QCOMPARE(p->onScreen(rim + inward), black);
}

void tst_Shapes::outlineMixesOnceWithWhatLiesBeneath()
{
    const auto p = openPanel();
    // The red circle's right rim lies inside the blue and the green circle.
    QCOMPARE(p->rendered({179, 105}), QColor(128, 255, 255));
    p->setFills(100, 0, 0);
    QCOMPARE(p->rendered({179, 105}), olive);
    // The blue circle's left rim lies inside the red one: olive over red 100.
    QCOMPARE(p->rendered({78, 105}), QColor(100 | 128, 128, 0));
}

// Each change of fill repaints from black; the old picture never shows through the OR.
void tst_Shapes::noAccumulation()
{
    const auto p = openPanel();
    const auto fresh = openPanel();
    fresh->setFills(0xF0, 0x0F, 0x3C);

    p->setFills(0x0F, 0xF0, 0xC3);
    QCOMPARE(p->onScreen({129, 115}), QColor(0x0F, 0xF0, 0xC3));
    p->setFills(0xF0, 0x0F, 0x3C);
    for (int i = 0; i < 3; ++i) {
        p->panel->repaint();
        p->red->repaint();
        QCOMPARE(p->onScreen({129, 115}), QColor(0xF0, 0x0F, 0x3C));
    }
    for (const Region& region : regions)
        QVERIFY2(p->onScreen(region.point) == fresh->onScreen(region.point), region.name);
    QCOMPARE(p->panel->grab().toImage(), fresh->panel->grab().toImage());
}

void tst_Shapes::rectangleHasBlackOutline_data()
{
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("at 1") << 1.0;
    QTest::newRow("at 1.5") << 1.5;
    QTest::newRow("at 2") << 2.0;
}

// A rectangle is its outline, one logical pixel in whole device pixels, round a fill in one
// colour: every device pixel of its box is one or the other, and nothing outside is painted.
void tst_Shapes::rectangleHasBlackOutline()
{
    QFETCH(qreal, ratio);
    QWidget host;
    host.resize(40, 40);
    auto* box = new ColourShape(ColourShape::Kind::Rectangle, &host);
    box->setGeometry(5, 5, 20, 30);
    box->setOutline(black);
    const QColor fill(255, 128, 0);
    box->setFill(toolkit::packLowBytes(fill.red(), fill.green(), fill.blue()));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage image = pictureAt(&host, ratio);
    const QRect device = deviceRect(box->geometry(), ratio);
    const int rim = std::max(1, qRound(ratio));
    const QRect inner = device.adjusted(rim, rim, -rim, -rim);
    const QColor window = host.palette().color(QPalette::Window);

    for (int y = device.top() - 1; y <= device.bottom() + 1; ++y) {
        for (int x = device.left() - 1; x <= device.right() + 1; ++x) {
            const QPoint p(x, y);
            const QColor expected = inner.contains(p) ? fill : device.contains(p) ? black : window;
            if (image.pixelColor(p) != expected)
                QFAIL(qPrintable(QStringLiteral("device pixel %1, %2 is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(image.pixelColor(p).name(), expected.name())));
        }
    }
}

void tst_Shapes::panelHasRaisedBevel_data()
{
    QTest::addColumn<QPoint>("edge");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPalette::ColorRole>("role");

    QTest::newRow("top-left corner") << QPoint(0, 0) << QPoint(1, 1) << QPalette::Light;
    QTest::newRow("top") << QPoint(128, 0) << QPoint(128, 1) << QPalette::Light;
    QTest::newRow("left") << QPoint(0, 120) << QPoint(1, 120) << QPalette::Light;
    QTest::newRow("bottom-right corner") << QPoint(256, 240) << QPoint(255, 239) << QPalette::Dark;
    QTest::newRow("bottom") << QPoint(128, 240) << QPoint(128, 239) << QPalette::Dark;
    QTest::newRow("right") << QPoint(256, 120) << QPoint(255, 120) << QPalette::Dark;
}

// One pixel of bevel, then the black background.
void tst_Shapes::panelHasRaisedBevel()
{
    QFETCH(QPoint, edge);
    QFETCH(QPoint, inside);
    QFETCH(QPalette::ColorRole, role);
    const auto p = openPanel();
    QCOMPARE(p->rendered(edge).rgb(), p->panel->palette().color(role).rgb());
    QCOMPARE(p->rendered(inside), black);
}

void tst_Shapes::drawsAtEachRatio_data()
{
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("rendered at 1") << 1.0;
    QTest::newRow("rendered at 1.5") << 1.5;
    QTest::newRow("rendered at 2") << 2.0;
    QTest::newRow("on screen") << 0.0;
}

// The regions keep their exact OR colours at every ratio, and no pixel anywhere is anything
// but an OR of some of the three fills and the olive outline: no blend, no smoothing, nothing
// left unpainted.
void tst_Shapes::drawsAtEachRatio()
{
    QFETCH(qreal, ratio);
    const auto p = openPanel();
    p->setFills(0x0F, 0xF0, 0xC3);
    QCoreApplication::processEvents();
    const int r = 200, g = 100, b = 50;
    p->setFills(r, g, b);
    const QImage image = pictureAt(p->panel.get(), ratio);
    QVERIFY(!image.isNull());
    const qreal device = ratio == 0 ? p->panel->devicePixelRatioF() : ratio;
    QCOMPARE(image.size(), (QSizeF(p->panel->size()) * device).toSize());

    for (const Region& region : regions) {
        const QColor shown = image.pixelColor(devicePoint(region.point, device));
        QVERIFY2(shown == mixpanel::mixed(region, r, g, b),
                 qPrintable(QStringLiteral("%1: %2").arg(region.name, shown.name())));
    }

    const QRgb parts[] = {qRgb(r, 0, 0), qRgb(0, g, 0), qRgb(0, 0, b), olive.rgb()};
    std::set<QRgb> mixes;
    for (int subset = 0; subset < 16; ++subset) {
        QRgb mix = qRgb(0, 0, 0);
        for (int i = 0; i < 4; ++i)
            mix |= subset & (1 << i) ? parts[i] : 0;
        mixes.insert(mix);
    }
    const int bevel = int(std::ceil(device));
    for (int y = bevel; y < image.height() - bevel; ++y) {
        for (int x = bevel; x < image.width() - bevel; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (!mixes.count(pixel))
                QFAIL(qPrintable(QStringLiteral("device pixel %1, %2 is %3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(QColor(pixel).name())));
        }
    }
}

void tst_Shapes::rimIsSmoothAtEachRatio_data() { drawsAtEachRatio_data(); }

// A full red circle alone: its rim is olive all round and one logical pixel thick in whole
// device pixels, and its edge is drawn at device resolution. An enlarged 1x picture would
// repeat rows (2 x 2 blocks at 2, uneven steps at 1.5); this circle widens with every device
// row near its top, as a true circle of that many pixels does.
void tst_Shapes::rimIsSmoothAtEachRatio()
{
    QFETCH(qreal, ratio);
    const auto p = openPanel();
    delete p->blue;
    delete p->green;
    const QColor red(255, 0, 0);
    const QImage image = pictureAt(p->panel.get(), ratio);
    QVERIFY(!image.isNull());
    const qreal device = ratio == 0 ? p->panel->devicePixelRatioF() : ratio;
    const QRect box = deviceRect(p->red->geometry(), device);
    const int thickness = std::max(1, qRound(device));

    struct Side {
        const char* name;
        QPoint outermost;
        QPoint inward;
    };
    const Side sides[] = {
        {"left", {box.left(), box.center().y()}, {1, 0}},
        {"right", {box.right(), box.center().y()}, {-1, 0}},
        {"top", {box.center().x(), box.top()}, {0, 1}},
        {"bottom", {box.center().x(), box.bottom()}, {0, -1}},
    };
    for (const Side& side : sides) {
        QVERIFY2(image.pixelColor(side.outermost - side.inward) == black, side.name);
        for (int i = 0; i < thickness; ++i)
            QVERIFY2(image.pixelColor(side.outermost + i * side.inward) == olive, side.name);
        QVERIFY2(image.pixelColor(side.outermost + thickness * side.inward) == red, side.name);
    }

    // Every row and column of the circle is one run that begins and ends olive.
    const auto verifyLine = [&](QPoint from, QPoint step, int length) {
        std::vector<QColor> line;
        for (int i = 0; i < length; ++i)
            line.push_back(image.pixelColor(from + i * step));
        const auto first =
            std::find_if(line.begin(), line.end(), [](const QColor& c) { return c != black; });
        const auto last =
            std::find_if(line.rbegin(), line.rend(), [](const QColor& c) { return c != black; });
        if (first == line.end())
            return QStringLiteral("empty");
        if (*first != olive || *last != olive)
            return QStringLiteral("ends %1 and %2").arg(first->name(), last->name());
        for (auto c = first; c != last.base(); ++c) {
            if (*c != olive && *c != red)
                return QStringLiteral("holds %1").arg(c->name());
        }
        return QString();
    };
    for (int i = 0; i < box.height(); ++i) {
        const QString row = verifyLine({box.left(), box.top() + i}, {1, 0}, box.width());
        QVERIFY2(row.isEmpty(), qPrintable(QStringLiteral("row %1 %2").arg(i).arg(row)));
    }
    for (int i = 0; i < box.width(); ++i) {
        const QString column = verifyLine({box.left() + i, box.top()}, {0, 1}, box.height());
        QVERIFY2(column.isEmpty(), qPrintable(QStringLiteral("column %1 %2").arg(i).arg(column)));
    }

    const std::vector<int> widths = rowWidths(image, box);
    const auto rows = widths.size();
    for (std::size_t y = 0; y < rows; ++y)
        QCOMPARE(widths[y], widths[rows - 1 - y]);
    for (std::size_t y = 1; y < rows / 2; ++y)
        QVERIFY2(widths[y] >= widths[y - 1], qPrintable(QStringLiteral("row %1").arg(y)));
    for (std::size_t y = 1; y < rows / 8; ++y)
        QVERIFY2(widths[y] > widths[y - 1], qPrintable(QStringLiteral("row %1").arg(y)));

    const QImage atOne = pictureAt(p->panel.get(), 1);
    const int plateauAtOne = longestPlateau(rowWidths(atOne, p->red->geometry()));
    QVERIFY(longestPlateau(widths) <= std::ceil(plateauAtOne * device));
}

// Repaints of parts, at the screen's ratio, leave exactly what a fresh picture shows, also for
// shapes whose edges fall inside device pixels at a fractional ratio.
void tst_Shapes::partialRepaintsMatchAFreshPicture()
{
    MixPanel panel(nullptr);
    panel.resize(101, 97);
    auto* box = new ColourShape(ColourShape::Kind::Rectangle, &panel);
    box->setGeometry(11, 13, 33, 41);
    auto* circle = new ColourShape(ColourShape::Kind::Circle, &panel);
    circle->setGeometry(27, 31, 51, 51);
    for (ColourShape* shape : {box, circle}) {
        shape->setOutline(olive);
        shape->setOrMixing(true);
    }
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));

    for (const std::int32_t fill : {0x00FF00, 0x0000FF, 0x000000, 0x123456, 0xFFFFFF, 0x0F0F0F}) {
        box->setFill(fill);
        circle->setFill(fill ^ 0xFF00FF);
        QCoreApplication::processEvents();
    }
    const QImage shown = pictureAt(&panel, 0);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, panel.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Which pixels are fill and which outline depends on size and device resolution only.
void tst_Shapes::newColourKeepsGeometry()
{
    const auto p = openPanel();
    const ColourShape* circles[] = {p->red, p->green, p->blue};
    std::vector<int> built;
    for (const ColourShape* c : circles) {
        QVERIFY(geometryBuilds(*c) > 0);
        built.push_back(geometryBuilds(*c));
    }

    p->setFills(7, 8, 9);
    p->red->setOutline(QColor(1, 2, 3));
    p->red->setOrMixing(false);
    p->red->setOrMixing(true);
    const QImage shown = pictureAt(p->panel.get(), 0);
    const qreal ratio = p->panel->devicePixelRatioF();
    const QPoint redOnly = regions[0].point;
    const QPoint redRim = mixpanel::rims[0];
    QCOMPARE(shown.pixelColor(devicePoint(redOnly, ratio)), QColor(7, 0, 0));
    QCOMPARE(shown.pixelColor(devicePoint(redRim, ratio)), QColor(1, 2, 3));
    for (std::size_t i = 0; i < built.size(); ++i)
        QCOMPARE(geometryBuilds(*circles[i]), built[i]);

    // Another ratio, as on another screen, or another size needs its own.
    const qreal other = ratio + 0.5;
    pictureAt(p->panel.get(), other);
    const int atOther = geometryBuilds(*p->red);
    QVERIFY(atOther > built[0]);
    p->setFills(10, 11, 12);
    pictureAt(p->panel.get(), other);
    QCOMPARE(geometryBuilds(*p->red), atOther);
    p->red->resize(100, 100);
    pictureAt(p->panel.get(), other);
    QVERIFY(geometryBuilds(*p->red) > atOther);
}

QTEST_MAIN(tst_Shapes)
#include "tst_shapes.moc"
