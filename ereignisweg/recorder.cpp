#include "recorder.h"

#include "conversions.h"
#include "sourcepane.h"
#include "windowtwin.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <typeinfo>

// Debug messages are off unless a rule turns them on; the series writes nothing by default.
Q_LOGGING_CATEGORY(lorvanMvc, "lorvan.mvc", QtInfoMsg)

namespace ereignisweg {

namespace {

QString quotedOf(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The window's name of a control: its objectName, or its class where it has none.
QString controlName(const QObject* control)
{
    const QString name = control->objectName();
    return name.isEmpty() ? QLatin1String(control->metaObject()->className()) : name;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// A widget whose most derived class is the named one, as the type information names it.
bool isOfClass(const QWidget* widget, const QByteArray& mangled)
{
    return qstrcmp(typeid(*widget).name(), mangled.constData()) == 0;
}

// The window of a lesson class: the program makes one of each.
QWidget* windowOfClass(const std::string& className)
{
    if (className.empty())
        return nullptr;
    // A class of the global namespace is mangled as its length and its name.
    const QByteArray mangled =
        QByteArray::number(qsizetype(className.size())) + QByteArray::fromStdString(className);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (isOfClass(widget, mangled))
            return widget;
    }
    return nullptr;
}

QString keyName(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return QStringLiteral("Pfeil links");
    case Qt::Key_Right:
        return QStringLiteral("Pfeil rechts");
    case Qt::Key_Up:
        return QStringLiteral("Pfeil hoch");
    case Qt::Key_Down:
        return QStringLiteral("Pfeil runter");
    case Qt::Key_PageUp:
        return QStringLiteral("Bild auf");
    case Qt::Key_PageDown:
        return QStringLiteral("Bild ab");
    case Qt::Key_Home:
        return QStringLiteral("Pos1");
    case Qt::Key_End:
        return QStringLiteral("Ende");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("Eingabe");
    case Qt::Key_Space:
        return QStringLiteral("Leertaste");
    case Qt::Key_Escape:
        return QStringLiteral("Esc");
    default:
        return QKeySequence(key).toString(QKeySequence::NativeText);
    }
}

QString buttonText(const QAbstractButton* button)
{
    QString text = button->text();
    text.remove(QLatin1Char('&'));
    return QStringLiteral("„%1“").arg(text);
}

} // namespace

QString Step::call() const
{
    if (kind == StepKind::Refusal)
        return QStringLiteral("Ablehnung: ") + refusal;
    if (kind == StepKind::ModelGone)
        return QStringLiteral("freigegeben");
    QString text = QLatin1String(name);
    if (kind == StepKind::ModelCall || argumentCount > 0) {
        QStringList shown;
        for (int i = 0; i < argumentCount; ++i)
            shown << QString::number(arguments[std::size_t(i)]);
        text += QLatin1Char('(') + shown.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return text;
}

QString Step::placeText() const
{
    return place.line == 0 ? QString()
                           : QLatin1String(place.file) + QLatin1Char(':') +
                                 QString::number(place.line);
}

QString Step::fromText() const
{
    return from.line == 0
               ? QString()
               : QLatin1String(from.file) + QLatin1Char(':') + QString::number(from.line);
}

QString Step::valueText(const StepValue& value)
{
    QString shown;
    switch (value.value.typeId()) {
    case QMetaType::QString:
        shown = quotedOf(value.value.toString());
        break;
    case QMetaType::QColor:
        shown = value.value.value<QColor>().name(QColor::HexRgb).toUpper();
        break;
    default:
        shown = value.value.toString();
        break;
    }
    switch (value.kind) {
    case StepValue::Kind::Input:
        return {};
    case StepValue::Kind::Read:
        return value.name + QStringLiteral(" → ") + shown;
    case StepValue::Kind::Set:
        return value.name + QStringLiteral(" ← ") + shown;
    case StepValue::Kind::Answer:
        if (value.answer == watch::Answer::Packed && value.value.typeId() == QMetaType::Int) {
            // As the windows' boxes read it: red in the low byte, so "$0080FF" is orange.
            shown = QLatin1Char('$') +
                    QString::fromStdString(conversions::toHex(value.value.toInt(), 6));
        }
        return QStringLiteral("→ ") + shown;
    case StepValue::Kind::Holds: {
        QStringList held;
        for (int component : value.value.value<QList<int>>())
            held << QString::number(component);
        return QStringLiteral("hält ") + held.join(QStringLiteral(", "));
    }
    case StepValue::Kind::Message:
        return QStringLiteral("Meldung ") + shown;
    }
    return shown;
}

QString Step::valuesText() const
{
    QStringList shown;
    for (const StepValue& value : values) {
        if (value.kind != StepValue::Kind::Input)
            shown << valueText(value);
    }
    return shown.join(QStringLiteral(", "));
}

QString Step::spoken() const
{
    // The last three texts go in together, so a "%4" inside a window's name is not replaced in
    // turn.
    return QStringLiteral("%1, %2, %3.%4").arg(number).arg(partName(part), objectName(), call());
}

QString Step::spokenWhole() const
{
    QString text = spoken();
    if (const QString shown = valuesText(); !shown.isEmpty())
        text += QStringLiteral(": ") + shown;
    if (place.line != 0)
        text += QStringLiteral(", ") + placeText();
    if (from.line != 0)
        text += QStringLiteral(", aufgerufen in ") + fromText();
    return text;
}

QList<QWidget*> Step::controls() const
{
    QList<QWidget*> found;
    for (const StepValue& value : values) {
        if (value.control && !found.contains(value.control.data()))
            found << value.control.data();
    }
    return found;
}

Recorder& Recorder::instance()
{
    static Recorder* recorder = new Recorder; // lives as long as the program may run
    return *recorder;
}

void Recorder::install()
{
    if (installed_)
        return;
    installed_ = true;
    watch::setListener(this);
    qApp->installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &Recorder::eventLoopAwake,
                Qt::UniqueConnection);
}

QString Recorder::describeInput(QObject* target, QEvent* event)
{
    if (!target || !target->isWidgetType())
        return {};
    auto* widget = static_cast<QWidget*>(target);
    const QString name = controlName(widget);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return QStringLiteral("Klick auf ") + buttonText(button);
        if (auto* bar = qobject_cast<QScrollBar*>(widget)) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const bool horizontal = bar->orientation() == Qt::Horizontal;
            const int along = horizontal ? at.x() : at.y();
            const int length = horizontal ? bar->width() : bar->height();
            const int arrow = horizontal ? bar->height() : bar->width();
            if (along < arrow)
                return name + (horizontal ? QStringLiteral(" Pfeil links")
                                          : QStringLiteral(" Pfeil hoch"));
            if (along >= length - arrow)
                return name + (horizontal ? QStringLiteral(" Pfeil rechts")
                                          : QStringLiteral(" Pfeil runter"));
            return name + QStringLiteral(" Leiste");
        }
        return QStringLiteral("Klick auf ") + name;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const QString key = keyName(static_cast<QKeyEvent*>(event)->key());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            return QStringLiteral("%1 auf %2").arg(key, buttonText(button));
        return QStringLiteral("%1 Taste %2").arg(name, key);
    }
    case QEvent::Wheel:
        return name + QStringLiteral(" Mausrad");
    case QEvent::Shortcut:
        return QStringLiteral("Tastenkürzel in ") + name;
    default:
        return name;
    }
}

