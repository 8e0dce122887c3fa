#pragma once

#include "groovestyle.h"

#include <QHeaderView>
#include <QList>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace ereignisweg {

// The list of steps. Rows only come at the end; Qt's view would lay out and repaint every
// visible row for each new one, which made a step with the window open cost several times the
// step itself. Here the relayout repaints nothing; only the new rows are painted, and scrolling
// to them moves the rows already painted.
class StepList : public QTreeView {
public:
    explicit StepList(QWidget* parent = nullptr) : QTreeView(parent)
    {
        // Its bars change with each new row: their grooves are drawn once. Its rows' panels
        // are filled without the colours the style works out for other elements.
        GrooveStyle::install(this);
        GrooveStyle::install(verticalScrollBar());
        GrooveStyle::install(horizontalScrollBar());
    }

    // The columns' widths for the text size, in the logical order: what each wants and the
    // least it may be given, and the columns that give way when the list is narrow, first
    // first. The last column shown takes what the others leave, and gives way before them.
    void setWidths(const QList<int>& wanted, const QList<int>& least, const QList<int>& yielding)
    {
        wanted_ = wanted;
        least_ = least;
        yielding_ = yielding;
        fitColumns();
    }

    // The columns fit the list where it is wide enough, so that it needs no horizontal scroll
    // bar: with both bars, Qt's scroll area restacks them at each new row and repaints the whole
    // list. Where the list is narrow, the columns give way in their order down to their least
    // width, their texts wrapping onto more lines; narrower still, it scrolls.
    void fitColumns()
    {
        QHeaderView* h = header();
        if (wanted_.size() != h->count() || least_.size() != h->count())
            return;
        const int width = viewport()->width();
        const int last = h->logicalIndex(h->count() - 1);
        QList<int> widths = wanted_;
        widths[last] = least_[last];
        int excess = -width;
        for (int w : std::as_const(widths))
            excess += w;
        for (int logical : std::as_const(yielding_)) {
            const int given = std::clamp(excess, 0, widths[logical] - least_[logical]);
            widths[logical] -= given;
            excess -= given;
        }
        widths[last] = std::max(least_[last], widths[last] - excess);
        bool changed = false;
        for (int logical = 0; logical < h->count(); ++logical) {
            if (h->sectionSize(logical) != widths[logical]) {
                h->resizeSection(logical, widths[logical]);
                changed = true;
            }
        }
        // The rows' heights follow their cells' lines at the new widths; Qt's tree keeps the
        // old heights when only a column's width changes.
        if (changed) {
            appended_ = {-1, -1};
            scheduleDelayedItemsLayout();
        }
    }

    // The newest row in sight: as scrollToBottom(), without working out the geometries a second
    // time after the layout.
    void followEnd()
    {
        executeDelayedItemsLayout();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }

protected:
    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fitColumns();
        return QTreeView::viewportEvent(event);
    }

    // The oldest rows go at the top as new ones come at the end: what is in sight moves up.
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override
    {
        if (dropped_ == 0)
            valueBefore_ = verticalScrollBar()->value();
        if (!parent.isValid() && first == 0 && dropped_ >= 0)
            dropped_ += last - first + 1;
        else
            dropped_ = -1;
        QTreeView::rowsAboutToBeRemoved(parent, first, last);
    }

    void rowsInserted(const QModelIndex& parent, int first, int last) override
    {
        // Rows that come together (a heading, then its rows) are painted together.
        if (!parent.isValid() && last == model()->rowCount() - 1)
            appended_ = {appended_.first < 0 ? first : std::min(first, appended_.first), last};
        QTreeView::rowsInserted(parent, first, last);
    }

    void doItemsLayout() override
    {
        if (appended_.first < 0) {
            QTreeView::doItemsLayout();
            return;
        }
        const auto [first, last] = appended_;
        appended_ = {-1, -1};
        const int dropped = dropped_;
        dropped_ = 0;
        QWidget* port = viewport();
        const bool wasDisabled = port->testAttribute(Qt::WA_UpdatesDisabled);
        port->setAttribute(Qt::WA_UpdatesDisabled, true);
        // The headings stay as they were with rows at the end, but Qt's tree lays them out
        // again with the rows and repaints them.
        QWidget* headings = header()->viewport();
        const bool headingsDisabled = headings->testAttribute(Qt::WA_UpdatesDisabled);
        headings->setAttribute(Qt::WA_UpdatesDisabled, true);
        QTreeView::doItemsLayout();
        headings->setAttribute(Qt::WA_UpdatesDisabled, headingsDisabled);
        // Rows gone at the top: the same rows stay at the same pixels, the offset moved with
        // them, so nothing in sight needs painting (the view, its updates off, moves no pixel).
        const int step = verticalScrollMode() == ScrollPerItem ? 1 : sizeHintForRow(0);
        const bool kept = dropped > 0 && step > 0;
        if (kept)
            verticalScrollBar()->setValue(std::max(0, valueBefore_ - dropped * step));
        port->setAttribute(Qt::WA_UpdatesDisabled, wasDisabled);
        if (dropped != 0 && !kept)
            port->update();
        const QRect top = visualRect(model()->index(first, 0));
        const QRect bottom = visualRect(model()->index(last, 0));
        if (top.isValid() || bottom.isValid())
            port->update(QRect(0, top.top(), port->width(), bottom.bottom() - top.top() + 1));
    }

private:
    QList<int> wanted_;
    QList<int> least_;
    QList<int> yielding_;
    std::pair<int, int> appended_{-1, -1};
    int dropped_ = 0; // rows gone at the top since the last layout; -1 for others gone
    int valueBefore_ = 0; // the scroll offset before they went
};

} // namespace ereignisweg
