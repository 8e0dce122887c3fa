#include "mermaid.h"

#include <QStringList>

namespace ereignisweg {

namespace {

QString rgb(const QColor& c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Mermaid ends a statement at ";" and reads "#…;" as a character code.
QString safe(QString text) { return text.replace(QLatin1Char(';'), QLatin1Char(',')); }

} // namespace

QString mermaidOf(const Block& block)
{
    const auto& steps = block.steps;
    const QString user = QStringLiteral("User");
    const QString model = mvctrace::modelName();

    QStringList lines{QStringLiteral("sequenceDiagram")};
    QStringList participants;
    auto takePart = [&](const QString& name) {
        if (name.isEmpty() || participants.contains(name))
            return;
        participants << name;
        if (name == user) {
            lines << QStringLiteral("    actor User");
            return;
        }
        for (const Step& step : steps) {
            if (step.callee == name && !step.objectClass.isEmpty()) {
                lines << QStringLiteral("    participant %1 as %1 (%2)").arg(name, step.objectClass);
                return;
            }
        }
        lines << QStringLiteral("    participant %1").arg(name);
    };
    for (const Step& step : steps) {
        takePart(step.caller);
        takePart(step.callee);
        // A step that asked the model makes it a participant.
        for (const QString& value : step.values) {
            if (value.contains(QStringLiteral("() → ")))
                takePart(model);
        }
    }

    bool open = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if (i == 0 || steps[i - 1].part != step.part) {
            if (open)
                lines << QStringLiteral("    end");
            lines << QStringLiteral("    rect %1").arg(rgb(partColour(step.part)));
            open = true;
        }
        const QString callee = step.callee.isEmpty() ? model : step.callee;
        lines << QStringLiteral("        %1->>%2: %3").arg(step.caller, callee, safe(step.call()));
        // The model's answers come back as dashed arrows; what the step read from or put on its
        // controls, and what the model holds, as a note beside it.
        QStringList noted;
        for (const QString& value : step.values) {
            const qsizetype answer = value.indexOf(QStringLiteral("() → "));
            if (answer > 0 && !step.isModel())
                lines << QStringLiteral("        %1-->>%2: %3").arg(model, step.object, safe(value));
            else
                noted << value;
        }
        if (!noted.isEmpty())
            lines << QStringLiteral("        Note right of %1: %2")
                         .arg(callee, safe(noted.join(QStringLiteral(", "))));
    }
    if (open)
        lines << QStringLiteral("    end");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace ereignisweg