// Only notes that input came: the step that it causes, if any, starts the action. An event that
// its control leaves to its window keeps the control as the input's target.
bool Recorder::eventFilter(QObject* watched, QEvent* event)
{
    if (isInput(event->type())) {
        const bool propagated = event == lastInput_ && inputTarget_ && watched != inputTarget_ &&
                                watched->isWidgetType() &&
                                static_cast<QWidget*>(watched)->isAncestorOf(inputTarget_);
        lastInput_ = event;
        QObject* target = propagated ? inputTarget_.data() : watched;
        // Worked out only for the events that reach a widget, once each.
        if (!propagated)
            userInput(target, describeInput(target, event));
    }
    return false;
}

void Recorder::userInput(QObject* target, const QString& input)
{
    armed_ = true;
    armedByUser_ = true;
    started_ = true;
    inputTarget_ = target && target->isWidgetType() ? static_cast<QWidget*>(target) : nullptr;
    input_ = input;
}

// The event loop woke: what it runs now is no step of an action that ran before.
void Recorder::eventLoopAwake()
{
    if (started_ || !blocks_.empty()) {
        armed_ = true;
        started_ = true;
    }
}

const Step* Recorder::step(int blockNumber, int index) const
{
    if (blocks_.empty() || index < 0)
        return nullptr;
    const int at = blockNumber - blocks_.front().number;
    if (at < 0 || std::size_t(at) >= blocks_.size())
        return nullptr;
    const Block& block = blocks_[std::size_t(at)];
    return std::size_t(index) < block.steps.size() ? &block.steps[std::size_t(index)] : nullptr;
}

