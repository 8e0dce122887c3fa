#include "tracing.h"

#include "conversions.h"
#include "modeltrace.h"

#include <QCoreApplication>
#include <QObject>

#include <cstring>

namespace mvctrace {

namespace {
constexpr char categoryName[] = "lorvan.mvc";
} // namespace

// Debug messages are off unless a rule turns them on; the series writes nothing by default.
Q_LOGGING_CATEGORY(lorvanMvc, categoryName, QtInfoMsg)

// The build maps the source folder away (-fmacro-prefix-map); a file outside it, or a build
// that cannot map, keeps its whole path, of which the part from a known top folder on is kept.
Place placeOf(const std::source_location& where)
{
    const char* file = where.file_name();
    if (file[0] == '/') {
        const char* best = nullptr;
        for (const char* p = file; (p = std::strchr(p, '/')); ++p) {
            if (std::strncmp(p + 1, "stage", 5) == 0 || std::strncmp(p + 1, "model/", 6) == 0 ||
                std::strncmp(p + 1, "forms/", 6) == 0 || std::strncmp(p + 1, "toolkit/", 8) == 0)
                best = p + 1;
        }
        if (best)
            file = best;
    }
    // A build that maps its folder to "." (as dpkg's file-path fixing does) writes "./stage0/…".
    while (file[0] == '.' && file[1] == '/')
        file += 2;
    return {file, where.line(), where.function_name()};
}

QString modelName() { return QStringLiteral("modell"); }

QString classOf(const char* function)
{
    // "void TFarbe::setRGB(int, int, int)": the word before the last "::" ahead of the "(".
    const QString name = QString::fromLatin1(function);
    const qsizetype paren = name.indexOf(QLatin1Char('('));
    const qsizetype scope = name.lastIndexOf(QStringLiteral("::"), paren < 0 ? -1 : paren);
    if (scope <= 0)
        return {};
    qsizetype start = scope;
    while (start > 0 && (name[start - 1].isLetterOrNumber() || name[start - 1] == QLatin1Char('_')))
        --start;
    return name.mid(start, scope - start);
}

void traceStep(const QObject* window, const char* step, std::source_location where)
{
    qCDebug(lorvanMvc).noquote().nospace() << window->objectName() << '.' << step;
    if (Listener* listener = detail::listener)
        listener->step(window, step, placeOf(where), __builtin_frame_address(0),
                       __builtin_return_address(0));
}

void traceTouch(Touch touch, const QObject* control, const QString& value,
                const std::source_location& where)
{
    if (Listener* listener = detail::listener)
        listener->touched(touch, control, value, placeOf(where));
}

void traceTold(const QObject* window, const QString& text, const std::source_location& where)
{
    if (Listener* listener = detail::listener)
        listener->told(window, text, placeOf(where));
}

namespace {

// The model knows no window; its steps are those of the window's field "modell".
void traceModelStep(const char* step, const std::int32_t* arguments, int count)
{
    if (!lorvanMvc().isDebugEnabled())
        return;
    QString line = modelName() + QLatin1Char('.') + QLatin1String(step);
    if (count > 0) {
        QStringList values;
        for (int i = 0; i < count; ++i)
            values << QString::number(arguments[i]);
        line += QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    qCDebug(lorvanMvc).noquote() << line;
}

QString packedText(std::int32_t value)
{
    // As the windows' boxes read it: red in the low byte, so "$0080FF" is orange.
    return QLatin1Char('$') + QString::fromStdString(conversions::toHex(value, 6));
}

// Passes the model's own reports on to the listener.
class ModelWatcher final : public farbe::Watcher {
public:
    void step(const char* step, const std::int32_t* arguments, int count,
              const std::source_location& where) override
    {
        if (Listener* listener = detail::listener)
            listener->modelStep(step, arguments, count, placeOf(where));
    }
    void holds(const std::int32_t* components, int count) override
    {
        if (Listener* listener = detail::listener)
            listener->modelHolds(components, count);
    }
    void answered(const char* question, std::int32_t value, farbe::Answer kind) override
    {
        if (Listener* listener = detail::listener)
            listener->modelAnswer(question, kind == farbe::Answer::Packed
                                                ? packedText(value)
                                                : QString::number(value));
    }
    void answered(const char* question, const std::string& text) override
    {
        if (Listener* listener = detail::listener)
            listener->modelAnswer(question, QLatin1Char('"') + QString::fromStdString(text) +
                                                QLatin1Char('"'));
    }
};
ModelWatcher modelWatcher;

void conversionRefused(std::string_view text, const char* reason,
                       const std::source_location& where)
{
    if (Listener* listener = detail::listener)
        listener->refused(QString::fromUtf8(reason), QString::fromUtf8(text), placeOf(where));
}

QLoggingCategory::CategoryFilter qtFilter = nullptr;
bool traceOn = false;

void watchModel() { farbe::traceHook = traceOn ? traceModelStep : nullptr; }

// Qt calls this for each category as it is made and whenever the logging rules change: the
// model is watched exactly while the trace is on.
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

void setListener(Listener* listener)
{
    detail::listener = listener;
    farbe::watcher = listener ? &modelWatcher : nullptr;
    conversions::refusalHook = listener ? conversionRefused : nullptr;
}

} // namespace mvctrace
