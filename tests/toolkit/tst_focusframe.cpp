#include "scrollbar.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// WCAG 2.2's relative luminance and contrast ratio.
double luminance(const QColor& c)
{
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

enum class Kind { Bar, Edit, Button };

// A window with the control under test and a second control that can take the focus from it.
struct Window {
    explicit Window(Kind kind)
    {
        switch (kind) {
        case Kind::Bar:
            subject = new toolkit::ScrollBar(&window);
            subject->setGeometry(10, 10, 98, 16);
            break;
        case Kind::Edit:
            subject = new QLineEdit(QStringLiteral("255"), &window);
            subject->setGeometry(10, 10, 49, 21);
            break;
        case Kind::Button:
            subject = new QPushButton(QStringLiteral("übernehmen"), &window);
            subject->setGeometry(10, 10, 73, 25);
            break;
        }
        other->setGeometry(10, 50, 49, 21);
        QWidget::setTabOrder(other, subject);
        window.resize(200, 100);
    }

    QImage picture() const
    {
        QApplication::processEvents();
        return subject->grab().toImage();
    }
    void tab() const { QTest::keyClick(window.windowHandle(), Qt::Key_Tab); }

    QWidget window;
    QWidget* subject = nullptr;
    QLineEdit* other = new QLineEdit(&window);
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class tst_FocusFrame : public QObject {
    Q_OBJECT
private slots:
    void focusIsVisible_data();
    void focusIsVisible();
    void thumbStandsOut_data();
    void thumbStandsOut();
};

void tst_FocusFrame::focusIsVisible_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("byTab");

    QTest::newRow("scroll bar, reached by Tab") << Kind::Bar << true;
    QTest::newRow("scroll bar, focused by the program") << Kind::Bar << false;
    QTest::newRow("edit, reached by Tab") << Kind::Edit << true;
    QTest::newRow("button, reached by Tab") << Kind::Button << true;
}

// A keyboard user sees where the focus is: the focused control looks different from itself
// unfocused, a scroll bar also when the program put the focus there, as at start.
void tst_FocusFrame::focusIsVisible()
{
    QFETCH(Kind, kind);
    QFETCH(bool, byTab);

    Window w(kind);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.other->setFocus();
    const QImage unfocused = w.picture();

    if (byTab)
        w.tab();
    else
        w.subject->setFocus();
    QVERIFY(w.subject->hasFocus());
    const QImage focused = w.picture();
    QVERIFY(focused != unfocused);

    w.tab();
    QVERIFY(!w.subject->hasFocus());
    QCOMPARE(w.picture(), unfocused);
}

void tst_FocusFrame::thumbStandsOut_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("value");

    QTest::newRow("unfocused, at 0") << false << 0;
    QTest::newRow("unfocused, at 128") << false << 128;
    QTest::newRow("unfocused, at 255") << false << 255;
    QTest::newRow("focused, at 0") << true << 0;
    QTest::newRow("focused, at 128") << true << 128;
    QTest::newRow("focused, at 255") << true << 255;
}

// A low-vision student finds the thumb: its best pixel stands out from the trough's colour (the
// commonest colour of the groove outside the thumb) by WCAG's 3:1 for parts of a control.
void tst_FocusFrame::thumbStandsOut()
{
    QFETCH(bool, focused);
    QFETCH(int, value);

    Window w(Kind::Bar);
    auto* bar = static_cast<toolkit::ScrollBar*>(w.subject);
    bar->setValue(value);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    (focused ? static_cast<QWidget*>(bar) : w.other)->setFocus();
    QTRY_COMPARE(bar->hasFocus(), focused);
    const QImage picture = w.picture();

    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarGroove, bar);
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, bar);
    QVERIFY(!thumb.isEmpty());

    std::map<QRgb, int> counts;
    for (int y = groove.top() + 2; y <= groove.bottom() - 2; ++y) {
        for (int x = groove.left(); x <= groove.right(); ++x) {
            if (!thumb.adjusted(-1, 0, 1, 0).contains(x, y))
                ++counts[picture.pixel(x, y)];
        }
    }
    QVERIFY(!counts.empty());
    const QColor trough = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
    double best = 0;
    for (int y = thumb.top(); y <= thumb.bottom(); ++y) {
        for (int x = thumb.left(); x <= thumb.right(); ++x)
            best = std::max(best, contrast(picture.pixelColor(x, y), trough));
    }
    if (best < 3.0)
        qWarning("thumb against trough %s: %.2f:1", qPrintable(trough.name()), best);
    QVERIFY(best >= 3.0);
}

QTEST_MAIN(tst_FocusFrame)
#include "tst_focusframe.moc"
