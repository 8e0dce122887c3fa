#pragma once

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
    using QTreeView::QTreeView;

    // The columns' widths for the text size, in the logical order; the last column shown takes
    // what the others leave.
    void setWantedWidths(const QList<int>& widths)
    {
        wanted_ = widths;
        fitColumns();
    }

    // The columns fit the list where it is wide enough, so that it needs no horizontal scroll
    // bar: with both bars, Qt's scroll area restacks them at each new row and repaints the whole
    // list. Where the list is narrow, the place gives way first, each cut text ending in "…"
    // (a row's tooltip, the panes and a screen reader have it whole); narrower still, it scrolls.
    void fitColumns()
    {
        QHeaderView* h = header();
        if (wanted_.size() != h->count())
            return;
        const int chars = fontMetrics().averageCharWidth();
        const int width = viewport()->width();
        const int last = h->logicalIndex(h->count() - 1);
        const int yielding = h->logicalIndex(h->count() - 2);
        int others = 0;
        for (int visual = 0; visual + 1 < h->count(); ++visual)
            others += wanted_[h->logicalIndex(visual)];
        const int leastLast = 12 * chars;
        const int leastYielding = 6 * chars;
        const int excess = std::max(0, others + leastLast - width);
        const int given = std::min(excess, std::max(0, wanted_[yielding] - leastYielding));
        for (int logical = 0; logical < h->count(); ++logical) {
            if (logical != last)
                h->resizeSection(logical, wanted_[logical] - (logical == yielding ? given : 0));
        }
        h->resizeSection(last, std::max(leastLast, width - (others - given)));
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
    std::pair<int, int> appended_{-1, -1};
    int dropped_ = 0; // rows gone at the top since the last layout; -1 for others gone
    int valueBefore_ = 0; // the scroll offset before they went
};

} // namespace ereignisweg
