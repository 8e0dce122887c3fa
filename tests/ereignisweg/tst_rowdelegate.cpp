#include "fixedform.h"
#include "fonts.h"
#include "groovestyle.h"
#include "parts.h"
#include "rowdelegate.h"
#include "rowdelegate_p.h"
#include "steproles.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <cmath>

using namespace ereignisweg;

namespace {

double luminance(const QColor& c)
{
    auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A block of three steps, one of each part, in the step model's shape.
struct Rows {
    explicit Rows(bool listStyle = false)
    {
        if (listStyle)
            GrooveStyle::install(&view);
        model.setColumnCount(ColumnCount);
        auto* block = new QStandardItem(QStringLiteral("Aktion 1"));
        // A model may give a whole font; only its weight counts, its size is the view's.
        QFont bold = toolkit::sansFont(RowDelegate::defaultPixelSize);
        bold.setBold(true);
        block->setData(bold, Qt::FontRole);
        model.appendRow(block);
        const struct {
            Part part;
            const char* object;
            const char* call;
        } steps[] = {{Part::Steuerung, "win", "handle"},
                     {Part::Modell, "modell", "setRGB(254, 255, 255)"},
                     {Part::Ansicht, "win", "refresh"}};
        int number = 1;
        for (const auto& s : steps) {
            QList<QStandardItem*> row;
            for (const QString& text :
                 {QString::number(number++), partName(s.part), QString::fromLatin1(s.object),
                  QString::fromLatin1(s.call), QStringLiteral("win.cpp:12")}) {
                auto* item = new QStandardItem(text);
                item->setData(int(s.part), PartRole);
                row << item;
            }
            row[NumberColumn]->setData(int(Qt::AlignRight | Qt::AlignVCenter),
                                       Qt::TextAlignmentRole);
            block->appendRow(row);
        }
        view.setFont(toolkit::sansFont(RowDelegate::defaultPixelSize));
        view.setModel(&model);
        view.setFirstColumnSpanned(0, QModelIndex(), true);
        // As the window's list: a row as high as its cells' lines.
        view.setUniformRowHeights(false);
        view.expandAll();
        view.resize(900, 300);
        for (int c = 0; c < ColumnCount - 1; ++c)
            view.setColumnWidth(c, c == CallColumn ? 250 : 150);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("view not shown");
    }

    QModelIndex cell(int step, int column) const
    {
        return model.index(step, column, model.index(0, 0));
    }
    void select(int step)
    {
        view.setCurrentIndex(cell(step, 0));
        view.selectionModel()->select(cell(step, 0), QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    }
    QImage grab() { return view.viewport()->grab().toImage(); }

    QStandardItemModel model;
    QTreeView view;
    RowDelegate* delegate = RowDelegate::install(&view);
};

// The darkest pixel of a rectangle: the text's core.
QColor darkest(const QImage& image, const QRect& r)
{
    QColor dark = Qt::white;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (luminance(image.pixelColor(x, y)) < luminance(dark))
                dark = image.pixelColor(x, y);
    return dark;
}

// Height of the rows of a rectangle that hold a pixel darker than half grey.
int inkHeight(const QImage& image, const QRect& r)
{
    int top = -1, bottom = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (luminance(image.pixelColor(x, y)) < 0.2) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

} // namespace

class tst_RowDelegate : public QObject {
    Q_OBJECT
private slots:
    void partCellKeepsItsColour_data();
    void partCellKeepsItsColour();
    void selectedRowFramedAndReadable();
    void textFollowsTheFont();
    void tooLongTextWraps_data();
    void tooLongTextWraps();
    void narrowColumnRowGrows();
    void headingBoldInAFlatList();
    void barLooksAsTheStyleDrawsIt_data();
    void barLooksAsTheStyleDrawsIt();
    void rowsLookAsTheStyleDrawsThem_data();
    void rowsLookAsTheStyleDrawsThem();
};

void tst_RowDelegate::partCellKeepsItsColour_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("selected");
    for (int step = 0; step < 3; ++step) {
        const QString part = partName(Part(step));
        QTest::addRow("%s", qPrintable(part)) << step << false;
        QTest::addRow("%s selected", qPrintable(part)) << step << true;
    }
}

// The part's colour fills its cell inside the frame, and its text reads at 4.5:1 or better.
void tst_RowDelegate::partCellKeepsItsColour()
{
    QFETCH(int, step);
    QFETCH(bool, selected);
    Rows rows;
    if (selected)
        rows.select(step);
    const QImage image = rows.grab();
    const QRect cell = rows.view.visualRect(rows.cell(step, PartColumn));
    const int inside = RowDelegate::frameWidth(rows.view.font()) + 1;
    const QColor colour = partColour(Part(step));
    QCOMPARE(image.pixelColor(cell.center().x(), cell.top() + inside), colour);
    QCOMPARE(image.pixelColor(cell.right() - inside, cell.center().y()), colour);
    const double ratio = contrast(darkest(image, cell), colour);
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

// A selected row: a frame round it in the frame colour, the band behind its other cells, text
// at 4.5:1 on the band; the rows around it keep the view's plain background.
void tst_RowDelegate::selectedRowFramedAndReadable()
{
    Rows rows;
    rows.select(1);
    const QImage image = rows.grab();
    const int frame = RowDelegate::frameWidth(rows.view.font());
    QVERIFY(frame >= 3);
    const QRect first = rows.view.visualRect(rows.cell(1, NumberColumn));
    const QRect call = rows.view.visualRect(rows.cell(1, CallColumn));
    const QRect last = rows.view.visualRect(rows.cell(1, PlaceColumn));
    const QColor frameColour = selectionFrameColour();
    for (int i = 0; i < frame; ++i) {
        QCOMPARE(image.pixelColor(call.center().x(), call.top() + i), frameColour);
        QCOMPARE(image.pixelColor(call.center().x(), call.bottom() - i), frameColour);
        QCOMPARE(image.pixelColor(first.left() + i, first.center().y()), frameColour);
        QCOMPARE(image.pixelColor(last.right() - i, last.center().y()), frameColour);
    }
    QCOMPARE(image.pixelColor(call.center().x(), call.top() + frame), selectionBandColour());
    // Left of the row, where the view paints the selection itself: the band too.
    QCOMPARE(image.pixelColor(first.left() - 4, first.center().y()), selectionBandColour());
    const double ratio = contrast(darkest(image, call), selectionBandColour());
    QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
    const QRect unselected = rows.view.visualRect(rows.cell(2, CallColumn));
    QCOMPARE(image.pixelColor(unselected.center().x(), unselected.top() + 1),
             rows.view.palette().color(QPalette::Base));
}

// Ctrl++ gives the view a larger font: the rows grow and the text is drawn at the new size,
// not from the layouts of the old one; painting again lays nothing out anew.
void tst_RowDelegate::textFollowsTheFont()
{
    Rows rows;
    QImage image = rows.grab();
    const QRect small = rows.view.visualRect(rows.cell(1, ObjectColumn));
    const int smallInk = inkHeight(image, small);
    const QModelIndex block = rows.model.index(0, 0);
    const int smallBlockInk = inkHeight(image, rows.view.visualRect(block));
    const int kept = RowDelegateInspector{*rows.delegate}.cachedTexts();
    rows.view.viewport()->repaint();
    QCOMPARE(RowDelegateInspector{*rows.delegate}.cachedTexts(), kept);

    rows.view.setFont(toolkit::sansFont(2 * RowDelegate::defaultPixelSize));
    rows.view.doItemsLayout();
    image = rows.grab();
    const QRect large = rows.view.visualRect(rows.cell(1, ObjectColumn));
    QVERIFY2(large.height() >= 2 * RowDelegate::defaultPixelSize,
             qPrintable(QString::number(large.height())));
    const int largeInk = inkHeight(image, large);
    QVERIFY2(largeInk >= smallInk * 17 / 10,
             qPrintable(QStringLiteral("%1 then %2").arg(smallInk).arg(largeInk)));
    // The block row's title, bold, grows with the rest.
    const int largeBlockInk = inkHeight(image, rows.view.visualRect(block));
    QVERIFY2(largeBlockInk >= smallBlockInk * 17 / 10,
             qPrintable(QStringLiteral("%1 then %2").arg(smallBlockInk).arg(largeBlockInk)));
}

void tst_RowDelegate::tooLongTextWraps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chars"); // the cell's width, in average characters
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << QStringLiteral("setRGB(254, 255, 255)") << 40
                          << QStringList{"setRGB(254, 255, 255)"};
    QTest::newRow("call after its bracket")
        << QStringLiteral("setRGB(254, 255, 255)") << 14
        << QStringList{"setRGB(254,", "255, 255)"};
    QTest::newRow("handler between its name's words")
        << QStringLiteral("OnAenderung1") << 10 << QStringList{"On", "Aenderung1"};
    QTest::newRow("object between words")
        << QStringLiteral("modell von farbForm") << 12
        << QStringList{"modell von", "farbForm"};
    QTest::newRow("place after its file")
        << QStringLiteral("uFarbModell.cpp:13") << 15
        << QStringList{"uFarbModell.cpp:", "13"};
    QTest::newRow("too long a word between characters")
        << QStringLiteral("Aenderung") << 4 << QStringList{"Aen", "deru", "ng"};
}

// A text wider than its cell goes on in more lines, broken where a reader expects it, none
// wider than the cell; nothing is left out, and no "…" stands for what was.
void tst_RowDelegate::tooLongTextWraps()
{
    QFETCH(QString, text);
    QFETCH(int, chars);
    QFETCH(QStringList, lines);
    Rows rows;
    const QFont font = rows.view.font();
    const QFontMetrics metrics(font);
    const int width = chars * metrics.averageCharWidth();
    const QStringList shown = rows.delegate->shownLines(text, font, width);
    for (const QString& line : shown)
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
    QCOMPARE(shown.join(QString()).remove(u' '), QString(text).remove(u' '));
    QVERIFY(!shown.join(QString()).contains(u'…'));
    QCOMPARE(shown, lines);
}

// Painted in a narrow column: the row grows to the call's lines, and the cell shows both.
void tst_RowDelegate::narrowColumnRowGrows()
{
    Rows rows;
    const QFont font = rows.view.font();
    const QModelIndex call = rows.cell(1, CallColumn);
    // Qt's tree keeps a row's height when a column's width changes: laid out anew, as the
    // Ereignisweg's list does.
    rows.view.doItemsLayout();
    const QRect before = rows.view.visualRect(call);
    const int lineSpacing = QFontMetrics(font).lineSpacing();
    rows.view.setColumnWidth(CallColumn, 10 * QFontMetrics(font).averageCharWidth() +
                                             2 * RowDelegate::textInset(font));
    rows.view.doItemsLayout();
    const QRect cell = rows.view.visualRect(call);
    const QStringList lines = rows.delegate->shownLines(
        call.data().toString(), font, cell.width() - 2 * RowDelegate::textInset(font));
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join(u'|')));
    QVERIFY2(cell.height() >= before.height() + (int(lines.size()) - 1) * lineSpacing,
             qPrintable(QStringLiteral("%1 then %2").arg(before.height()).arg(cell.height())));
    // Ink on each line, inside the cell.
    const QImage image = rows.grab();
    for (int i = 0; i < lines.size(); ++i) {
        const int top = cell.top() + (cell.height() - int(lines.size()) * lineSpacing) / 2;
        const QRect line(cell.left(), top + i * lineSpacing, cell.width(), lineSpacing);
        QVERIFY2(inkHeight(image, line) > lineSpacing / 3, qPrintable(QString::number(i)));
    }
    // A one-line row beside it keeps its height.
    QCOMPARE(rows.view.visualRect(rows.cell(0, CallColumn)).height(), before.height());
}