std::vector<std::pair<int, int>> Recorder::takeChanged()
{
    std::vector<std::pair<int, int>> taken;
    taken.swap(changed_);
    return taken;
}

// A function called from outside the lesson starts an action when the user's input came, or the
// event loop woke, since the step before; until the program has started, everything belongs to
// its start. Outside any event (a test calling a handler), each such function is an action of
// its own; within one user's event, every function it reaches belongs to its action.
Block& Recorder::blockForRoot()
{
    const bool starts =
        blocks_.empty() || (started_ && (armed_ || !blocks_.back().fromUser));
    if (starts) {
        blocks_.push_back(Block{nextNumber_++, armed_ && armedByUser_, {}, {}});
        blocks_.back().steps.reserve(16);
        if (armed_ && armedByUser_)
            blocks_.back().input = input_;
        if (blocks_.size() > std::size_t(keptBlocks))
            blocks_.pop_front();
        lastLeft_ = -1;
    }
    armed_ = false;
    armedByUser_ = false;
    return blocks_.back();
}

Step& Recorder::append(Block& block, int parent)
{
    Step& step = block.steps.emplace_back();
    step.number = int(block.steps.size());
    step.parent = parent;
    return step;
}

Step* Recorder::stepAtIndex(int index)
{
    if (blocks_.empty() || index < 0 || std::size_t(index) >= blocks_.back().steps.size())
        return nullptr;
    return &blocks_.back().steps[std::size_t(index)];
}

// The innermost step still running; a function that makes no step of its own is passed over.
Step* Recorder::openStep()
{
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (*it >= 0)
            return stepAtIndex(*it);
    }
    return nullptr;
}

Recorder::Recorder() : moments_(std::make_unique<MomentTaker>()) {}

Recorder::~Recorder() = default;

void Recorder::look(bool on)
{
    lookers_ = std::max(0, lookers_ + (on ? 1 : -1));
    if (lookers_ == 0)
        moments_->forget();
}

std::shared_ptr<const Moment> Recorder::moment()
{
    if (lookers_ == 0)
        return {};
    // Worked out again only when a window or a model came or went: a moment is taken at every
    // step.
    const bool windowGone = std::any_of(liveWindows_.begin(), liveWindows_.end(),
                                        [](const QPointer<QWidget>& window) { return !window; });
    if (liveChanged_ || windowGone)
        gatherLive();
    return moments_->take(live_);
}

