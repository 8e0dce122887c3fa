#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStringList>
#include <QStyledItemDelegate>

#include <utility>
#include <vector>

class QAbstractItemView;

namespace ereignisweg {

// Paints the rows of the step model: the part's cell in its part's colour, selected or not; a
// selected row in a pale band inside a strong frame, so the part colour stays in sight and the
// text stays black on light; the text in the view's font. A text wider than its cell wraps onto
// more lines, between words, after a call's bracket or comma, or where a name's next word
// begins, and its row grows: nothing is cut or shortened. Each cell's lines are worked out once
// for its width and drawn once, then blended at later paints: a step with the window open must
// not lay out every visible row again.
class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowDelegate(QObject* parent = nullptr);

    // Gives the view a delegate of this kind, and the selection's colours to whatever the view
    // paints selected itself (the indent left of a step row), so that no default blue shows.
    static RowDelegate* install(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // As high as the lines of the widest-wrapped cell of the row at the view's column widths.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font a cell's text is drawn in.
    static QFont fontOf(const QStyleOptionViewItem& option, const QModelIndex& index);
    // The same where the cell's part was asked already.
    static QFont fontOf(const QStyleOptionViewItem& option, const QModelIndex& index, bool hasPart);
    // Space between a cell's edges and its text (the frame's width comes on top on a selected
    // row).
    static int textMargin(const QFont& font);
    // The selection frame's width for a font: thicker as the text grows.
    static int frameWidth(const QFont& font);
    // What a cell keeps free on each side of its text, selected or not, so that selecting a row
    // moves no text and wraps nothing anew.
    static int textInset(const QFont& font) { return textMargin(font) + frameWidth(font); }
    // The text as a cell of that text width shows it: its lines, which together hold all of it.
    QStringList shownLines(const QString& text, const QFont& font, int width) const;
    // The lines of a text at that width: greedily filled, broken only where a reader expects
    // it; a piece wider than the whole width alone is broken between characters.
    static QStringList wrapped(const QString& text, const QFontMetrics& metrics, int width);

    // The rows' text size when the window opens, large enough for the back of a room.
    static constexpr int defaultPixelSize = 16;
    // At most this many wrapped texts are kept per font; values make new texts at every step.
    static constexpr int maxCachedTexts = 1000;
    // Fonts whose texts are kept: the rows' and the block rows' bold one, and one more while
    // the size changes.
    static constexpr int maxCachedFonts = 3;

private:
    friend struct RowDelegateInspector;

    // A cell's text at one width: its lines, and their picture on up to two backgrounds (plain,
    // and on a part or the selection), drawn at first need. Opaque, a picture is copied at a
    // paint rather than blended pixel by pixel.
    struct Shown {
        QStringList lines;
        int width = 0; // of the widest line
        QImage images[2];
        std::pair<QRgb, QRgb> colours[2]; // text and background
    };
    struct Layouts {
        QFont font;
        int margin = 0; // textMargin(font), asked for every cell
        int inset = 0;  // textInset(font)
        int lineSpacing = 0;
        int charWidth = 0; // the font's average
        QHash<std::pair<int, QString>, Shown> shown;
    };
    Layouts& layoutsFor(const QFont& font) const;
    Shown& shownFor(const QString& text, Layouts& layouts, int width) const;
    const QImage& imageOf(Shown& shown, const Layouts& layouts, const QColor& colour,
                          const QColor& background, qreal dpr) const;
    void paintFrame(QPainter* painter, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;

    mutable std::vector<Layouts> layouts_; // the newest font last
};

} // namespace ereignisweg
