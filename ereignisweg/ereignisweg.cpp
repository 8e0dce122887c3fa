#include "ereignisweg.h"

#include "fixedform.h"
#include "fonts.h"
#include "formapplication.h"
#include "mermaid.h"
#include "tracing.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ereignisweg {

namespace {

enum Column { NumberColumn, PartColumn, ObjectColumn, CallColumn };
constexpr int blockRole = Qt::UserRole;
constexpr int stepRole = Qt::UserRole + 1;

const Step* stepAt(int blockNumber, int index)
{
    const auto& blocks = Recorder::instance().blocks();
    if (blocks.empty() || index < 0)
        return nullptr;
    const int at = blockNumber - blocks.front().number;
    if (at < 0 || std::size_t(at) >= blocks.size())
        return nullptr;
    const Block& block = blocks[std::size_t(at)];
    return std::size_t(index) < block.steps.size() ? &block.steps[std::size_t(index)] : nullptr;
}

const Step* stepOf(const QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return nullptr;
    return stepAt(item->data(0, blockRole).toInt(), item->data(0, stepRole).toInt());
}

QString blockTitle(int number)
{
    return number == 0 ? QStringLiteral("Aktion 0: Programmstart")
                       : QStringLiteral("Aktion %1").arg(number);
}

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
        // The panel alone (background, selection): the cells have no icon or check box to lay
        // out.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
        if (opt.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(opt);
            focus.backgroundColor = opt.palette.color(QPalette::Highlight);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
        }
        if (text.isEmpty())
            return;

        auto& cache = opt.font.bold() ? boldTexts_ : texts_;
        auto found = cache.find(text);
        if (found == cache.end()) {
            QStaticText laidOut(text);
            laidOut.setTextFormat(Qt::PlainText);
            laidOut.prepare(QTransform(), opt.font);
            found = cache.insert(text, laidOut);
        }
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect cell = opt.rect.adjusted(margin, 0, -margin, 0);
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

private:
    mutable QHash<QString, QStaticText> texts_;
    mutable QHash<QString, QStaticText> boldTexts_;
};

QTreeWidgetItem* makeStepItem(const Step& step, int blockNumber, int index)
{
    auto* item = new QTreeWidgetItem;
    item->setText(NumberColumn, QString::number(step.number));
    item->setTextAlignment(NumberColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setText(PartColumn, partName(step.part));
    item->setBackground(PartColumn, partColour(step.part));
    item->setForeground(PartColumn, QColor(Qt::black));
    item->setText(ObjectColumn, step.objectName());
    item->setText(CallColumn, step.call());
    // Whichever cell has the focus, a screen reader hears the whole row.
    const QString spoken = step.spoken();
    for (int column = NumberColumn; column <= CallColumn; ++column)
        item->setData(column, Qt::AccessibleTextRole, spoken);
    item->setData(0, blockRole, blockNumber);
    item->setData(0, stepRole, index);
    return item;
}

} // namespace

EreigniswegWindow::EreigniswegWindow(QWidget* mainForm) : mainForm_(mainForm)
{
    setObjectName(QStringLiteral("Ereignisweg"));
    setWindowTitle(QStringLiteral("Ereignisweg – ") + mainForm->windowTitle());
    // It never keeps the program running: closing the main window ends it, as ever.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The series' look: the button face behind, the series' sans face, large enough for a
    // projector.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(toolkit::sansFont(13));

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("steps"));
    tree_->setAccessibleName(QStringLiteral("Ereignisweg"));
    tree_->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Teil"), QStringLiteral("Objekt"),
                            QStringLiteral("Aufruf")});
    tree_->setRootIsDecorated(false);
    tree_->setItemsExpandable(false);
    tree_->setUniformRowHeights(true);
    tree_->setItemDelegate(new RowDelegate(tree_));
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setAllColumnsShowFocus(true);
    // Widths from the longest texts a column can hold, once: fitting them to the rows would
    // measure every row again at each step.
    QHeaderView* header = tree_->header();
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(1);
    const QFontMetrics metrics(tree_->font());
    const int padding = 3 * metrics.averageCharWidth();
    header->resizeSection(NumberColumn, metrics.horizontalAdvance(QStringLiteral("Nr. 00")));
    header->resizeSection(PartColumn,
                          metrics.horizontalAdvance(QStringLiteral("Steuerung")) + padding);
    header->resizeSection(ObjectColumn,
                          metrics.horizontalAdvance(QStringLiteral("FarbForm2")) + padding);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, &EreigniswegWindow::showOutline);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    buildButtons();

    frame_.setSingleShot(true);
    frame_.setInterval(frameMs);
    connect(&frame_, &QTimer::timeout, this, &EreigniswegWindow::flush);
    replay_.setInterval(replayRowMs);
    connect(&replay_, &QTimer::timeout, this, &EreigniswegWindow::replayNext);
    resize(460, 520);
}

EreigniswegWindow::~EreigniswegWindow()
{
    Recorder::instance().changed = nullptr;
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

    connect(clearBtn_, &QPushButton::clicked, this, [this] {
        setReplaying(false);
        Recorder::instance().clear();
        clearRows();
    });
    connect(replayBtn_, &QPushButton::toggled, this, &EreigniswegWindow::setReplaying);
    connect(copyBtn_, &QPushButton::clicked, this, &EreigniswegWindow::copyDiagram);
}

void EreigniswegWindow::showEvent(QShowEvent* event)
{
    if (!placed_) {
        placed_ = true;
        placeBesideForms();
    }
    Recorder::instance().changed = [this] { recorded(); };
    flush();
    QWidget::showEvent(event);
}