void Recorder::gatherLive()
{
    liveChanged_ = false;
    LiveObjects& live = live_;
    live = {};
    liveWindows_.clear();
    live.windows.reserve(windows_.size());
    for (const auto& [window, className] : windows_) {
        if (window) {
            live.windows.push_back({window.data(), className});
            liveWindows_.push_back(window);
        }
    }
    // A model is read only once its constructor has returned; in the order they were made,
    // which the hash does not keep.
    std::vector<std::pair<int, LiveObjects::Model>> made;
    made.reserve(std::size_t(models_.size()));
    for (auto it = models_.cbegin(); it != models_.cend(); ++it) {
        if (it->ready)
            made.push_back({it->made, {it.key(), it->name}});
    }
    std::sort(made.begin(), made.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    live.models.reserve(made.size());
    for (auto& [order, model] : made)
        live.models.push_back(std::move(model));

}

void Recorder::follow(bool on)
{
    followers_ += on ? 1 : -1;
    if (followers_ == 0)
        changed_.clear();
}

// Kept for the step models that follow the recorder; with none, nobody would take them.
void Recorder::changedStep(const Block& block, const Step& step)
{
    if (followers_ == 0)
        return;
    const std::pair<int, int> at{block.number, step.number - 1};
    if (changed_.empty() || changed_.back() != at)
        changed_.push_back(at);
}

void Recorder::connectNotify(const QMetaMethod& signal)
{
    if (signal == QMetaMethod::fromSignal(&Recorder::stepsRecorded))
        ++hearers_;
    else if (signal == QMetaMethod::fromSignal(&Recorder::stepAdded))
        ++stepHearers_;
}

// Qt holds its lock here: the count is kept by hand, and worked out anew at the next step where
// every signal was disconnected at once (an invalid method).
void Recorder::disconnectNotify(const QMetaMethod& signal)
{
    if (!signal.isValid())
        recount_ = true;
    else if (signal == QMetaMethod::fromSignal(&Recorder::stepsRecorded))
        hearers_ = std::max(0, hearers_ - 1);
    else if (signal == QMetaMethod::fromSignal(&Recorder::stepAdded))
        stepHearers_ = std::max(0, stepHearers_ - 1);
}

void Recorder::countHearers()
{
    recount_ = false;
    hearers_ = isSignalConnected(QMetaMethod::fromSignal(&Recorder::stepsRecorded)) ? 1 : 0;
    stepHearers_ = isSignalConnected(QMetaMethod::fromSignal(&Recorder::stepAdded)) ? 1 : 0;
}

// Nothing to emit while nobody listens: a step of the program with the window closed.
void Recorder::tell()
{
    if (recount_)
        countHearers();
    if (hearers_ > 0 && !telling_) {
        const QScopedValueRollback guard(telling_, true);
        emit stepsRecorded();
    }
}

// Worked out once a function, kept by its place in the program's lesson map.
Recorder::FunctionInfo& Recorder::infoOf(const watch::LessonFunction& function)
{
    const auto& all = watch::LessonMap::program().functions();
    const std::size_t at = std::size_t(&function - all.data());
    if (functions_.size() != all.size())
        functions_.assign(all.size(), FunctionInfo{});
    FunctionInfo& info = functions_[at];
    if (!info.known) {
        info.known = true;
        info.className = QString::fromStdString(function.className);
        info.isModel = !function.className.empty() && function.className == watch::modelClass();
        info.isSpecial = !function.className.empty() &&
                         (function.name == function.className || function.name.front() == '~');
    }
    if (!info.isModel && !info.window) {
        info.window = windowOfClass(function.className);
        if (info.window) {
            const bool known = std::any_of(windows_.begin(), windows_.end(), [&](const auto& seen) {
                return seen.first == info.window;
            });
            if (!known) {
                windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                              [](const auto& seen) { return !seen.first; }),
                               windows_.end());
                windows_.emplace_back(info.window, info.className);
                liveChanged_ = true;
            }
        }
    }
    return info;
}

// A model is named by the window whose function made it: "modell von farbForm".
QString Recorder::modelName(const void* model)
{
    auto found = models_.find(model);
    if (found != models_.end())
        return found->name;
    QString maker;
    if (!blocks_.empty()) {
        for (auto it = open_.rbegin(); it != open_.rend() && maker.isEmpty(); ++it) {
            const Step* step = stepAtIndex(*it);
            if (step && step->kind == StepKind::Function && step->window)
                maker = step->object;
        }
    }
    const QString name =
        maker.isEmpty() ? QStringLiteral("modell") : QStringLiteral("modell von ") + maker;
    models_.insert(model, {name, nextModel_++});
    liveChanged_ = true;
    return name;
}

// The notification slot that the statement at where calls: the model's slot whose name its line
// holds, as the program's own lesson text shows it. Worked out once a statement; the name lives
// as long as the program, as a step's name must.
const char* Recorder::slotCalledAt(watch::Place where)
{
    const auto key = std::make_pair(static_cast<const void*>(where.file), where.line);
    auto known = slots_.find(key);
    if (known == slots_.end())
        known = slots_.insert(key, slotNameAt(where).toUtf8());
    return known->constData();
}

