#include "ereignisweg.h"
#include "ereignisweg_p.h"

#include "announcer.h"
#include "diagramview.h"
#include "fixedform.h"
#include "flatsteps.h"
#include "fonts.h"
#include "formapplication.h"
#include "formswatch.h"
#include "mermaid.h"
#include "objectspane.h"
#include "rowdelegate.h"
#include "sourcepane.h"
#include "stepheader.h"
#include "steplist.h"
#include "stepmodel.h"
#include "windowplacement.h"
#include "windowspane.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace ereignisweg {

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

    formsWatch_ = new FormsWatch(this);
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
    // A row as high as its longest cell wraps: a call or an object too long for its column
    // goes on in a second line rather than being cut.
    tree_->setUniformRowHeights(false);
    RowDelegate::install(tree_);
    tree_->setSelectionMode(QAbstractItemView::SingleSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setAllColumnsShowFocus(true);
    tree_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // By rows: scrolling by pixels, Qt's list repaints all of itself for a step of a few rows.
    tree_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QHeaderView* header = tree_->header();
    header->setMinimumSectionSize(1);
    // The call with its values is the longest text: last, where the row has room.
    header->moveSection(PlaceColumn, CallColumn);
    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EreigniswegWindow::selectionChanged);
    connect(flat_, &QAbstractItemModel::rowsInserted, this, [this] { rowsCame_ = true; });
    tree_->installEventFilter(this);

    buildPanes();

    auto* split = new QSplitter(Qt::Vertical, this);
    split->setChildrenCollapsible(false);
    split->addWidget(tree_);
    split->addWidget(panes_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split_ = split;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    buildButtons();
    buildKeys();
    // The keyboard's road follows the window from top to bottom: list, panes, buttons.
    setTabOrder(tree_, panes_->tabBar());
    setTabOrder(panes_->tabBar(), diagram_);
    setTabOrder(diagram_, source_);
    setTabOrder(source_, windows_);
    setTabOrder(windows_, objects_);
    setTabOrder(objects_, stepButtons_[0]);
    for (qsizetype i = 1; i < stepButtons_.size(); ++i)
        setTabOrder(stepButtons_[i - 1], stepButtons_[i]);
    setTabOrder(stepButtons_.back(), clearBtn_);
    setTabOrder(clearBtn_, replayBtn_);
    setTabOrder(replayBtn_, copyBtn_);
    setTextSize(defaultTextSize);

    frame_.setSingleShot(true);
    frame_.setInterval(frameMs);
    connect(&frame_, &QTimer::timeout, this, &EreigniswegWindow::flush);
    replay_.setInterval(replayRowMs);
    connect(&replay_, &QTimer::timeout, this, &EreigniswegWindow::replayNext);
    // Wide enough for every column at the start size, so that nothing is cut or scrolled.
    resize(680, 640);
}

EreigniswegWindow::~EreigniswegWindow()
{
    disconnect(&Recorder::instance(), nullptr, this, nullptr);
    lookAtSteps(false);
    setReplaying(false);
    removeOutline();
}