// Hidden, it costs the steps nothing; showing it again brings it up to date.
void EreigniswegWindow::hideEvent(QHideEvent* event)
{
    Recorder::instance().changed = nullptr;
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

void EreigniswegWindow::clearRows()
{
    removeOutline();
    tree_->clear();
}

void EreigniswegWindow::flush()
{
    frame_.stop();
    const auto& blocks = Recorder::instance().blocks();
    if (blocks.empty()) {
        clearRows();
        return;
    }
    // Blocks only go at the front and grow at the back: drop what went, fill the last one shown,
    // add the new ones.
    while (tree_->topLevelItemCount() > 0 &&
           tree_->topLevelItem(0)->data(0, blockRole).toInt() < blocks.front().number)
        delete tree_->takeTopLevelItem(0);
    const int count = tree_->topLevelItemCount();
    const int lastShown = count > 0 ? tree_->topLevelItem(count - 1)->data(0, blockRole).toInt()
                                    : blocks.front().number - 1;
    QTreeWidgetItem* last = nullptr;
    for (const Block& block : blocks) {
        if (block.number < lastShown)
            continue;
        QTreeWidgetItem* item = nullptr;
        if (block.number == lastShown) {
            item = tree_->topLevelItem(count - 1);
        } else {
            item = new QTreeWidgetItem(tree_);
            item->setText(0, blockTitle(block.number));
            item->setData(0, Qt::AccessibleTextRole, blockTitle(block.number));
            item->setData(0, blockRole, block.number);
            QFont bold = item->font(0);
            bold.setBold(true);
            item->setFont(0, bold);
            item->setFirstColumnSpanned(true);
            item->setFlags(Qt::ItemIsEnabled);
            item->setExpanded(true);
        }
        QList<QTreeWidgetItem*> rows;
        for (int i = item->childCount(); i < int(block.steps.size()); ++i)
            rows << makeStepItem(block.steps[std::size_t(i)], block.number, i);
        item->addChildren(rows);
        last = rows.isEmpty() ? item : rows.last();
    }
    if (last && !replaying())
        tree_->scrollToItem(last);
}

QTreeWidgetItem* EreigniswegWindow::newestBlockItem() const
{
    const int count = tree_->topLevelItemCount();
    return count > 0 ? tree_->topLevelItem(count - 1) : nullptr;
}

void EreigniswegWindow::showOutline()
{
    removeOutline();
    const QList<QTreeWidgetItem*> selected = tree_->selectedItems();
    const Step* step = selected.isEmpty() ? nullptr : stepOf(selected.first());
    if (!step)
        return;
    const QList<QWidget*> controls = controlsOf(*step);
    if (!controls.isEmpty())
        outline_ = new Outline(step->window, controls, partOutlineColour(step->part));
}

void EreigniswegWindow::removeOutline() { delete outline_.data(); }

bool EreigniswegWindow::replaying() const { return replay_.isActive(); }

void EreigniswegWindow::setReplaying(bool on)
{
    if (on == replaying()) {
        replayBtn_->setChecked(on);
        return;
    }
    if (on) {
        flush();
        QTreeWidgetItem* block = newestBlockItem();
        if (!block || block->childCount() == 0) {
            replayBtn_->setChecked(false);
            return;
        }
        replayRow_ = 0;
        replay_.start();
        qApp->installEventFilter(this);
        replayNext();
    } else {
        replay_.stop();
        qApp->removeEventFilter(this);
    }
    replayBtn_->setChecked(on);
}

// One row a second; after the last row's second the replay ends and that row stays selected.
void EreigniswegWindow::replayNext()
{
    QTreeWidgetItem* block = newestBlockItem();
    if (!block || replayRow_ >= block->childCount()) {
        setReplaying(false);
        return;
    }
    QTreeWidgetItem* row = block->child(replayRow_++);
    tree_->setCurrentItem(row);
    tree_->scrollToItem(row);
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

Companion::Companion(QWidget* mainForm) : mainForm_(mainForm)
{
    // In every window of the program, this one included.
    f12_ = new QShortcut(QKeySequence(Qt::Key_F12), mainForm, this, &Companion::toggle,
                         Qt::ApplicationShortcut);
    // Beside the windows, but the keyboard stays where the program starts it.
    if (QCoreApplication::arguments().contains(QStringLiteral("--ereignisweg")))
        open(false);
}

Companion::~Companion() { delete f12_.data(); }

void Companion::toggle()
{
    if (window_ && window_->isVisible())
        window_->hide();
    else
        open(true);
}

void Companion::open(bool activate)
{
    if (!window_) {
        if (!mainForm_)
            return;
        window_ = std::make_unique<EreigniswegWindow>(mainForm_);
    }
    window_->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    window_->show();
    window_->raise();
    if (activate)
        window_->activateWindow();
}

namespace {

void recordStep(const QObject* window, const char* step, const std::int32_t* arguments, int count)
{
    Recorder::instance().record(window, step, arguments, count);
}

// Qt takes a plain top-level widget for an empty filler; to a screen reader this is a window.
QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("ereignisweg::EreigniswegWindow") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

std::unique_ptr<QObject> makeCompanion(toolkit::FormApplication& forms)
{
    return std::make_unique<Companion>(forms.mainForm());
}

} // namespace

void install()
{
    mvctrace::setStepListener(recordStep);
    QAccessible::installFactory(windowInterface);
    toolkit::FormApplication::setCompanionFactory(makeCompanion);
}

Q_COREAPP_STARTUP_FUNCTION(install)

} // namespace ereignisweg
