/*
 * Checks by pixels that a keyboard user can see where the focus is and that a scroll bar's thumb
 * can be told from its trough. Each table row starts a program of its own, activates one of its
 * two windows, as focus needs an active window, and settles the focus before it looks. Controls
 * are then grabbed as pictures, which are either compared whole or measured pixel by pixel with a
 * contrast ratio.
 */
#include "Lorvan4.h"
#include "programs.h"
#include "scrollbar.h"
#include "testsupport.h"

#include <QApplication>
#include <QImage>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct Lorvan4 : testsupport::Program<createForms> {
    QWidget* window(bool adder) const { return adder ? static_cast<QWidget*>(AddForm) : main(); }
};

QImage picture(QWidget* control)
{
    // Delivers pending events first, so that a focus or style change still in the queue is in the
    // picture.
    QApplication::processEvents();
    return control->grab().toImage();
}

// WCAG 2.2's relative luminance and contrast ratio.
double luminance(const QColor& c)
{
    // Undoes the sRGB curve: a byte becomes a fraction, then linear light. 255 gives 1; 10 gives
    // 0.0392, which is below the threshold, so 0.0392 / 12.92 = 0.0030.
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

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
    QTest::addColumn<bool>("adder");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("before"); // the control before it in the tab chain
    QTest::addColumn<bool>("byTab");

    QTest::newRow("mixer's bar, reached by Tab")
        << false << QByteArray("rotBar") << QByteArray("okBtn") << true;
    QTest::newRow("adder's bar, reached by Tab")
        << true << QByteArray("gruenBar") << QByteArray("rotBar") << true;
    QTest::newRow("adder's bar, focused by the program")
        << true << QByteArray("rotBar") << QByteArray("schliessBtn") << false;
    QTest::newRow("edit, reached by Tab")
        << false << QByteArray("gruenEd") << QByteArray("rotEd") << true;
    QTest::newRow("button, reached by Tab")
        << false << QByteArray("okBtn") << QByteArray("blauEd") << true;
}

// A keyboard user sees where the focus is, on the windows' own controls: the focused control
// looks different from itself unfocused, a bar also when the program put the focus there, as at
// start.
void tst_FocusFrame::focusIsVisible()
{
    QFETCH(bool, adder);
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, before);
    QFETCH(bool, byTab);

    const Lorvan4 p;
    QWidget* window = p.window(adder);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget* subject = testsupport::control(window, name.constData());
    testsupport::control(window, before.constData())->setFocus();
    QVERIFY(!subject->hasFocus());
    const QImage unfocused = picture(subject);

    // Tab goes to the window, not to the control, so that Qt's own focus chain picks the next one.
    // The focus reason differs from that of setFocus(), and a control may be drawn differently for
    // it.
    if (byTab)
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    else
        subject->setFocus();
    QVERIFY(subject->hasFocus());
    QVERIFY(picture(subject) != unfocused);

    // Tabbing away must bring back the first picture exactly, which shows that the difference came
    // from the focus and not from a lasting change.
    QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
    QVERIFY(!subject->hasFocus());
    QCOMPARE(picture(subject), unfocused);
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

    // The adder's own bar, moved as its Anzeigen moves it.
    const Lorvan4 p;
    QWidget* window = p.window(true);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* bar = testsupport::control<toolkit::ScrollBar>(window, "rotBar");
    bar->setValueQuietly(value);
    (focused ? static_cast<QWidget*>(bar) : testsupport::control(window, "schliessBtn"))
        ->setFocus();
    QTRY_COMPARE(bar->hasFocus(), focused);
    const QImage picture = ::picture(bar);

    QStyleOptionSlider option;
    // initFrom() copies only what any widget has, so the range and position are filled in by hand;
    // the style works out the thumb's place from them.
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

    // Counts colours where only trough should be: two rows are left out at the top and bottom of
    // the groove and one column on each side of the thumb, so that edge lines do not count.
    std::map<QRgb, int> counts;
    for (int y = groove.top() + 2; y <= groove.bottom() - 2; ++y) {
        for (int x = groove.left(); x <= groove.right(); ++x) {
            if (!thumb.adjusted(-1, 0, 1, 0).contains(x, y))
                ++counts[picture.pixel(x, y)];
        }
    }
    // For an empty map max_element would return end(), which must not be dereferenced.
    QVERIFY(!counts.empty());
    const QColor trough = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
    double best = 0;
    for (int y = thumb.top(); y <= thumb.bottom(); ++y) {
        for (int x = thumb.left(); x <= thumb.right(); ++x)
            best = std::max(best, contrast(picture.pixelColor(x, y), trough));
    }
    // Printed before the check, since a failing QVERIFY leaves the function at once.
    if (best < 3.0)
        qWarning("thumb against trough %s: %.2f:1", qPrintable(trough.name()), best);
    QVERIFY(best >= 3.0);
}

QTEST_MAIN(tst_FocusFrame)
#include "tst_focusframe.moc"
