#pragma once

#include "looks.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPair>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

namespace ereignisweg {

// The "Objekte" pane: the program's windows and models at a moment as boxes with their fields,
// as a visualiser of a program's memory draws them, with an arrow from each owning or borrowing
// field to its model and from each notification slot to the window it calls. What changed since
// the moment before is outlined in the step's colour. Windows stand at the left, models at the
// right; where the font is too large for two columns, all stand in one and the arrows go round.
//
// It reads the looks as lookAtObjects() gives them: an Owns or Borrows target that is not among
// the models shown is an unknown object; a Slot with value 1 is bound, and without a target it
// could not be read.
class ObjectsPane : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ObjectsPane(QWidget* parent = nullptr);
    ~ObjectsPane() override;

    void showObjects(std::shared_ptr<const std::vector<ObjectLook>> now,
                     std::shared_ptr<const std::vector<ObjectLook>> before, const QColor& changed);
    void showNothing(const QString& why);

    // What it shows, in words, as a screen reader says it.
    QString spoken() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend struct ObjectsPaneInspector;

    // A text as it is drawn, in its room.
    struct Text {
        QString text;
        QRect rect;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool bold = false;
        bool italic = false;
        bool wrap = false;
    };
    struct Row {
        QRect rect;
        Text name, value;
        bool changed = false;
    };
    struct Box {
        const ObjectLook* look = nullptr;
        QRect rect;
        int titleHeight = 0;
        Text title, subtitle;
        std::vector<Row> rows;
        bool isNew = false;
        bool gone = false; // released since the moment before: drawn faded
        int incoming = 0;  // arrows that end here, counted while routing
    };
    struct Arrow {
        enum class Kind { Owns, Borrows, Calls };
        Kind kind = Kind::Owns;
        QString from, to; // "farbForm.modell", "modell von farbForm"
        QPainterPath path;
        QPointF start, tip, tipDirection;
        Text label; // Calls: the function, where there is room for it
        bool changed = false;
        bool startDot = true;
    };

    void relayout();
    void layoutFor(int width);
    void layoutBoxes(int width);
    bool layoutColumns(int width);
    void layoutStacked(int width);
    void routeArrows(bool columns);
    int textWidth(const Text& text) const;
    int fitText(Text& text, int width) const;
    void placeInBox(Box& box, QPoint at, int width) const;
    void updateScrollBar();
    void drawLegend(QPainter& painter) const;
    void drawBox(QPainter& painter, const Box& box) const;
    void drawArrow(QPainter& painter, const Arrow& arrow) const;
    void drawText(QPainter& painter, const Text& text) const;
    QFont fontOf(const Text& text) const;
    void tellScreenReaders();

    std::shared_ptr<const std::vector<ObjectLook>> now_, before_;
    std::vector<ObjectLook> goneModels_;
    QColor changed_;
    QString nothing_;

    // The layout, worked out once per showObjects() and size or font change, painted from.
    std::vector<Box> boxes_;
    std::vector<Arrow> arrows_;
    std::vector<Text> legend_;
    std::vector<QRect> legendSamples_;
    int width_ = 0;
    int contentHeight_ = 0;
    bool columns_ = true;
};

// What the pane draws, for the tests: boxes and texts in content coordinates.
struct ObjectsPaneInspector {
    const ObjectsPane& pane;

    QList<QRect> boxes() const;
    // Each box's name and whether it is drawn faded as released.
    QList<QPair<QString, bool>> boxNames() const;
    // Each drawn arrow, "farbForm.modell" → "modell von farbForm", "modell von
    // farbForm.OnAenderung" → "farbForm.Anzeigen".
    QList<QPair<QString, QString>> arrows() const;
    QList<QPair<QString, QString>> changedArrows() const;
    // The boxes and rows outlined as changed: "farbForm", "modell von farbForm.rot".
    QStringList changed() const;
    // Where a field's row is drawn, by "object.field"; empty if there is none.
    QRect rowRect(const QString& field) const;
    // Every text with the room it is drawn in, and the box or legend it belongs to.
    struct DrawnText {
        QString text;
        QRect rect;
        QRect within;
        QFont font;
        bool wrapped = false; // at its words, within its room
    };
    QList<DrawnText> texts() const;
    bool twoColumns() const;
    int width() const;
    int contentHeight() const;
    QString nothing() const;
};

} // namespace ereignisweg
