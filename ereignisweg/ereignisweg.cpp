#include "ereignisweg.h"

#include "announcer.h"
#include "fixedform.h"
#include "flatsteps.h"
#include "fonts.h"
#include "formapplication.h"
#include "mermaid.h"
#include "stepmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace ereignisweg {

namespace {

// Draws a cell as the style does, its text from a laid-out copy kept per text: the same few
// words fill most rows, and laying a text out anew at every paint was most of a step's cost
// with the window open.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        if (text.isEmpty())
            return;
        if (cachedFont_ != opt.font) {
            texts_.clear();
            cachedFont_ = opt.font;
        }
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        QRect cell = opt.rect.adjusted(margin, 0, -margin, 0);
        // A block's heading runs on over the row's empty cells: spanning it in the view would
        // make the view check every row for a span at each new one.
        if (index.column() == 0 && index.data(BlockNumberRole).isValid() && widget)
            cell.setRight(widget->width() - margin);
        // Cut to the cell: a long call with its values would draw every glyph beyond it.
        const QString key = text + QChar(0) + QString::number(cell.width());
        auto found = texts_.find(key);
        if (found == texts_.end()) {
            const QFontMetrics metrics(opt.font);
            QStaticText laidOut(metrics.horizontalAdvance(text) > cell.width()
                                    ? metrics.elidedText(text, Qt::ElideRight, cell.width())
                                    : text);
            laidOut.setTextFormat(Qt::PlainText);
            laidOut.prepare(QTransform(), opt.font);
            found = texts_.insert(key, laidOut);
        }
        const QSizeF size = found->size();
        const qreal x =
            opt.displayAlignment & Qt::AlignRight ? cell.right() + 1 - size.width() : cell.left();
        const qreal y = cell.top() + (cell.height() - size.height()) / 2;
        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        painter->setClipRect(cell);
        painter->setFont(opt.font);
        painter->setPen(selected ? opt.palette.color(QPalette::HighlightedText)
                                 : opt.palette.color(QPalette::Text));
        if (!selected && index.data(Qt::ForegroundRole).isValid())
            painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
        painter->drawStaticText(QPointF(x, y), *found);
        painter->restore();
    }

    // Every row as high as the font's line: asking the style would lay out the row's text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const QFontMetrics metrics(option.font);
        return {metrics.averageCharWidth() * 8, metrics.height() + 6};
    }

private:
    mutable QHash<QString, QStaticText> texts_;
    mutable QFont cachedFont_;
};

// Column headings whose size is worked out once per font: the list asks for it at every new row,
// and the style lays the headings' texts out again each time.
class StepHeader : public QHeaderView {
public:
    StepHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override
    {
        if (!cached_.isValid() || cachedFont_ != font()) {
            cached_ = QHeaderView::sizeHint();
            cachedFont_ = font();
        }
        return cached_;
    }

private:
    mutable QSize cached_;
    mutable QFont cachedFont_;
};

// The list of steps. Rows only come at the end; Qt's view would lay out and repaint every
// visible row for each new one, which made a step with the window open cost several times the
// step itself. Here the relayout repaints nothing; only the new rows are painted, and scrolling
// to them moves the rows already painted.
class StepList : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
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
        QTreeView::doItemsLayout();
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
    std::pair<int, int> appended_{-1, -1};
    int dropped_ = 0; // rows gone at the top since the last layout; -1 for others gone
    int valueBefore_ = 0; // the scroll offset before they went
};

} // namespace

EreigniswegWindow::EreigniswegWindow(QWidget* mainForm) : mainForm_(mainForm)
{
    setObjectName(QStringLiteral("Ereignisweg"));
    setWindowTitle(QStringLiteral("Ereignisweg – ") + mainForm->windowTitle());
    // It never keeps the program running: closing the main window ends it, as ever.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The series' look: the button face behind, the series' sans face.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);

    model_ = new StepModel(Recorder::instance(), this);
    flat_ = new FlatSteps(this);
    flat_->setSourceModel(model_);

    tree_ = new StepList(this);
    tree_->setHeader(new StepHeader(tree_));
    tree_->setObjectName(QStringLiteral("steps"));
    tree_->setAccessibleName(QStringLiteral("Ereignisweg"));
    tree_->setModel(flat_);
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setUniformRowHeights(true);
    tree_->setItemDelegate(new RowDelegate(tree_));
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setAllColumnsShowFocus(true);
    tree_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // By rows: scrolling by pixels, Qt's list repaints all of itself for a step of a few rows.
    tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QHeaderView* header = tree_->header();
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(1);
    // The call with its values is the longest text: last, where the row has room.
    header->moveSection(PlaceColumn, CallColumn);
    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EreigniswegWindow::selectionChanged);
    connect(flat_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                rowsCame_ = true;
                for (int row = first; row <= last; ++row) {
                    Q_UNUSED(row);
                }
            });

    panes_ = new QTabWidget(this);
    panes_->setObjectName(QStringLiteral("panes"));

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(tree_);
    split->addWidget(panes_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    buildButtons();
    buildKeys();
    setTextSize(defaultTextSize);

    frame_.setSingleShot(true);
    frame_.setInterval(frameMs);
    connect(&frame_, &QTimer::timeout, this, &EreigniswegWindow::flush);
    replay_.setInterval(replayRowMs);
    connect(&replay_, &QTimer::timeout, this, &EreigniswegWindow::replayNext);
    resize(500, 640);
}

