#include "recorder.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>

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

} // namespace

QString Step::call() const
{
    if (kind == StepKind::Refusal)
        return QStringLiteral("Ablehnung: ") + refusal;
    QString text = QLatin1String(name);
    if (argumentCount > 0) {
        QStringList values;
        for (int i = 0; i < argumentCount; ++i)
            values << QString::number(arguments[std::size_t(i)]);
        text += QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return text;
}

QString Step::placeText() const
{
    return place.line == 0 ? QString()
                           : QLatin1String(place.file) + QLatin1Char(':') +
                                 QString::number(place.line);
}

QString Step::spoken() const
{
    return QStringLiteral("%1, %2, %3.%4").arg(number).arg(partName(part), objectName(), call());
}

QString Step::spokenWhole() const
{
    QString text = spoken();
    if (!values.isEmpty())
        text += QStringLiteral(": ") + valuesText();
    if (place.line != 0)
        text += QStringLiteral(", ") + placeText();
    return text;
}

QList<QWidget*> Step::controls() const
{
    QList<QWidget*> found;
    for (const Touch& t : touches) {
        if (t.control && !found.contains(t.control.data()))
            found << t.control.data();
    }
    return found;
}

Recorder& Recorder::instance()
{
    static Recorder* recorder = new Recorder; // lives as long as the trace points may call it
    return *recorder;
}

void Recorder::install()
{
    mvctrace::setListener(this);
    qApp->installEventFilter(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &Recorder::eventLoopAwake);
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
        userInput(propagated ? inputTarget_.data() : watched);
    }
    return false;
}

void Recorder::userInput(QObject* target)
{
    armed_ = true;
    armedByUser_ = true;
    started_ = true;
    inputTarget_ = target && target->isWidgetType() ? static_cast<QWidget*>(target) : nullptr;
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

// A step starts an action when the user's input came, or the event loop woke, since the step
// before. Until then every step belongs to the program's start; after it, to the running
// action. A step of the program's own outside any event, as a test calls it, belongs to the
// running one only when it is reached from that one's first step: deeper in the stack, or at the
// same depth from another statement (a function the compiler put inline into its caller).
Block& Recorder::blockForStep(const void* frame, const void* caller)
{
    bool starts = blocks_.empty() || (started_ && armed_);
    if (!starts && started_ && !blocks_.back().fromUser && frame && actionFrame_) {
        const bool deeper = std::less<>()(frame, actionFrame_);
        const bool inlined = frame == actionFrame_ && caller != actionCaller_;
        starts = !deeper && !inlined;
    }
    if (starts) {
        blocks_.push_back(Block{nextNumber_++, armed_ && armedByUser_, {}});
        if (blocks_.size() > std::size_t(keptBlocks))
            blocks_.pop_front();
        actionFrame_ = frame;
        actionCaller_ = caller;
    } else if (!actionFrame_) {
        actionFrame_ = frame;
        actionCaller_ = caller;
    }
    armed_ = false;
    armedByUser_ = false;
    return blocks_.back();
}

Step& Recorder::append(Block& block)
{
    Step& step = block.steps.emplace_back();
    step.number = int(block.steps.size());
    return step;
}

Step* Recorder::lastWindowStep(const QWidget* window)
{
    if (blocks_.empty())
        return nullptr;
    auto& steps = blocks_.back().steps;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->kind == StepKind::Window && (!window || it->window == window))
            return &*it;
    }
    return nullptr;
}

void Recorder::changedStep(const Block& block, const Step& step)
{
    const std::pair<int, int> at{block.number, step.number - 1};
    if (changed_.empty() || changed_.back() != at)
        changed_.push_back(at);
}

void Recorder::tell()
{
    if (!telling_) {
        const QScopedValueRollback guard(telling_, true);
        emit stepsRecorded();
    }
}

void Recorder::step(const QObject* window, const char* name, mvctrace::Place where,
                    const void* frame, const void* caller)
{
    Block& block = blockForStep(frame, caller);
    const Step* previous = block.steps.empty() ? nullptr : &block.steps.back();
    const Step* lastWindow = nullptr;
    for (auto it = block.steps.rbegin(); it != block.steps.rend() && !lastWindow; ++it) {
        if (it->kind == StepKind::Window)
            lastWindow = &*it;
    }
    const QString object = window->objectName();
    QString from;
    if (block.steps.empty())
        from = block.fromUser ? QStringLiteral("User") : object;
    else if (previous->kind == StepKind::Notification || !lastWindow)
        from = object;
    else if (!block.fromUser && lastWindow->object != object)
        from = object; // a window's own start
    else
        from = lastWindow->object;
    // A notification goes to the window whose step follows it.
    if (previous && previous->kind == StepKind::Notification && previous->callee.isEmpty()) {
        Step& notified = block.steps.back();
        notified.callee = object;
        notified.objectClass = QLatin1String(window->metaObject()->className());
        changedStep(block, notified);
    }

    Step& step = append(block);
    step.name = name;
    step.place = where;
    step.object = object;
    step.objectClass = QLatin1String(window->metaObject()->className());
    step.caller = from;
    step.callee = object;
    if (window->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(const_cast<QObject*>(window));
        step.window = widget;
        // The control that the user's event reached, e.g. the bar that moved or the button.
        if (step.number == 1 && block.fromUser && inputTarget_ && inputTarget_ != widget &&
            widget->isAncestorOf(inputTarget_))
            step.touches.push_back({inputTarget_, mvctrace::Touch::Read});
    }
    tell();
}