// Below the list, the selected step's action as a diagram and its function in the code. The
// tabs' letters are their own: L, Z and D belong to the buttons.
void EreigniswegWindow::buildPanes()
{
    panes_ = new QTabWidget(this);
    panes_->setObjectName(QStringLiteral("panes"));
    diagram_ = new DiagramView(panes_);
    diagram_->setObjectName(QStringLiteral("diagramm"));
    diagram_->setAccessibleName(QStringLiteral("Diagramm"));
    diagram_->setSelectionModel(tree_->selectionModel());
    source_ = new SourcePane(panes_);
    windows_ = new WindowsPane(panes_);
    objects_ = new ObjectsPane(panes_);
    objects_->setObjectName(QStringLiteral("objekte"));
    panes_->addTab(diagram_, QStringLiteral("Dia&gramm"));
    panes_->addTab(source_, QStringLiteral("&Quelltext"));
    panes_->addTab(windows_, QStringLiteral("&Fenster"));
    panes_->addTab(objects_, QStringLiteral("&Objekte"));
    connect(diagram_, &DiagramView::stepChosen, this,
            [this](const QModelIndex& step) { selectRow(flat_->mapFromSource(step)); });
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
    // Back and forth through the road, as a debugger's history steps: each button shows its key.
    auto* steps = new QHBoxLayout;
    struct Move {
        const char* name;
        const char* text;
        const char* spoken;
        QKeyCombination keys;
        void (EreigniswegWindow::*by)(int);
        int delta;
    };
    const Move moves[] = {
        {"schrittZurueckBtn", "◀ Schritt\nAlt+←", "Schritt zurück", Qt::ALT | Qt::Key_Left,
         &EreigniswegWindow::stepBy, -1},
        {"schrittVorBtn", "Schritt ▶\nAlt+→", "Schritt vor", Qt::ALT | Qt::Key_Right,
         &EreigniswegWindow::stepBy, 1},
        {"aktionZurueckBtn", "◀ Aktion\nAlt+↑", "Aktion zurück", Qt::ALT | Qt::Key_Up,
         &EreigniswegWindow::actionBy, -1},
        {"aktionVorBtn", "Aktion ▶\nAlt+↓", "Aktion vor", Qt::ALT | Qt::Key_Down,
         &EreigniswegWindow::actionBy, 1},
    };
    for (const Move& move : moves) {
        auto* button = new QPushButton(QString::fromUtf8(move.text), this);
        button->setObjectName(QLatin1String(move.name));
        const QKeySequence keys(move.keys);
        button->setAccessibleName(QString::fromUtf8(move.spoken));
        button->setToolTip(QString::fromUtf8(move.spoken) + QStringLiteral(" (") +
                           keys.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        button->setAutoDefault(false);
        const auto by = move.by;
        const int delta = move.delta;
        connect(button, &QPushButton::clicked, this, [this, by, delta] { (this->*by)(delta); });
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, by, delta] { (this->*by)(delta); });
        steps->addWidget(button);
        stepButtons_ << button;
    }
    steps->addStretch();
    // On a row of its own, so that the window fits the narrow strip that the program's two
    // windows leave on a 1280 × 800 screen.
    auto* second = new QHBoxLayout;
    second->addWidget(copyBtn_);
    second->addStretch();
    auto* rows = static_cast<QVBoxLayout*>(layout());
    rows->addLayout(steps);
    rows->addLayout(row);
    rows->addLayout(second);

    connect(clearBtn_, &QPushButton::clicked, this, &EreigniswegWindow::clearSteps);
    connect(replayBtn_, &QPushButton::toggled, this, &EreigniswegWindow::setReplaying);
    connect(copyBtn_, &QPushButton::clicked, this, &EreigniswegWindow::copyDiagram);
}

void EreigniswegWindow::buildKeys()
{
    // Each sequence once: where the platform's zoom keys are Ctrl++ and Ctrl+- themselves, two
    // shortcuts on one sequence would be ambiguous and neither would fire.
    QList<QKeySequence> taken;
    auto bind = [this, &taken](const QList<QKeySequence>& sequences, int change) {
        for (const QKeySequence& keys : sequences) {
            if (keys.isEmpty() || taken.contains(keys))
                continue;
            taken << keys;
            connect(new QShortcut(keys, this), &QShortcut::activated, this,
                    [this, change] { setTextSize(textSize_ + change); });
        }
    };
    bind({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Plus),
          QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         2);
    bind({QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -2);
}

void EreigniswegWindow::setTextSize(int pixels)
{
    const int before = textSize_;
    textSize_ = std::clamp(pixels, int(smallestTextSize), int(largestTextSize));
    const QFont font = toolkit::sansFont(textSize_);
    setFont(font);
    // Widths from the longest texts a column holds, once per size: fitting them to the rows would
    // measure every row again at each step. The number, the part and a place's line never wrap;
    // the call gives way first, then the object, then the place, which then breaks inside its
    // file's name, after a dot or before the line.
    const QFontMetrics metrics(font);
    const int padding = 2 * RowDelegate::textInset(font) + 2;
    auto text = [&](const char* s) {
        return metrics.horizontalAdvance(QLatin1String(s)) + padding;
    };
    auto heading = [&](int column) {
        return metrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) +
               padding;
    };
    QList<int> wanted(ColumnCount, 0);
    QList<int> least(ColumnCount, 0);
    wanted[NumberColumn] = least[NumberColumn] = std::max(text("000"), heading(NumberColumn));
    wanted[PartColumn] = least[PartColumn] = std::max(text("Steuerung"), heading(PartColumn));
    wanted[ObjectColumn] = text("modell von farbForm");
    least[ObjectColumn] = std::max(text("farbForm"), heading(ObjectColumn));
    wanted[PlaceColumn] = text("uFarbModell.cpp:000");
    least[PlaceColumn] = std::max(text("uFarbModell."), heading(PlaceColumn));
    wanted[CallColumn] = text("setRGB(255, 255, 255) – hält 255, 255, 255");
    least[CallColumn] = std::max(text("OnAenderung"), heading(CallColumn));
    static_cast<StepList*>(tree_)->setWidths(wanted, least, {ObjectColumn, PlaceColumn});
    // The window grows with its text, within the screen, and shrinks back with it.
    if (before != textSize_ && isVisible())
        growWithText(before);
}