QString Recorder::slotNameAt(watch::Place where)
{
    if (where.line == 0)
        return QStringLiteral("Benachrichtigung");
    QFile file(SourcePane::resourcePath(QString::fromUtf8(where.file)));
    QString line;
    if (file.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = file.readAll().split('\n');
        if (where.line <= unsigned(lines.size()))
            line = QString::fromUtf8(lines[qsizetype(where.line) - 1]);
    }
    QString best;
    for (const watch::LessonMember* member :
         watch::LessonMap::program().members(watch::modelClass())) {
        if (member->kind != "slot")
            continue;
        const QString name = QString::fromStdString(member->name);
        // The slot the line names as a whole word; some compilers place the call at the line
        // of its test, "if (OnAenderung1)".
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(name));
        if (line.contains(word) && name.size() > best.size())
            best = name;
    }
    return best.isEmpty() ? QStringLiteral("Benachrichtigung") : best;
}

void Recorder::writeTrace(const Step& step) const
{
    if (!lorvanMvc().isDebugEnabled())
        return;
    // The road as the lesson tells it: the windows' functions, the model's change and its
    // notifications; the model is the windows' field "modell".
    if (step.kind == StepKind::Function) {
        qCDebug(lorvanMvc).noquote().nospace() << step.object << '.' << step.name;
    } else if (step.kind == StepKind::Notification) {
        qCDebug(lorvanMvc).noquote().nospace() << "modell." << step.name;
    } else if (step.kind == StepKind::ModelCall && step.argumentCount > 0) {
        qCDebug(lorvanMvc).noquote().nospace() << "modell." << step.call();
    }
}

void Recorder::entered(const watch::Call& call)
{
    const watch::LessonFunction& function = *call.function;
    FunctionInfo& info = infoOf(function);
    // The destructor that the compiler writes for a model: its release is the step.
    if (info.isModel && info.isSpecial && function.name.front() == '~') {
        open_.push_back(-1);
        return;
    }
    if (call.depth == 0 || open_.empty()) {
        open_.clear();
        blockForRoot();
    }
    Block& block = blocks_.back();
    const Step* caller = openStep();
    int parent = caller ? caller->number - 1 : -1;

    // A model calling a window's function through its slot: the notification is the model's.
    if (caller && caller->kind == StepKind::ModelCall && !info.isModel && !call.direct) {
        const QString model = caller->object;
        const QString modelClass = caller->objectClass;
        const int depth = caller->depth + 1;
        Step& notification = append(block, parent);
        notification.kind = StepKind::Notification;
        notification.part = Part::Modell;
        notification.object = model;
        notification.objectClass = modelClass;
        notification.from = call.from;
        notification.place = call.from;
        notification.depth = depth;
        notification.caller = model;
        notification.callee = model;
        notification.name = slotCalledAt(call.from);
        if (lookers_ > 0)
            notification.before = moment();
        writeTrace(notification);
        if (recount_)
            countHearers();
        if (stepHearers_ > 0)
            emit stepAdded(notification);
        parent = int(block.steps.size()) - 1;
        caller = &block.steps.back();
    }

    const bool parentIsView = caller && (caller->kind == StepKind::Notification ||
                                         (caller->kind == StepKind::Function &&
                                          caller->part == Part::Ansicht));
    const QString callerObject =
        caller ? caller->callee
               : (block.fromUser ? QStringLiteral("User") : QString());
    const int depth = caller ? caller->depth + 1 : 0;
    Step& step = append(block, parent);
    step.name = function.name.c_str();
    step.place = {function.file.c_str(), function.firstLine};
    step.declLine = function.declLine;
    step.from = call.from;
    step.depth = depth;
    step.open = true;
    step.objectClass = info.className;
    if (info.isModel) {
        step.kind = StepKind::ModelCall;
        step.part = Part::Modell;
        step.object = modelName(call.model);
        step.model = call.model;
        step.argumentCount = call.argumentCount;
        step.arguments = call.arguments;
        if (call.argumentCount > 0) {
            for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
                if (Step* outer = stepAtIndex(*it); outer && !outer->isModel())
                    outer->changedModel = true;
            }
        }
    } else {
        step.window = info.window;
        step.object = info.window ? info.window->objectName()
                                  : (info.className.isEmpty() ? QString::fromStdString(function.name)
                                                              : info.className);
        step.part = parentIsView ? Part::Ansicht : Part::Steuerung;
        // The control that the user's event reached, e.g. the bar that moved or the button.
        if (step.number == 1 && block.fromUser && inputTarget_ && info.window &&
            inputTarget_ != info.window && info.window->isAncestorOf(inputTarget_))
            step.values.push_back({StepValue::Kind::Input, inputTarget_,
                                   controlName(inputTarget_), {}, watch::Answer::Component, {}});
    }
    step.caller = callerObject.isEmpty() ? step.object : callerObject;
    step.callee = step.object;
    if (lookers_ > 0)
        step.before = moment();
    if (!info.isSpecial)
        writeTrace(step);
    open_.push_back(int(block.steps.size()) - 1);
    if (recount_)
        countHearers();
    if (stepHearers_ > 0)
        emit stepAdded(step);
    tell();
}