void Recorder::modelStep(const char* name, const std::int32_t* arguments, int count,
                         mvctrace::Place where)
{
    Block& block = blockForStep(nullptr, nullptr);
    const Step* window = lastWindowStep();
    const QString from = window ? window->object : mvctrace::modelName();
    Step& step = append(block);
    step.kind = count > 0 ? StepKind::ModelChange : StepKind::Notification;
    step.part = Part::Modell;
    step.name = name;
    step.place = where;
    step.object = mvctrace::modelName();
    step.objectClass = mvctrace::classOf(where.function);
    step.argumentCount = count < 3 ? count : 3;
    for (int i = 0; i < step.argumentCount; ++i)
        step.arguments[std::size_t(i)] = arguments[i];
    if (step.kind == StepKind::ModelChange) {
        step.caller = from;
        step.callee = step.object;
    } else {
        step.caller = step.object; // the callee is the window whose step follows
    }
    tell();
}

void Recorder::modelHolds(const std::int32_t* components, int count)
{
    if (blocks_.empty())
        return;
    auto& steps = blocks_.back().steps;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (it->kind == StepKind::ModelChange) {
            QStringList held;
            for (int i = 0; i < count; ++i)
                held << QString::number(components[i]);
            it->values << QStringLiteral("hält ") + held.join(QStringLiteral(", "));
            changedStep(blocks_.back(), *it);
            tell();
            return;
        }
    }
}

void Recorder::modelAnswer(const char* question, const QString& answer)
{
    Step* step = lastWindowStep();
    if (!step)
        return;
    step->values << QLatin1String(question) + QStringLiteral("() → ") + answer;
    changedStep(blocks_.back(), *step);
    tell();
}

void Recorder::touchControl(Step& step, QWidget* control, mvctrace::Touch touch)
{
    for (const Touch& t : step.touches) {
        if (t.control == control)
            return;
    }
    step.touches.push_back({control, touch});
}

// A step's controls are those of its window; what the layouts set while a window is made,
// before any step of it, belongs to no step.
void Recorder::touched(mvctrace::Touch touch, const QObject* control, const QString& value,
                       mvctrace::Place)
{
    if (!control->isWidgetType())
        return;
    auto* widget = static_cast<QWidget*>(const_cast<QObject*>(control));
    Step* step = lastWindowStep(widget->window());
    if (!step)
        return;
    const bool read = touch == mvctrace::Touch::Read;
    step->values << controlName(widget) + (read ? QStringLiteral(" → ") : QStringLiteral(" ← ")) +
                        value;
    touchControl(*step, widget, touch);
    (read ? step->readControls : step->setControls) = true;
    // A step that puts on screen and reads nothing of the user's is the view.
    const Part part = step->setControls && !step->readControls ? Part::Ansicht : Part::Steuerung;
    step->part = part;
    changedStep(blocks_.back(), *step);
    tell();
}

void Recorder::refused(const QString& reason, const QString& text, mvctrace::Place where)
{
    addRefusal(reason + QLatin1Char(' ') + quotedOf(text), where);
}

void Recorder::addRefusal(const QString& refusal, mvctrace::Place where)
{
    Step* window = lastWindowStep();
    if (!window)
        return;
    const QString object = window->object;
    const QString objectClass = window->objectClass;
    const QPointer<QWidget> widget = window->window;
    Step& step = append(blocks_.back());
    step.kind = StepKind::Refusal;
    step.refusal = refusal;
    step.place = where;
    step.object = object;
    step.objectClass = objectClass;
    step.window = widget;
    step.caller = object;
    step.callee = object;
    tell();
}

// The box follows a refusal; where no conversion refused, the step refused a number itself:
// the texts that it read as negative numbers.
void Recorder::told(const QObject*, const QString& text, mvctrace::Place where)
{
    if (blocks_.empty())
        return;
    Block& block = blocks_.back();
    if (block.steps.empty() || block.steps.back().kind != StepKind::Refusal) {
        const Step* window = lastWindowStep();
        if (!window)
            return;
        static const QRegularExpression negative(QStringLiteral("→ \"( *-[^\"]*)\"$"));
        QStringList texts;
        for (const QString& value : window->values) {
            const QRegularExpressionMatch match = negative.match(value);
            if (match.hasMatch())
                texts << quotedOf(match.captured(1));
        }
        addRefusal(texts.isEmpty() ? QStringLiteral("abgelehnt")
                                   : QStringLiteral("negativ ") + texts.join(QStringLiteral(", ")),
                   where);
        if (block.steps.empty() || block.steps.back().kind != StepKind::Refusal)
            return;
    }
    Step& step = block.steps.back();
    step.values << QStringLiteral("Meldung ") + quotedOf(text);
    changedStep(block, step);
    tell();
}

void Recorder::restart()
{
    nextNumber_ = 0;
    started_ = false;
    armed_ = false;
    armedByUser_ = false;
    actionFrame_ = nullptr;
    clear();
}

void Recorder::clear()
{
    blocks_.clear();
    changed_.clear();
    emit cleared();
}

} // namespace ereignisweg