void EreigniswegWindow::growWithText(int before)
{
    QScreen* shown = screen();
    if (!shown)
        return;
    const QRect free = shown->availableGeometry();
    const QRect outer = frameGeometry();
    const QMargins frame(geometry().left() - outer.left(), geometry().top() - outer.top(),
                         outer.right() - geometry().right(), outer.bottom() - geometry().bottom());
    const QSize room = free.size().shrunkBy(frame);
    // From the size it would have had unbounded, so that Ctrl++ at the screen's edge and
    // Ctrl+- after it come back to where they started; a size the user gave starts anew.
    const QSize base = size() == sizeSet_ && unbounded_.isValid() ? unbounded_ : size();
    // Below the opening size the text gets smaller in the window as it is.
    const int from = std::max(before, int(defaultTextSize));
    const int to = std::max(textSize_, int(defaultTextSize));
    unbounded_ = (QSizeF(base) * to / from).toSize();
    const QSize at = unbounded_.boundedTo(room).expandedTo(minimumSizeHint().boundedTo(room));
    resize(at);
    sizeSet_ = size();
    // Grown off the screen's edge: moved back onto it.
    QRect placed(outer.topLeft(), at.grownBy(frame));
    placed.moveRight(std::min(placed.right(), free.right()));
    placed.moveBottom(std::min(placed.bottom(), free.bottom()));
    placed.moveLeft(std::max(placed.left(), free.left()));
    placed.moveTop(std::max(placed.top(), free.top()));
    if (placed.topLeft() != outer.topLeft())
        move(placed.topLeft());
}

void EreigniswegWindow::showEvent(QShowEvent* event)
{
    if (!placed_)
        placeBesideForms();
    // The list three parts, the panes two, whatever the panes' pictures would like: the road
    // is what the window is for.
    if (!splitSized_) {
        splitSized_ = true;
        split_->setSizes({300, 200});
    }
    lookAtSteps(true);
    connect(&Recorder::instance(), &Recorder::stepsRecorded, this, &EreigniswegWindow::recorded,
            Qt::UniqueConnection);
    // Only while it is open: the program's windows that show later move it out of their way.
    qApp->installEventFilter(formsWatch_);
    flush();
    QWidget::showEvent(event);
}

// Hidden, it costs the steps nothing; showing it again brings it up to date.
void EreigniswegWindow::hideEvent(QHideEvent* event)
{
    disconnect(&Recorder::instance(), &Recorder::stepsRecorded, this, &EreigniswegWindow::recorded);
    lookAtSteps(false);
    frame_.stop();
    setReplaying(false);
    qApp->removeEventFilter(formsWatch_);
    tree_->clearSelection();
    QWidget::hideEvent(event);
}

// Called by the recorder on a change. The first call starts the timer and later ones leave it
// running: steps at 0, 5 and 10 ms share the tick at 16 ms. Restarting it each time would put the
// rows off for as long as steps keep coming.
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
void EreigniswegWindow::followNewRows() { static_cast<StepList*>(tree_)->followEnd(); }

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
    source_->showStep(step);
    // A heading stands for its action: the windows as the action left them.
    const Step* shown = model_->stepAt(step);
    if (!shown && step.isValid() && !step.parent().isValid())
        shown = model_->stepAt(model_->index(0, 0, step));
    windows_->showStep(shown);
    if (shown && shown->after)
        objects_->showObjects(shown->after->objects,
                              shown->before ? shown->before->objects : nullptr,
                              partOutlineColour(shown->part));
    else
        objects_->showNothing(shown ? QStringLiteral("Aufgezeichnet, bevor der Ereignisweg offen "
                                                     "war: keine Objekte.")
                                    : QStringLiteral("Kein Schritt gewählt."));
    emit stepSelected(model_->stepAt(step) ? step : QModelIndex());
}

