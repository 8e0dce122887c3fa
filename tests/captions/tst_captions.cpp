#include LORVAN_PROGRAM_HEADER
#include "ereignisweg.h"
#include "programs.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>

// Every caption of the program's windows and of its Ereignisweg, drawn in the fonts that the
// package depends on and no other, fits its control: a label's text within the label's contents,
// a button's within the button's contents, a group box's title within the box. A wider face
// (DejaVu Sans in place of Liberation Sans) cuts "eingestellte Farbe" and "Komplementärfarbe".
class tst_Captions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void captionsFit();
};

namespace {

QString plain(const QString& caption)
{
    QString text = caption;
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// "window/control: "caption" needs W×H px, has W×H" for each caption that does not fit.
QStringList cutCaptions(QWidget* window)
{
    QStringList cut;
    auto report = [&](const QWidget* control, const QString& caption, const QString& why) {
        cut << QStringLiteral("%1/%2: \"%3\" %4")
                   .arg(window->objectName(), control->objectName(), plain(caption), why);
    };
    auto check = [&](const QWidget* control, const QString& caption, const QSize& needed,
                     const QRect& room) {
        if (needed.width() > room.width() || needed.height() > room.height())
            report(control, caption,
                   QStringLiteral("needs %1×%2 px, has %3×%4")
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height()));
    };
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->wordWrap() || !label->isVisibleTo(window))
            continue;
        // Across, the text's advance; down, its ink, where the label's alignment puts the line
        // (digits need no room for descenders).
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        const QString text = plain(label->text());
        const int lineHeight = metrics.height();
        int lineTop = room.top() + (room.height() - lineHeight) / 2;
        if (label->alignment() & Qt::AlignTop)
            lineTop = room.top();
        else if (label->alignment() & Qt::AlignBottom)
            lineTop = room.bottom() + 1 - lineHeight;
        const QRect ink = metrics.tightBoundingRect(text).translated(0, lineTop + metrics.ascent());
        if (const int across = metrics.horizontalAdvance(text); across > room.width())
            report(label, label->text(),
                   QStringLiteral("needs %1 px across, has %2").arg(across).arg(room.width()));
        if (ink.top() < room.top() || ink.bottom() > room.bottom())
            report(label, label->text(),
                   QStringLiteral("is drawn from y %1 to %2, the label has %3 to %4")
                       .arg(ink.top())
                       .arg(ink.bottom())
                       .arg(room.top())
                       .arg(room.bottom()));
    }
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->text().isEmpty() || !button->isVisibleTo(window))
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        check(button, button->text(),
              button->fontMetrics().size(Qt::TextShowMnemonic, button->text()), contents);
    }
    for (const QGroupBox* box : window->findChildren<QGroupBox*>()) {
        if (box->title().isEmpty() || !box->isVisibleTo(window))
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        const QSize needed = box->fontMetrics().size(Qt::TextShowMnemonic, box->title());
        // The title's place starts at its indent; all of it must lie inside the box.
        check(box, box->title(), {title.left() + needed.width(), needed.height()},
              QRect(0, 0, box->width(), title.height()));
    }
    return cut;
}

} // namespace

void tst_Captions::initTestCase()
{
    // Only the package's own fonts, or the test would prove nothing.
    const QStringList families = QFontDatabase::families();
    QVERIFY2(!families.isEmpty(), "fontconfig offers no font: is FONTCONFIG_FILE readable?");
    // Qt adds generic names ("Monospace"); whatever a name resolves to must be Liberation.
    for (const QString& family : families) {
        const QString face = QFontInfo(QFont(family)).family();
        QVERIFY2(face.startsWith(QLatin1String("Liberation")),
                 qPrintable(family + QStringLiteral(" is drawn in ") + face));
    }
}

void tst_Captions::captionsFit()
{
    const testsupport::Program<createForms> program;
    QList<QWidget*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<toolkit::FixedForm*>(widget))
            windows << widget;
    }
    QVERIFY(!windows.isEmpty());
    ereignisweg::EreigniswegWindow road(program.main());
    road.show();
    QVERIFY(QTest::qWaitForWindowExposed(&road));
    windows << &road;

    QStringList cut;
    for (QWidget* window : windows)
        cut << cutCaptions(window);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

QTEST_MAIN(tst_Captions)
#include "tst_captions.moc"
