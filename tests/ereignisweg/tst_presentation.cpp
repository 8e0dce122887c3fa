/*
 * Checks the presentation size of a program's windows: the scale read from the command line, the
 * sizes F11 steps through, and the arrangement once F12 has opened the Ereignisweg beside them.
 * The program under test comes in through a macro, and LORVAN_STAGE decides whether a second
 * window has to be opened by a click first. Expected frames are calculated by
 * toolkit::FormApplication::designedFrames from the designed frames, so these checks follow the
 * design instead of fixed coordinates.
 */
#include LORVAN_PROGRAM_HEADER
#include "ereignisweg.h"
#include "programs.h"
#include "roadaction.h"
#include "windowplacement.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

using Rects = QList<QRect>;

// Searches by type, as the tests hold no pointer to this window. The result is null if there is
// none, so callers check it before use.
ereignisweg::EreigniswegWindow* ereigniswegWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* e = qobject_cast<ereignisweg::EreigniswegWindow*>(w))
            return e;
    }
    return nullptr;
}

// Hidden forms leave no gap, so an index here need not match the same index in forms.forms().
QList<toolkit::FixedForm*> shownForms(const toolkit::FormApplication& forms)
{
    QList<toolkit::FixedForm*> shown;
    for (toolkit::FixedForm* form : forms.forms()) {
        if (form->isVisible())
            shown << form;
    }
    return shown;
}

// Position and size both appear, so equal texts mean equal rectangles: QRect(10, 20, 300, 200)
// gives "(10, 20) 300×200".
QString text(const QRect& r)
{
    return QStringLiteral("(%1, %2) %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The key goes to the native window, so the widget must have been shown before: windowHandle() is
// null until that window exists.
void pressF11(QWidget* window)
{
    road::activate(window);
    QTest::keyClick(window->windowHandle(), Qt::Key_F11);
}

// The windows of the program as its design places them at the scale, on this screen.
Rects designedAt(const toolkit::FormApplication& forms, qreal scale)
{
    Rects designed;
    // Hidden forms are included too, which keeps the result in step with forms.forms() for
    // verifyFramesAt.
    for (toolkit::FixedForm* form : forms.forms())
        designed << form->designedFrame();
    return toolkit::FormApplication::designedFrames(
        designed, scale, forms.mainForm()->screen()->availableGeometry());
}

// A failing QCOMPARE returns from this helper only: the test is marked as failed, but its caller
// runs on.
void verifyFramesAt(const toolkit::FormApplication& forms, qreal scale)
{
    const Rects expected = designedAt(forms, scale);
    const QList<toolkit::FixedForm*> all = forms.forms();
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i]->isVisible())
            QCOMPARE(text(all[i]->frameGeometry()), text(expected[i]));
    }
}

} // namespace

class tst_Presentation : public QObject {
    Q_OBJECT
private slots:
    void option_data();
    void option();
    void layoutScaled();
    void arrangedBesideTheEreignisweg_data();
    void arrangedBesideTheEreignisweg();
};

void tst_Presentation::option_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("none") << QStringList{"Lorvan3"} << 1.0;
    QTest::newRow("--vortrag is twice") << QStringList{"Lorvan3", "--vortrag"} << 2.0;
    QTest::newRow("--vortrag=1.5") << QStringList{"Lorvan3", "--vortrag=1.5"} << 1.5;
    QTest::newRow("with --ereignisweg")
        << QStringList{"Lorvan3", "--ereignisweg", "--vortrag=2"} << 2.0;
    // Scales are held between 1 and 2, so 5 becomes 2 and 0.5 becomes 1; unreadable text gives 1,
    // not the 2 of the bare option.
    QTest::newRow("too large is twice") << QStringList{"Lorvan3", "--vortrag=5"} << 2.0;
    QTest::newRow("too small is the design") << QStringList{"Lorvan3", "--vortrag=0.5"} << 1.0;
    QTest::newRow("not a number") << QStringList{"Lorvan3", "--vortrag=gross"} << 1.0;
}

void tst_Presentation::option()
{
    QFETCH(QStringList, arguments);
    QFETCH(qreal, scale);
    QCOMPARE(toolkit::presentationOption(arguments), scale);
}