// While it is open the steps keep the windows and objects as they left them; closed, that costs
// nothing.
void EreigniswegWindow::lookAtSteps(bool on)
{
    if (on == looking_)
        return;
    looking_ = on;
    Recorder::instance().look(on);
}

QModelIndex EreigniswegWindow::selectedRow() const
{
    const QModelIndexList rows = tree_->selectionModel()->selectedRows();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

void EreigniswegWindow::stepBy(int steps)
{
    flush();
    const int count = flat_->rowCount();
    if (count == 0)
        return;
    const QModelIndex from = selectedRow();
    // Nothing chosen yet: on from the newest action's heading, back from past the end.
    const QModelIndex first = newestRow(1);
    int row = from.isValid()                ? from.row()
              : steps > 0 && first.isValid() ? first.row() - 1
                                            : count;
    const int direction = steps < 0 ? -1 : 1;
    for (int left = std::abs(steps); left > 0; --left) {
        int next = row + direction;
        while (next >= 0 && next < count && flat_->isHeading(next))
            next += direction;
        if (next < 0 || next >= count)
            break;
        row = next;
    }
    if (row < 0 || row >= count || flat_->isHeading(row) || flat_->index(row, 0) == from) {
        accessibility::announceNow(this, steps < 0 ? QStringLiteral("erster Schritt")
                                                   : QStringLiteral("letzter Schritt"));
        return;
    }
    reached(flat_->index(row, 0));
}

void EreigniswegWindow::actionBy(int actions)
{
    flush();
    const int count = flat_->rowCount();
    if (count == 0)
        return;
    const QModelIndex from = selectedRow();
    // The heading of the action the row is in; with none chosen, past the newest.
    int heading = count;
    if (from.isValid()) {
        heading = from.row();
        while (heading > 0 && !flat_->isHeading(heading))
            --heading;
    }
    const int direction = actions < 0 ? -1 : 1;
    for (int left = std::abs(actions); left > 0; --left) {
        int next = heading + direction;
        while (next >= 0 && next < count && !flat_->isHeading(next))
            next += direction;
        if (next < 0 || next >= count)
            break;
        heading = next;
    }
    // The action's first step, if it has one.
    const int row = heading + 1;
    if (heading >= count || row >= count || flat_->isHeading(row) ||
        flat_->index(row, 0) == from) {
        accessibility::announceNow(this, actions < 0 ? QStringLiteral("erste Aktion")
                                                     : QStringLiteral("letzte Aktion"));
        return;
    }
    reached(flat_->index(row, 0));
}

// The list, the code, the diagram and the windows follow the row; the screen reader hears the
// row where the list has the keyboard (as its focus), and then what the windows showed.
void EreigniswegWindow::reached(const QModelIndex& row)
{
    const bool heard = tree_->hasFocus();
    selectRow(row);
    const QString windows = windows_->spoken();
    accessibility::announceNow(this, heard ? windows
                                           : row.data(SpokenRole).toString() +
                                                 QStringLiteral(". ") + windows);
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

// The QPointer turns null when the outline is deleted, here or elsewhere, so a repeated call
// deletes nothing.
void EreigniswegWindow::removeOutline() { delete outline_.data(); }

// The running timer is the only record of a replay; the button's checked state follows it.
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
        // Nothing under the focus tells that the replay has ended by itself.
        accessibility::announce(this, QStringLiteral("Zeitlupe beendet"));
        return;
    }
    ++replayRow_;
    selectRow(row);
    // A row selected away from the keyboard (which stays on the button that started the
    // replay) is not heard: each is told as it comes.
    if (!tree_->hasFocus())
        accessibility::announceNow(this, row.data(SpokenRole).toString());
}