EreigniswegWindow::~EreigniswegWindow()
{
    disconnect(&Recorder::instance(), nullptr, this, nullptr);
    setReplaying(false);
    removeOutline();
}

void EreigniswegWindow::buildButtons()
{
    auto* row = new QHBoxLayout;
    clearBtn_ = new QPushButton(QStringLiteral("&Leeren"), this);
    clearBtn_->setObjectName(QStringLiteral("leerenBtn"));
    replayBtn_ = new QPushButton(QStringLiteral("&Zeitlupe"), this);
    replayBtn_->setObjectName(QStringLiteral("zeitlupeBtn"));
    replayBtn_->setCheckable(true);
    copyBtn_ = new QPushButton(QStringLiteral("Als &Diagramm kopieren"), this);
    copyBtn_->setObjectName(QStringLiteral("diagrammBtn"));
    row->addWidget(clearBtn_);
    row->addWidget(replayBtn_);
    row->addStretch();
    row->addWidget(copyBtn_);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);

    connect(clearBtn_, &QPushButton::clicked, this, &EreigniswegWindow::clearSteps);
    connect(replayBtn_, &QPushButton::toggled, this, &EreigniswegWindow::setReplaying);
    connect(copyBtn_, &QPushButton::clicked, this, &EreigniswegWindow::copyDiagram);
}

void EreigniswegWindow::buildKeys()
{
    auto larger = [this] { setTextSize(textSize_ + 2); };
    auto smaller = [this] { setTextSize(textSize_ - 2); };
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::ZoomIn),
                                     QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                     QKeySequence(Qt::CTRL | Qt::Key_Equal)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, larger);
    for (const QKeySequence& keys :
         {QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::CTRL | Qt::Key_Minus)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, smaller);
}

void EreigniswegWindow::setTextSize(int pixels)
{
    textSize_ = std::clamp(pixels, int(smallestTextSize), int(largestTextSize));
    const QFont font = toolkit::sansFont(textSize_);
    setFont(font);
    // Widths from the longest texts a column holds, once per size: fitting them to the rows would
    // measure every row again at each step.
    QHeaderView* header = tree_->header();
    const QFontMetrics metrics(font);
    const int padding = 2 * metrics.averageCharWidth();
    header->resizeSection(NumberColumn, metrics.horizontalAdvance(QStringLiteral("Nr. 00")));
    header->resizeSection(PartColumn,
                          metrics.horizontalAdvance(QStringLiteral("Steuerung")) + padding);
    header->resizeSection(ObjectColumn,
                          metrics.horizontalAdvance(QStringLiteral("FormForm00")) + padding);
    header->resizeSection(PlaceColumn,
                          metrics.horizontalAdvance(QStringLiteral("stage0/uFarbForm.cpp:000")) +
                              padding);
}

void EreigniswegWindow::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        placeBesideForms();
    }
    connect(&Recorder::instance(), &Recorder::stepsRecorded, this, &EreigniswegWindow::recorded,
            Qt::UniqueConnection);
    flush();
    QWidget::showEvent(event);
}

// Hidden, it costs the steps nothing; showing it again brings it up to date.
void EreigniswegWindow::hideEvent(QHideEvent* event)
{
    disconnect(&Recorder::instance(), &Recorder::stepsRecorded, this,
               &EreigniswegWindow::recorded);
    frame_.stop();
    setReplaying(false);
    tree_->clearSelection();
    QWidget::hideEvent(event);
}

void EreigniswegWindow::recorded()
{
    if (!frame_.isActive())
        frame_.start();
}

void EreigniswegWindow::flush()
{
    frame_.stop();
    rowsCame_ = false;
    model_->sync();
    if (rowsCame_ && !replaying())
        followNewRows();
}

// The newest row in sight, unless the user scrolled up to read older ones.
void EreigniswegWindow::followNewRows()
{
    tree_->scrollToBottom();
}

void EreigniswegWindow::clearSteps()
{
    setReplaying(false);
    removeOutline();
    Recorder::instance().clear();
    // Nothing under the focus says that the rows went.
    accessibility::announce(this, QStringLiteral("Ereignisweg geleert"));
}