// F11 goes from the design to 1.5 and 2 times its size and back: every control's rectangle and
// font grow with it, and a shape's outline too, so that the window is drawn anew at that size
// rather than enlarged; back at 1, all is as designed.
void tst_Presentation::layoutScaled()
{
    testsupport::Program<createForms> p;
    toolkit::FixedForm* mixer = p.main();
    auto* okBtn = testsupport::control<QPushButton>(mixer, "okBtn");
    auto* box = testsupport::control(mixer, "FarbBox");
    // Measured before the first F11. Each round multiplies these design values, not those of the
    // round before, so rounding errors don't add up.
    const QRect button = okBtn->geometry();
    const QRect boxAtOne = box->geometry();
    const int textSize = okBtn->font().pixelSize();
    const QSize frame = mixer->frameGeometry().size();
    QCOMPARE(frame, mixer->designedFrame().size());

    for (const qreal scale : {1.5, 2.0}) {
        pressF11(mixer);
        QCOMPARE(p.forms.wishedScale(), scale);
        QCOMPARE(p.forms.scale(), scale);
        QCOMPARE(mixer->scale(), scale);
        QCOMPARE(okBtn->font().pixelSize(), qRound(textSize * scale));
        QCOMPARE(okBtn->geometry().topLeft(), (QPointF(button.topLeft()) * scale).toPoint());
        QCOMPARE(box->size(), (QSizeF(boxAtOne.size()) * scale).toSize());
        // The window system may apply the new frame late, so this waits; the two frame checks
        // after it don't wait and rely on it.
        QTRY_COMPARE(mixer->frameGeometry().size(), (QSizeF(frame) * scale).toSize());
        QVERIFY(mixer->screen()->availableGeometry().contains(mixer->frameGeometry()));
        verifyFramesAt(p.forms, scale);
    }
    // The box's outline, one pixel of the design, is two pixels at twice the size.
    const QImage shown = box->grab().toImage();
    // Half height keeps clear of the top and bottom outline. At twice the size the left outline
    // covers x = 0 and 1, and the fill starts at x = 2.
    const int middle = shown.height() / 2;
    QCOMPARE(shown.pixelColor(1, middle), QColor(Qt::black));
    QCOMPARE(shown.pixelColor(2, middle), QColor(Qt::white));

    pressF11(mixer);
    QCOMPARE(p.forms.wishedScale(), 1.0);
    QCOMPARE(okBtn->geometry(), button);
    QCOMPARE(okBtn->font().pixelSize(), textSize);
    QCOMPARE(box->geometry(), boxAtOne);
    // The image is half as high again, so the old middle is halved: 50 of 100 rows becomes 25 of
    // 50.
    QCOMPARE(box->grab().toImage().pixelColor(1, middle / 2), QColor(Qt::white));
    QTRY_COMPARE(mixer->frameGeometry(), mixer->designedFrame());
}

void tst_Presentation::arrangedBesideTheEreignisweg_data()
{
    QTest::addColumn<qreal>("wished");
    QTest::addColumn<qreal>("least");
    QTest::newRow("design") << 1.0 << 1.0;
    QTest::newRow("1.5 times") << 1.5 << 1.5;
    // Twice the two windows and the Ereignisweg's 560 pixels are a little more than 1920.
    QTest::newRow("twice") << 2.0 << 1.9;
}

// With the Ereignisweg open and both windows shown, the three stand side by side on the screen
// at the presentation size, none covering another, the Ereignisweg at least 560 pixels wide;
// closed, the windows go back to their places.
void tst_Presentation::arrangedBesideTheEreignisweg()
{
    QFETCH(qreal, wished);
    QFETCH(qreal, least);
    testsupport::Program<createForms> p;
    // The expected scales hold for this screen width only, so another screen fails here first.
    QCOMPARE(p.main()->screen()->geometry().size(), QSize(1920, 1080));
    p.forms.setWishedScale(wished);
    road::activate(p.main());
    QTest::keyClick(p.main()->windowHandle(), Qt::Key_F12);
    ereignisweg::EreigniswegWindow* w = ereigniswegWindow();
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
#if LORVAN_STAGE == 3
    // The size check below expects two shown forms at every stage; at this one the second appears
    // only after the click.
    road::activate(p.main());
    road::click("farbForm", "addBtn");
    QTRY_VERIFY(AddForm->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(AddForm));
#endif
    const QList<toolkit::FixedForm*> forms = shownForms(p.forms);
    QCOMPARE(forms.size(), 2);
    // The scale in effect may fall below the wished one to make room, but not below the row's
    // limit.
    QVERIFY2(p.forms.scale() >= least && p.forms.scale() <= wished,
             qPrintable(QString::number(p.forms.scale())));
    QList<QWidget*> all{forms.begin(), forms.end()};
    all << w;
    const QRect screen = w->screen()->availableGeometry();
    for (QWidget* one : all) {
        QVERIFY2(screen.contains(one->frameGeometry()), qPrintable(text(one->frameGeometry())));
        for (QWidget* other : all) {
            // Frames may touch, since intersects() needs a shared pixel.
            if (one != other)
                QVERIFY2(!one->frameGeometry().intersects(other->frameGeometry()),
                         qPrintable(one->objectName() + " " + other->objectName()));
        }
    }
    QVERIFY2(w->frameGeometry().width() >= ereignisweg::roomToTeach,
             qPrintable(text(w->frameGeometry())));
    // Uses the form's own scale, which may be under the wished one: at 1.9, a 400×300 frame
    // becomes 760×570.
    for (toolkit::FixedForm* form : forms)
        QCOMPARE(form->frameGeometry().size(),
                 (QSizeF(form->designedFrame().size()) * form->scale()).toSize());

    // This time F12 goes to the Ereignisweg's own window. Once it is hidden, a reduced scale must
    // be back at the full wished value.
    QTest::keyClick(w->windowHandle(), Qt::Key_F12);
    QTRY_VERIFY(!w->isVisible());
    QCOMPARE(p.forms.scale(), wished);
    verifyFramesAt(p.forms, wished);
}

QTEST_MAIN(tst_Presentation)
#include "tst_presentation.moc"