void Recorder::left(const watch::LessonFunction& function)
{
    if (open_.empty())
        return;
    const int index = open_.back();
    open_.pop_back();
    if (index < 0)
        return;
    lastLeft_ = index;
    Step* step = stepAtIndex(index);
    if (!step)
        return;
    step->open = false;
    if (step->kind == StepKind::ModelCall && function.name == function.className) {
        if (auto made = models_.find(step->model); made != models_.end()) {
            made->ready = true;
            liveChanged_ = true;
        }
    }
    // A window's constructor runs before its window is one: named by its class until it returns,
    // then by the window it made, in its row and in the rows that it called.
    if (step->kind == StepKind::Function && !step->window) {
        FunctionInfo& info = infoOf(function);
        if (info.window) {
            const QString before = step->object;
            const QString after = info.window->objectName();
            Block& block = blocks_.back();
            for (std::size_t i = std::size_t(index); i < block.steps.size(); ++i) {
                Step& later = block.steps[i];
                if (later.caller == before)
                    later.caller = after;
                if (later.callee == before)
                    later.callee = after;
                if (later.object == before) {
                    later.object = after;
                    later.window = info.window;
                }
                changedStep(block, later);
            }
            step = stepAtIndex(index);
            tell();
        }
    }
    if (lookers_ > 0) {
        step->after = moment();
        // A notification ends with the function it called.
        if (Step* through = stepAtIndex(step->parent);
            through && through->kind == StepKind::Notification)
            through->after = step->after;
    }
    // A function that put on screen, read nothing of the user's and changed no model is the view,
    // unless the user's event called it: that is the controller's.
    if (step->kind == StepKind::Function && step->depth > 0 && step->setControls &&
        !step->readControls && !step->changedModel && step->part != Part::Ansicht) {
        step->part = Part::Ansicht;
        changedStep(blocks_.back(), *step);
        tell();
    }
}

void Recorder::answered(std::int32_t value, watch::Answer kind)
{
    Step* step = stepAtIndex(lastLeft_);
    if (!step || step->kind != StepKind::ModelCall)
        return;
    step->values.push_back({StepValue::Kind::Answer, {}, {}, value, kind, {}});
    changedStep(blocks_.back(), *step);
    tell();
}

void Recorder::answered(const std::string& text)
{
    Step* step = stepAtIndex(lastLeft_);
    if (!step || step->kind != StepKind::ModelCall)
        return;
    step->values.push_back({StepValue::Kind::Answer, {}, {}, QString::fromStdString(text),
                            watch::Answer::Component, {}});
    changedStep(blocks_.back(), *step);
    tell();
}

void Recorder::holds(const void*, const std::int32_t* components, int count)
{
    Step* step = stepAtIndex(lastLeft_);
    if (!step || step->kind != StepKind::ModelCall)
        return;
    // Kept as numbers, written out only when a view asks.
    QList<int> held;
    held.reserve(count);
    for (int i = 0; i < count; ++i)
        held << components[i];
    step->values.push_back(
        {StepValue::Kind::Holds, {}, {}, QVariant::fromValue(held), watch::Answer::Component, {}});
    changedStep(blocks_.back(), *step);
    tell();
}

