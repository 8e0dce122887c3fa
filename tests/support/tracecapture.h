#pragma once

#include <QLoggingCategory>
#include <QStringList>

namespace testsupport {

// The lines of the lorvan.mvc trace, captured while a TraceCapture lives, with the trace turned
// on or left off; every other message goes on as before.
class TraceCapture {
public:
    explicit TraceCapture(bool traceOn)
    {
        lines().clear();
        if (traceOn)
            QLoggingCategory::setFilterRules(QStringLiteral("lorvan.mvc.debug=true"));
        passOn() = qInstallMessageHandler(capture);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    ~TraceCapture()
    {
        qInstallMessageHandler(passOn());
        QLoggingCategory::setFilterRules(QString());
    }

    static QStringList& lines()
    {
        static QStringList captured;
        return captured;
    }

private:
    static QtMessageHandler& passOn()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (qstrcmp(context.category, "lorvan.mvc") == 0)
            lines() << message;
        else
            passOn()(type, context, message);
    }
};

} // namespace testsupport
