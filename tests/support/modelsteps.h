#pragma once

#include "recorder.h"

#include <QList>
#include <QObject>
#include <QString>

// The model's steps as the Ereignisweg's recording has them: every setRGB with its arguments and
// every notification slot it calls, whichever model of the program makes them. The one place
// where tests count setRGB: nothing on screen shows that one user step made exactly one.
namespace testsupport {

class ModelSteps {
public:
    struct Step {
        QString name;         // "setRGB", "OnAenderung", "OnAenderung1", "OnAenderung2"
        QList<int> arguments; // setRGB's red, green and blue; empty for a slot
    };

    // Records from now on.
    ModelSteps()
    {
        auto& recorder = ereignisweg::Recorder::instance();
        recorder.install();
        connection_ = QObject::connect(&recorder, &ereignisweg::Recorder::stepAdded,
                                       [this](const ereignisweg::Step& step) { record(step); });
    }
    ModelSteps(const ModelSteps&) = delete;
    ModelSteps& operator=(const ModelSteps&) = delete;
    ~ModelSteps() { QObject::disconnect(connection_); }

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
    void record(const ereignisweg::Step& step)
    {
        if (step.kind == ereignisweg::StepKind::Notification) {
            steps.append({QString::fromUtf8(step.name), {}});
        } else if (step.kind == ereignisweg::StepKind::ModelCall && step.argumentCount > 0) {
            QList<int> values;
            for (int i = 0; i < step.argumentCount; ++i)
                values << step.arguments[std::size_t(i)];
            steps.append({QString::fromUtf8(step.name), values});
        }
    }

    QMetaObject::Connection connection_;
};

} // namespace testsupport
