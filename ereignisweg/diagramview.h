#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRgb>
#include <QStaticText>

#include <utility>
#include <vector>

class QAbstractItemModel;
class QAbstractProxyModel;
class QItemSelectionModel;
class QRegion;

namespace ereignisweg {

// The "Diagramm" pane: one block of the step model (a top-level row and its step rows) drawn as
// a sequence diagram. Its participants stand as columns, headed by name and class, and each
// step is an arrow from caller to callee with its call, on a band in its part's colour; the
// selected step is framed. It follows the model as rows come and the selection it is given;
// Up and Down walk the arrows, and move that selection too.
class DiagramView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit DiagramView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model);
    // The view then shows the selected row's block and frames the selected step. The selection
    // may be of a proxy of the step model (a flat list of headings and steps).
    void setSelectionModel(QItemSelectionModel* selection);
    // A top-level row of the model, or a step row, whose block is shown then.
    void setBlock(const QModelIndex& block);
    // A step row of the shown block, or nothing.
    void setSelectedStep(const QModelIndex& step);

    QModelIndex block() const { return block_; }
    QModelIndex selectedStep() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Its text is never drawn smaller, however small the window's text.
    static constexpr int smallestPixelSize = 14;

signals:
    // The user chose a step with a key or a click.
    void stepChosen(const QModelIndex& step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend struct DiagramViewInspector;

    struct Participant {
        QString name;
        QString className;
        int x = 0;     // the lifeline
        int width = 0; // the heading's box
    };
    struct Arrow {
        int from = 0; // participants
        int to = 0;
        QString call;
        QString values;
        int part = -1;
        QStaticText callText;
        QStaticText valuesText;
        int natural = 0;    // the wider of call and values, unwrapped
        int words = 0;      // the same as drawn, wrapped to fit the pane
        int wrapWidth = -1; // what the texts are laid out at; -1 unwrapped
        int callHeight = 0;
        int valuesHeight = 0;
        QRect band;
        int lineY = 0;
    };

    // The diagram's own coordinates of a point of the viewport.
    QPoint toDiagram(const QPoint& viewportPoint) const;
    void relayout();
    void placeAt(int cap);
    void place(bool repaint);
    QStaticText textOf(const QString& text, const QFont& font, int width) const;
    int widthOf(const QString& name, const QFontMetrics& metrics, bool bold) const;
    QFont drawingFont() const;
    void measureRows(int first, int last);
    void place() { place(true); }
    void updateScrollBars();
    void updateDescription();
    QModelIndex toSteps(const QModelIndex& selected) const;
    QModelIndex toSelection(const QModelIndex& step) const;
    void chooseStep(int row);
    void walkTo(int row);
    QString arrowSentence(int row) const;
    void scrollToSelected();
    int yOffset() const;
    std::pair<QRectF, QRectF> wordsOf(const Arrow& a) const;
    const QImage& wordsImage(const QString& text, const QStaticText& laid, bool italic,
                             const QColor& ink, qreal dpr) const;
    int headHeight() const;
    int findParticipant(const QString& name) const;
    void drawBands(QPainter& painter, const QRect& seen, const QRegion& asked) const;
    void drawLifelines(QPainter& painter, int top, int bottom) const;
    void drawArrows(QPainter& painter, const QRect& seen, const QRegion& asked) const;
    void drawHeads(QPainter& painter) const;
    void drawEmpty(QPainter& painter) const;

    QPointer<QAbstractItemModel> model_;
    QPointer<QItemSelectionModel> selection_;
    QPointer<QAbstractProxyModel> proxy_; // what the selection is of, if not the step model
    QPersistentModelIndex block_;
    QPersistentModelIndex selectedIndex_;
    int selected_ = -1; // its row in the block, while it is in the block shown
    std::vector<Participant> participants_;
    std::vector<Arrow> arrows_;
    QSize content_;
    int left_ = 0;                              // room for the parts' names left of the columns
    bool describing_ = false;                   // a new description is on its way
    // What a text is kept by: built and hashed at each layout and paint, a key made as one
    // string cost more than the look-up.
    struct TextKey {
        QString text;
        int width = -1;
        bool italic = false;
        bool operator==(const TextKey&) const = default;
        friend size_t qHash(const TextKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.width, k.italic);
        }
    };
    struct ImageKey {
        TextKey text;
        QRgb ink = 0;
        qreal dpr = 1;
        bool operator==(const ImageKey&) const = default;
        friend size_t qHash(const ImageKey& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.ink, k.dpr);
        }
    };
    mutable QHash<TextKey, QStaticText> texts_; // laid out by textOf()
    mutable QFont textsFont_;
    mutable QHash<ImageKey, QImage> images_;      // by wordsImage()
    mutable QHash<QString, int> widths_;          // by widthOf()
    mutable std::pair<QFont, QFont> drawingFont_; // drawingFont() and the font it is for
    int heads_ = -1;                              // headHeight() for the participants placed
    int lastCap_ = -1;                            // the width the arrows' words last wrapped at
    static constexpr int maxKeptTexts = 400;
    QList<QMetaObject::Connection> modelConnections_;
    QList<QMetaObject::Connection> selectionConnections_;
};

} // namespace ereignisweg