QModelIndex EreigniswegWindow::newestRow(int number) const
{
    const QModelIndex block = model_->newestBlock();
    if (!block.isValid() || number < 1 || number > model_->rowCount(block))
        return {};
    return flat_->mapFromSource(model_->index(number - 1, 0, block));
}

void EreigniswegWindow::selectRow(const QModelIndex& row)
{
    if (!row.isValid()) {
        tree_->clearSelection();
        return;
    }
    // The current item is what a screen reader reports as focused: it moves only while the
    // list has the keyboard; otherwise the row is selected alone.
    if (tree_->hasFocus())
        tree_->setCurrentIndex(row);
    else
        tree_->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    tree_->scrollTo(row);
}

void EreigniswegWindow::selectionChanged()
{
    const QModelIndexList rows = tree_->selectionModel()->selectedRows();
    const QModelIndex step = rows.isEmpty() ? QModelIndex() : flat_->mapToSource(rows.first());
    showOutline(model_->stepAt(step));
    emit stepSelected(model_->stepAt(step) ? step : QModelIndex());
}

void EreigniswegWindow::showOutline(const Step* step)
{
    removeOutline();
    if (!step || !step->window)
        return;
    const QList<QWidget*> controls = step->controls();
    if (!controls.isEmpty())
        outline_ = new Outline(step->window, controls, partOutlineColour(step->part));
}

void EreigniswegWindow::removeOutline() { delete outline_.data(); }

bool EreigniswegWindow::replaying() const { return replay_.isActive(); }

void EreigniswegWindow::setReplaying(bool on)
{
    if (on == replaying())
        return;
    if (on) {
        // After the button has told its new state: the first row follows it.
        QTimer::singleShot(0, this, &EreigniswegWindow::startReplay);
        replay_.start();
        qApp->installEventFilter(this);
    } else {
        replay_.stop();
        qApp->removeEventFilter(this);
        if (replayBtn_->isChecked())
            replayBtn_->setChecked(false);
    }
}

void EreigniswegWindow::startReplay()
{
    if (!replaying())
        return;
    flush();
    const QModelIndex block = model_->newestBlock();
    if (!block.isValid() || model_->rowCount(block) == 0) {
        setReplaying(false);
        return;
    }
    replayRow_ = 0;
    replayNext();
}

// One row a second; after the last row's second the replay ends and that row stays selected.
void EreigniswegWindow::replayNext()
{
    const QModelIndex row = newestRow(replayRow_ + 1);
    if (!row.isValid()) {
        setReplaying(false);
        return;
    }
    ++replayRow_;
    selectRow(row);
}

// Any click, key or wheel of the user's ends the replay, except on the button that runs it,
// whose own toggle does.
bool EreigniswegWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (watched->isWidgetType() && watched != replayBtn_)
            setReplaying(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void EreigniswegWindow::copyDiagram()
{
    flush();
    if (const Block* block = Recorder::instance().newest())
        QGuiApplication::clipboard()->setText(mermaidOf(*block));
}

// Beside the program's windows where the screen has room: right, left, below or above them;
// else where it covers them least.
void EreigniswegWindow::placeBesideForms()
{
    QList<QRect> forms;
    QRect all;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && qobject_cast<toolkit::FixedForm*>(w)) {
            forms << w->frameGeometry();
            all |= w->frameGeometry();
        }
    }
    QScreen* screen = mainForm_ ? mainForm_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame is not known before the window is first shown: allow for a usual one.
    const QMargins frame(4, 28, 4, 4);
    QSize outer = size().grownBy(frame);
    outer = outer.boundedTo(free.size());
    resize(outer.shrunkBy(frame));
    constexpr int gap = 8;
    if (all.isNull()) {
        move(free.topLeft());
        return;
    }
    const QPoint candidates[] = {
        {all.right() + 1 + gap, all.top()},
        {all.left() - gap - outer.width(), all.top()},
        {all.left(), all.bottom() + 1 + gap},
        {all.left(), all.top() - gap - outer.height()},
    };
    for (const QPoint& at : candidates) {
        if (free.contains(QRect(at, outer))) {
            move(at);
            return;
        }
    }
    auto covered = [&](const QRect& r) {
        qint64 area = 0;
        for (const QRect& form : forms) {
            const QRect both = r & form;
            area += qint64(both.width()) * both.height();
        }
        return area;
    };
    QPoint best = free.topLeft();
    qint64 least = -1;
    constexpr int stride = 16;
    for (int y = free.top(); y + outer.height() <= free.bottom() + 1; y += stride) {
        for (int x = free.left(); x + outer.width() <= free.right() + 1; x += stride) {
            const qint64 area = covered(QRect(QPoint(x, y), outer));
            if (least < 0 || area < least) {
                least = area;
                best = {x, y};
            }
        }
    }
    move(best);
}

} // namespace ereignisweg
