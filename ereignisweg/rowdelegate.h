#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <utility>
#include <vector>

class QAbstractItemView;

namespace ereignisweg {

// Paints the rows of the step model: the part's cell in its part's colour, selected or not; a
// selected row in a pale band inside a strong frame, so the part colour stays in sight and the
// text stays black on light; the text in the view's font. Each text is laid out once per font
// and kept: the same few words fill most rows, and a step with the window open must not lay out
// every visible row again.
class RowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowDelegate(QObject* parent = nullptr);

    // Gives the view a delegate of this kind, and the selection's colours to whatever the view
    // paints selected itself (the indent left of a step row), so that no default blue shows.
    static RowDelegate* install(QAbstractItemView* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font a cell's text is drawn in.
    static QFont fontOf(const QStyleOptionViewItem& option, const QModelIndex& index);
    // Space between a cell's edges and its text (the frame's width comes on top on a selected
    // row).
    static int textMargin(const QFont& font);
    // The selection frame's width for a font: thicker as the text grows.
    static int frameWidth(const QFont& font);
    // The text as a cell of that width shows it: whole, or shortened with "…" where it does not
    // fit, so that a cut is seen.
    QString fittedText(const QString& text, const QFont& font, int width) const;

    // The rows' text size when the window opens, large enough for the back of a room.
    static constexpr int defaultPixelSize = 16;
    // At most this many laid-out texts are kept per font; values make new texts at every step.
    static constexpr int maxCachedTexts = 2000;
    // Fonts whose layouts are kept: the rows' and the block rows' bold one, and one more while
    // the size changes.
    static constexpr int maxCachedFonts = 3;
    // At most this many texts are kept drawn per font; a few hundred kilobytes at the start size.
    static constexpr int maxCachedImages = 300;

private:
    friend struct RowDelegateInspector;

    struct Layouts;
    Layouts& layoutsFor(const QFont& font) const;
    const QStaticText& laidOut(const QString& text, const QFont& font) const;
    void paintFrame(QPainter* painter, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;

    struct Layouts {
        QFont font;
        int margin = 0; // textMargin(font), asked for every cell
        QHash<QString, QStaticText> texts;
        QHash<QString, std::pair<int, QString>> fitted; // a text too wide: the width, shortened
        QHash<QString, QImage> images; // a shown text drawn once, by text and colour
    };
    const QImage& textImage(const QString& shown, Layouts& layouts, const QColor& colour,
                            qreal dpr) const;
    const QStaticText& laidOut(const QString& text, Layouts& layouts) const;
    QString fittedText(const QString& text, Layouts& layouts, int width) const;
    mutable std::vector<Layouts> layouts_; // the newest font last
};

} // namespace ereignisweg
