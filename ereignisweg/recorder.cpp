#include "recorder.h"

#include <QApplication>
#include <QStringList>

#include <cstring>

namespace ereignisweg {

QString Step::objectName() const { return isModel() ? QStringLiteral("modell") : object; }

QString Step::call() const
{
    QString text = QLatin1String(name);
    if (argumentCount > 0) {
        QStringList values;
        for (int i = 0; i < argumentCount; ++i)
            values << QString::number(arguments[std::size_t(i)]);
        text += QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return text;
}

QString Step::spoken() const
{
    return QStringLiteral("%1, %2, %3.%4").arg(number).arg(partName(part), objectName(), call());
}

bool startsAction(const char* name)
{
    for (const char* programMade : {"FormCreate", "FormDestroy", "setModell", "Anzeigen"}) {
        if (std::strcmp(name, programMade) == 0)
            return false;
    }
    return true;
}

Recorder& Recorder::instance()
{
    static Recorder recorder;
    return recorder;
}

void Recorder::record(const QObject* window, const char* name, const std::int32_t* arguments,
                      int count)
{
    const bool model = !window;
    const bool action = !model && startsAction(name);
    if (action || blocks_.empty()) {
        blocks_.push_back(Block{nextNumber_++, {}});
        if (blocks_.size() > std::size_t(keptBlocks))
            blocks_.pop_front();
    }
    std::vector<Step>& steps = blocks_.back().steps;
    Step& step = steps.emplace_back();
    step.number = int(steps.size());
    step.name = name;
    if (model) {
        step.part = Part::Modell;
        step.argumentCount = count < 3 ? count : 3;
        for (int i = 0; i < step.argumentCount; ++i)
            step.arguments[std::size_t(i)] = arguments[i];
    } else {
        step.part = std::strcmp(name, "Anzeigen") == 0 ? Part::Ansicht : Part::Steuerung;
        step.object = window->objectName();
        step.windowClass = window->metaObject()->className();
        if (window->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(const_cast<QObject*>(window));
            step.window = widget;
            // Which of its controls the user's event came through, e.g. the bar that moved.
            if (action) {
                QWidget* focus = QApplication::focusWidget();
                if (focus && widget->isAncestorOf(focus))
                    step.focus = focus;
            }
        }
    }
    if (changed)
        changed();
}

void Recorder::restart()
{
    nextNumber_ = 0;
    clear();
}

void Recorder::clear()
{
    blocks_.clear();
    if (changed)
        changed();
}

} // namespace ereignisweg
