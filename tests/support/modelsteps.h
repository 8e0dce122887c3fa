#pragma once

#include "modeltrace.h"

#include <QList>
#include <QString>

#include <cstdint>

// The model's steps as its trace hook tells them: every setRGB with its arguments and every
// notification slot it calls, whichever model of the program makes them. The one place where
// tests count setRGB: nothing on screen shows that one user step made exactly one.
namespace testsupport {

class ModelSteps {
public:
    struct Step {
        QString name;         // "setRGB", "OnAenderung", "OnAenderung1", "OnAenderung2"
        QList<int> arguments; // setRGB's red, green and blue; empty for a slot
    };

    // Records from now on. A hook that was set before (the program's trace, when it is on) still
    // hears every step; turning the trace on or off while this lives takes the hook away.
    ModelSteps() : outer_(innermost), previous_(farbe::traceHook)
    {
        innermost = this;
        farbe::traceHook = &record;
    }
    ModelSteps(const ModelSteps&) = delete;
    ModelSteps& operator=(const ModelSteps&) = delete;
    ~ModelSteps()
    {
        innermost = outer_;
        farbe::traceHook = previous_;
    }

    int count(const QString& name) const
    {
        int n = 0;
        for (const Step& step : steps)
            n += step.name == name ? 1 : 0;
        return n;
    }
    int setRGBCount() const { return count(QStringLiteral("setRGB")); }
    // The arguments of the last setRGB; empty when there was none.
    QList<int> lastSetRGB() const
    {
        for (qsizetype i = steps.size() - 1; i >= 0; --i) {
            if (!steps[i].arguments.isEmpty())
                return steps[i].arguments;
        }
        return {};
    }
    void clear() { steps.clear(); }

    QList<Step> steps;

private:
    static void record(const char* name, const std::int32_t* arguments, int count)
    {
        QList<int> values;
        for (int i = 0; i < count; ++i)
            values << arguments[i];
        for (ModelSteps* s = innermost; s; s = s->outer_)
            s->steps.append({QString::fromLatin1(name), values});
        // The outermost recorder's predecessor is the hook that was there before any of them.
        ModelSteps* outermost = innermost;
        while (outermost && outermost->outer_)
            outermost = outermost->outer_;
        if (outermost && outermost->previous_)
            outermost->previous_(name, arguments, count);
    }

    static inline ModelSteps* innermost = nullptr;
    ModelSteps* outer_;
    farbe::TraceHook previous_;
};

} // namespace testsupport
