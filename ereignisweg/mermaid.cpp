/*
 * Turns a block's steps into the text of a Mermaid sequence diagram in two passes over them. The
 * first declares the participants, which fixes their order before an arrow names them. The second
 * writes arrows, notes and coloured rectangles, and holds answers back on a stack until the steps
 * nested below them are written. Both passes spell a participant through id(), so that arrows and
 * declarations meet.
 */
#include "mermaid.h"

#include <QStringList>

#include <vector>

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
    // A participant's id in the diagram's text: "modell von farbForm" has blanks.
    auto id = [](QString name) { return name.replace(QLatin1Char(' '), QLatin1Char('_')); };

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
        // The class comes from a step that runs in the object, so a name that is only a caller is
        // declared without one.
        for (const Step& step : steps) {
            if (step.callee == name && !step.objectClass.isEmpty()) {
                lines << QStringLiteral("    participant %1 as %2 (%3)")
                             .arg(id(name), name, step.objectClass);
                return;
            }
        }
        lines << QStringLiteral("    participant %1 as %2").arg(id(name), name);
    };
    for (const Step& step : steps) {
        takePart(step.caller);
        takePart(step.callee);
    }

    // The answers of the model's operations come back as dashed arrows once the operation and
    // what it called are done.
    struct Return {
        int depth;
        QString line;
    };
    // Depths never fall from bottom to top, as flush() runs before a step pushes its answers;
    // looking at the back is enough.
    std::vector<Return> returns;
    auto flush = [&](int depth) {
        while (!returns.empty() && returns.back().depth >= depth) {
            lines << returns.back().line;
            returns.pop_back();
        }
    };
    bool open = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // With answers waiting at depths 1 and 2, a step at depth 1 writes the inner one, then the
        // outer; a step at depth 3 writes neither. This comes before the rectangle changes, so the
        // answers land in the one still open.
        flush(step.depth);
        if (i == 0 || steps[i - 1].part != step.part) {
            if (open)
                lines << QStringLiteral("    end");
            lines << QStringLiteral("    rect %1").arg(rgb(partColour(step.part)));
            open = true;
        }
        lines << QStringLiteral("        %1->>%2: %3")
                     .arg(id(step.caller), id(step.callee), safe(step.call()));
        QStringList noted;
        for (const StepValue& value : step.values) {
            if (value.kind == StepValue::Kind::Input)
                continue;
            // An object that calls itself gets its answer in the note instead of a dashed arrow.
            if (value.kind == StepValue::Kind::Answer && step.caller != step.callee)
                returns.push_back({step.depth, QStringLiteral("        %1-->>%2: %3")
                                                   .arg(id(step.callee), id(step.caller),
                                                        safe(step.call() + QLatin1Char(' ') +
                                                             Step::valueText(value)))});
            else
                noted << Step::valueText(value);
        }
        if (!noted.isEmpty())
            lines << QStringLiteral("        Note right of %1: %2")
                         .arg(id(step.callee), safe(noted.join(QStringLiteral(", "))));
    }
    // The answers still waiting must come before the last rectangle's end.
    flush(0);
    if (open)
        lines << QStringLiteral("    end");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace ereignisweg
