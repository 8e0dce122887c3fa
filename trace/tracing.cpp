#include "tracing.h"

#include "modeltrace.h"

#include <QCoreApplication>
#include <QObject>

namespace mvctrace {

namespace {
constexpr char categoryName[] = "lorvan.mvc";
StepListener stepListener = nullptr;
} // namespace

// Debug messages are off unless a rule turns them on; the series writes nothing by default.
Q_LOGGING_CATEGORY(lorvanMvc, categoryName, QtInfoMsg)

void traceStep(const QObject* window, const char* step)
{
    qCDebug(lorvanMvc).noquote().nospace() << window->objectName() << '.' << step;
    if (stepListener)
        stepListener(window, step, nullptr, 0);
}

namespace {

// The model knows no window; its steps are those of the window's field "modell".
void traceModelStep(const char* step, const std::int32_t* arguments, int count)
{
    if (stepListener)
        stepListener(nullptr, step, arguments, count);
    if (!lorvanMvc().isDebugEnabled())
        return;
    QString line = QStringLiteral("modell.") + QLatin1String(step);
    if (count > 0) {
        QStringList values;
        for (int i = 0; i < count; ++i)
            values << QString::number(arguments[i]);
        line += QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    qCDebug(lorvanMvc).noquote() << line;
}

QLoggingCategory::CategoryFilter qtFilter = nullptr;
bool traceOn = false;

void watchModel() { farbe::traceHook = traceOn || stepListener ? traceModelStep : nullptr; }

// Qt calls this for each category as it is made and whenever the logging rules change: the
// model is watched exactly while the trace is on or a listener is set.
void followRules(QLoggingCategory* category)
{
    if (qtFilter)
        qtFilter(category);
    if (qstrcmp(category->categoryName(), categoryName) == 0) {
        traceOn = category->isDebugEnabled();
        watchModel();
    }
}

void installModelTrace()
{
    qtFilter = QLoggingCategory::installFilter(followRules);
    lorvanMvc(); // made now, so that the rules given at start reach the model at once
}
Q_COREAPP_STARTUP_FUNCTION(installModelTrace)

} // namespace

void setStepListener(StepListener listener)
{
    stepListener = listener;
    watchModel();
}

} // namespace mvctrace
