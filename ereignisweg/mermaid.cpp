/*
 * Turns one recorded block into the text of a Mermaid sequence diagram. A step records what was
 * called but not by whom, so a first pass works out a caller for each step from the steps before
 * it. The participants are then declared, and last come the arrows, grouped in coloured rectangles
 * by part.
 */
#include "mermaid.h"

#include <QStringList>

#include <cstring>

namespace ereignisweg {

namespace {

// Compares the first 11 characters, the whole length of the prefix, so names that continue after
// it count too.
bool isSlot(const Step& step)
{
    return step.isModel() && std::strncmp(step.name, "OnAenderung", 11) == 0;
}

bool isOwnStart(const Step& step)
{
    return std::strcmp(step.name, "FormCreate") == 0 || std::strcmp(step.name, "FormDestroy") == 0;
}

QString rgb(const QColor& c)
{
    return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

QString mermaidOf(const Block& block)
{
    const auto& steps = block.steps;
    const QString user = QStringLiteral("User");
    const QString model = QStringLiteral("modell");

    // Who calls each step: the user's event its handler; the handler's window the model; the
    // model a window's slot; a window what it calls in itself or in another window.
    QStringList callers;
    QString lastWindow;  // the window of the last window step
    QString lastHandler; // the window of the last step of the Steuerung
    // For a handler in A, a model call, a slot and a step in B, the callers are User, A, modell
    // and B. B calls itself because the slot's arrow has already led to it.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        QString caller;
        if (step.isModel()) {
            // A model step before any step of the Steuerung has no window to come from, so the
            // model calls itself.
            caller = isSlot(step) || lastHandler.isEmpty() ? model : lastHandler;
        } else if (startsAction(step.name)) {
            caller = user;
        } else if (isOwnStart(step) || lastWindow.isEmpty() || (i > 0 && isSlot(steps[i - 1]))) {
            caller = step.object;
        } else {
            caller = lastWindow;
        }
        callers << caller;
        // Updated after the caller is chosen, so that a step sees only the windows before it.
        // Model steps leave both names alone.
        if (!step.isModel()) {
            lastWindow = step.object;
            if (step.part == Part::Steuerung)
                lastHandler = step.object;
        }
    }

    // A slot's arrow goes to the window whose step follows it.
    auto callee = [&](std::size_t i) {
        const Step& step = steps[i];
        // A slot with no window step after it points back at the model.
        if (isSlot(step))
            return i + 1 < steps.size() && !steps[i + 1].isModel() ? steps[i + 1].object : model;
        return step.objectName();
    };

    QStringList lines{QStringLiteral("sequenceDiagram")};
    QStringList participants;
    // Declares each name once; the order of first use becomes the order of the columns.
    auto takePart = [&](const QString& name, const QString& line) {
        if (!participants.contains(name)) {
            participants << name;
            lines << line;
        }
    };
    // Taken first, so that the user stands at the far left.
    if (callers.contains(user))
        takePart(user, QStringLiteral("    actor User"));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (const QString& name : {callers[qsizetype(i)], callee(i)}) {
            if (name == model) {
                takePart(model, QStringLiteral("    participant modell as modell (TFarbe)"));
                continue;
            }
            // Any step of that window will do, as it is needed only for the class name.
            for (const Step& step : steps) {
                if (step.object == name) {
                    takePart(name, QStringLiteral("    participant %1 as %1 (%2)")
                                       .arg(name, QLatin1String(step.windowClass)));
                    break;
                }
            }
        }
    }

    bool open = false;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Neighbouring steps of one part share a rectangle, so parts A, A, B, A give three.
        if (i == 0 || steps[i - 1].part != step.part) {
            if (open)
                lines << QStringLiteral("    end");
            lines << QStringLiteral("    rect %1").arg(rgb(partColour(step.part)));
            open = true;
        }
        lines << QStringLiteral("        %1->>%2: %3")
                     .arg(callers[qsizetype(i)], callee(i), step.call());
    }
    if (open)
        lines << QStringLiteral("    end");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace ereignisweg