// Shown as one list, a block's heading is a top-level row like its steps: bold because it has
// no part, at the view's size.
void tst_RowDelegate::headingBoldInAFlatList()
{
    QStandardItemModel list;
    list.appendRow(new QStandardItem(QStringLiteral("Aktion 1")));
    auto* step = new QStandardItem(QStringLiteral("1"));
    step->setData(int(Part::Modell), PartRole);
    list.appendRow(step);
    QStyleOptionViewItem option;
    option.font = toolkit::sansFont(20);
    const QFont heading = RowDelegate::fontOf(option, list.index(0, 0));
    const QFont row = RowDelegate::fontOf(option, list.index(1, 0));
    QVERIFY(heading.bold());
    QVERIFY(!row.bold());
    QCOMPARE(heading.pixelSize(), 20);
    QCOMPARE(row.pixelSize(), 20);
}

void tst_RowDelegate::barLooksAsTheStyleDrawsIt_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pressed"); // on the arrow that adds

    QTest::newRow("vertical, at the top") << Qt::Vertical << QSize(16, 300) << 0 << true << false;
    QTest::newRow("vertical, at the end") << Qt::Vertical << QSize(16, 300) << 100 << true << false;
    QTest::newRow("vertical, arrow pressed") << Qt::Vertical << QSize(16, 300) << 40 << true << true;
    QTest::newRow("horizontal, midway") << Qt::Horizontal << QSize(250, 16) << 50 << true << false;
    QTest::newRow("disabled") << Qt::Vertical << QSize(16, 200) << 30 << false << false;
}

