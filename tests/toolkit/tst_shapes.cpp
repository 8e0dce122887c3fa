#include "colours.h"
#include "mixpanelpoints.h"
#include "shapes.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <memory>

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

} // namespace

class tst_Shapes : public QObject {
    Q_OBJECT
private slots:
    void mixesEachRegion_data();
    void mixesEachRegion();
    void rimIsOliveAllRound_data();
    void rimIsOliveAllRound();
    void outlineMixesOnceWithWhatLiesBeneath();
    void noAccumulation();
    void rectangleHasBlackOutline();
    void panelHasRaisedBevel();
};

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

void tst_Shapes::rectangleHasBlackOutline()
{
    QWidget host;
    host.resize(40, 40);
    auto* box = new ColourShape(ColourShape::Kind::Rectangle, &host);
    box->setGeometry(5, 5, 20, 30);
    box->setOutline(black);
    box->setFill(toolkit::packLowBytes(255, 128, 0));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage image = host.grab().toImage();
    QCOMPARE(image.pixelColor(5, 5), black);
    QCOMPARE(image.pixelColor(24, 34), black);
    QCOMPARE(image.pixelColor(6, 6), QColor(255, 128, 0));
    QCOMPARE(image.pixelColor(23, 33), QColor(255, 128, 0));
    QCOMPARE(image.pixelColor(25, 35), host.palette().color(QPalette::Window));
}

void tst_Shapes::panelHasRaisedBevel()
{
    const auto p = openPanel();
    const QPalette& pal = p->panel->palette();
    QCOMPARE(p->rendered({0, 0}).rgb(), pal.color(QPalette::Light).rgb());
    QCOMPARE(p->rendered({128, 0}).rgb(), pal.color(QPalette::Light).rgb());
    QCOMPARE(p->rendered({0, 120}).rgb(), pal.color(QPalette::Light).rgb());
    QCOMPARE(p->rendered({256, 240}).rgb(), pal.color(QPalette::Dark).rgb());
    QCOMPARE(p->rendered({128, 240}).rgb(), pal.color(QPalette::Dark).rgb());
    QCOMPARE(p->rendered({256, 120}).rgb(), pal.color(QPalette::Dark).rgb());
    QCOMPARE(p->rendered({1, 1}), black);
    QCOMPARE(p->rendered({255, 239}), black);
}

QTEST_MAIN(tst_Shapes)
#include "tst_shapes.moc"