void Recorder::modelMade(const void* model)
{
    models_.remove(model); // a new object where an old one was
    modelName(model);
    models_[model].ready = false;
    liveChanged_ = true;
}

void Recorder::modelGone(const void* model, watch::Place where)
{
    const Step* running = openStep();
    const auto found = models_.find(model);
    if (!running || found == models_.end())
        return;
    const QString name = found->name;
    models_.erase(found);
    liveChanged_ = true;
    const QString from = running->callee;
    const int depth = running->depth + 1;
    Block& block = blocks_.back();
    Step& step = append(block, running->number - 1);
    step.kind = StepKind::ModelGone;
    step.part = Part::Modell;
    step.name = "freigegeben";
    step.object = name;
    step.objectClass = QString::fromStdString(watch::modelClass());
    step.place = where;
    step.from = where;
    step.depth = depth;
    step.caller = from;
    step.callee = name;
    if (lookers_ > 0)
        step.before = step.after = moment();
    tell();
}

// A step's controls are those it read or set while it ran; what the layouts set while a window
// is made, outside any lesson function, belongs to no step.
void Recorder::touched(watch::Touch touch, const QObject* control, const QVariant& value,
                       watch::Place where)
{
    if (!control->isWidgetType())
        return;
    Step* step = openStep();
    if (!step || step->isModel())
        return;
    auto* widget = static_cast<QWidget*>(const_cast<QObject*>(control));
    const bool read = touch == watch::Touch::Read;
    step->values.push_back({read ? StepValue::Kind::Read : StepValue::Kind::Set, widget,
                            controlName(widget), value, watch::Answer::Component, where});
    (read ? step->readControls : step->setControls) = true;
    changedStep(blocks_.back(), *step);
    tell();
}

void Recorder::refused(const char* reason, std::string_view text, watch::Place where)
{
    addRefusal(QString::fromUtf8(reason) + QLatin1Char(' ') +
                   quotedOf(QString::fromUtf8(text.data(), qsizetype(text.size()))),
               where);
}

void Recorder::addRefusal(const QString& refusal, watch::Place where)
{
    const Step* running = openStep();
    if (!running)
        return;
    const QString object = running->object;
    const QString objectClass = running->objectClass;
    const QPointer<QWidget> widget = running->window;
    const int depth = running->depth + 1;
    Step& step = append(blocks_.back(), running->number - 1);
    step.kind = StepKind::Refusal;
    step.refusal = refusal;
    step.place = where;
    step.from = where;
    step.depth = depth;
    step.object = object;
    step.objectClass = objectClass;
    step.window = widget;
    step.caller = object;
    step.callee = object;
    if (lookers_ > 0)
        step.before = step.after = moment();
    tell();
}

// The box follows a refusal; where no conversion refused, the step refused a number itself:
// the texts that it read as negative numbers.
void Recorder::told(const QObject*, const QString& text, watch::Place where)
{
    if (blocks_.empty())
        return;
    Block& block = blocks_.back();
    if (block.steps.empty() || block.steps.back().kind != StepKind::Refusal) {
        const Step* running = openStep();
        if (!running)
            return;
        QStringList texts;
        for (const StepValue& value : running->values) {
            if (value.kind == StepValue::Kind::Read && value.value.typeId() == QMetaType::QString &&
                value.value.toString().trimmed().startsWith(QLatin1Char('-')))
                texts << quotedOf(value.value.toString());
        }
        addRefusal(texts.isEmpty() ? QStringLiteral("abgelehnt")
                                   : QStringLiteral("negativ ") + texts.join(QStringLiteral(", ")),
                   where);
        if (block.steps.empty() || block.steps.back().kind != StepKind::Refusal)
            return;
    }
    Step& step = block.steps.back();
    step.values.push_back(
        {StepValue::Kind::Message, {}, {}, text, watch::Answer::Component, where});
    changedStep(block, step);
    tell();
}

void Recorder::restart()
{
    nextNumber_ = 0;
    started_ = false;
    armed_ = false;
    armedByUser_ = false;
    clear();
}

void Recorder::clear()
{
    blocks_.clear();
    changed_.clear();
    open_.clear();
    lastLeft_ = -1;
    emit cleared();
}

} // namespace ereignisweg