// The groove drawn once and copied: the bar looks as the style draws it, pixel for pixel, also
// after its thumb moved, and pressed.
void tst_RowDelegate::barLooksAsTheStyleDrawsIt()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QSize, size);
    QFETCH(int, value);
    QFETCH(bool, enabled);
    QFETCH(bool, pressed);

    // Not shown, so that no pointer hovers over either.
    QScrollBar plain(orientation);
    QScrollBar kept(orientation);
    GrooveStyle::install(&kept);
    for (QScrollBar* bar : {&plain, &kept}) {
        bar->setRange(0, 100);
        bar->setPageStep(10);
        bar->setEnabled(enabled);
        bar->resize(size);
        // The first paint fills what is kept; the compared one copies it.
        bar->grab();
        bar->setValue(value);
    }
    if (pressed) {
        QStyleOptionSlider option;
        option.initFrom(&plain);
        option.orientation = orientation;
        option.minimum = 0;
        option.maximum = 100;
        option.pageStep = 10;
        option.sliderPosition = option.sliderValue = value;
        const QPoint arrow = plain.style()
                                 ->subControlRect(QStyle::CC_ScrollBar, &option,
                                                  QStyle::SC_ScrollBarAddLine, &plain)
                                 .center();
        QTest::mousePress(&plain, Qt::LeftButton, {}, arrow);
        QTest::mousePress(&kept, Qt::LeftButton, {}, arrow);
    }
    const QImage want = plain.grab().toImage();
    const QImage got = kept.grab().toImage();
    if (pressed) {
        QTest::mouseRelease(&plain, Qt::LeftButton);
        QTest::mouseRelease(&kept, Qt::LeftButton);
    }
    QCOMPARE(got.size(), want.size());
    QCOMPARE(got, want);
}

void tst_RowDelegate::rowsLookAsTheStyleDrawsThem_data()
{
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<int>("selected"); // a step, or -1

    QTest::newRow("a block and its steps") << false << -1;
    QTest::newRow("alternating rows") << true << -1;
    QTest::newRow("a step selected") << false << 1;
    QTest::newRow("alternating, a step selected") << true << 2;
}

// The rows' panels filled as the style has them filled: the list looks the same with the list's
// style as with the application's.
void tst_RowDelegate::rowsLookAsTheStyleDrawsThem()
{
    QFETCH(bool, alternating);
    QFETCH(int, selected);

    // Each shown on its own, the list's style given first, as the window's list has it.
    auto shown = [&](bool listStyle) {
        Rows rows(listStyle);
        rows.view.setAlternatingRowColors(alternating);
        if (selected >= 0)
            rows.select(selected);
        return rows.grab();
    };
    const QImage want = shown(false);
    const QImage got = shown(true);
    QCOMPARE(got.size(), want.size());
    QCOMPARE(got, want);
}

QTEST_MAIN(tst_RowDelegate)
#include "tst_rowdelegate.moc"