// Any click, key or wheel of the user's ends the replay, except on the button that runs it,
// whose own toggle does.
bool EreigniswegWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tree_ && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        enterList();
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

// Entered from the keyboard, the list puts the screen reader on the newest action's first row,
// the action just done, unless a row of that action is selected already; Qt's view would start
// at its current row, or at the oldest. Only the current row moves: what is selected (and
// outlined) stays the user's choice.
void EreigniswegWindow::enterList()
{
    flush();
    const QModelIndex first = newestRow(1);
    if (!first.isValid())
        return;
    const QModelIndexList rows = tree_->selectionModel()->selectedRows();
    const bool inNewest =
        !rows.isEmpty() && flat_->mapToSource(rows.first()).parent() == model_->newestBlock();
    const QModelIndex row = inNewest ? rows.first() : first;
    if (row != tree_->currentIndex())
        tree_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    tree_->scrollTo(row);
}

void EreigniswegWindow::copyDiagram()
{
    // So that the tree shows the block being copied. With nothing recorded, the clipboard keeps
    // its content.
    flush();
    if (const Block* block = Recorder::instance().newest())
        QGuiApplication::clipboard()->setText(mermaidOf(*block));
}

// Beside the program's shown windows so that it covers none of them; once placed, it stays where
// it is (the user may have moved it) while it covers none. Where that leaves it too narrow to
// teach with, where the windows cover each other, or at a presentation size, the windows move:
// side by side, the Ereignisweg after them.
void EreigniswegWindow::placeBesideForms()
{
    toolkit::FormApplication* app = toolkit::FormApplication::current();
    QList<toolkit::FixedForm*> all;
    if (app) {
        all = app->forms();
    } else {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<toolkit::FixedForm*>(w))
                all << form;
        }
    }
    QList<QRect> forms;
    QList<QRect> designed;
    QList<QRect> shownDesigned;
    for (toolkit::FixedForm* form : all) {
        designed << form->designedFrame();
        if (form != static_cast<QWidget*>(this) && form->isVisible()) {
            forms << form->frameGeometry();
            shownDesigned << form->designedFrame();
        }
    }
    QScreen* screen = mainForm_ ? mainForm_->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame is not known before the window is first shown: allow for a usual one.
    const bool framed = isVisible() && frameGeometry() != geometry();
    const QMargins frame = framed ? QMargins(geometry().left() - frameGeometry().left(),
                                             geometry().top() - frameGeometry().top(),
                                             frameGeometry().right() - geometry().right(),
                                             frameGeometry().bottom() - geometry().bottom())
                                  : QMargins(4, 28, 4, 4);
    const QSize outer = size().grownBy(frame);
    const QSize least = minimumSizeHint().expandedTo(minimumSize()).grownBy(frame);
    const QRect at = placed_ && isVisible()
                         ? placeBeside(free, forms, outer, least, frameGeometry())
                         : placeBeside(free, forms, outer, least);
    placed_ = true;

    const qreal wished = app ? app->wishedScale() : 1;
    // One scale for all the program's windows, shown or not, so that it stays as the adder opens.
    const QSize teaching(std::max(least.width(), roomToTeach), least.height());
    const qreal scale = rowScale(free, designed, wished, teaching);
    bool apart = true;
    for (qsizetype i = 0; i < forms.size(); ++i) {
        for (qsizetype j = i + 1; j < forms.size(); ++j)
            apart = apart && !forms[i].intersects(forms[j]);
    }
    const bool asTheyStand = (forms.size() < 2 && wished == 1) ||
                             (apart && at.width() >= roomToTeach &&
                              qFuzzyCompare(app ? app->scale() : 1, scale > 0 ? scale : 1));
    const Arrangement row = asTheyStand || !app
                                ? Arrangement{}
                                : arrangeInRow(free, shownDesigned, scale, outer, teaching);
    const QRect target = row.isEmpty() ? at : row.companion;
    if (!row.isEmpty())
        app->placeForms(row.scale, row.windows);
    if (target.size() != outer)
        resize(target.size().shrunkBy(frame));
    if (target.topLeft() != frameGeometry().topLeft())
        move(target.topLeft());
}

const Outline* EreigniswegWindowInspector::outline() const { return window.outline_; }

} // namespace ereignisweg
