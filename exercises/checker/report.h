#pragma once

#include <QLoggingCategory>
#include <QStringList>

// Where a check went wrong when the student's code crashes or stops making progress: on a fatal
// signal or a stall the check program writes the last steps of the road and the raw frames to
// its standard error, which scripts/check.sh keeps as run*.log and turns into a message.
namespace check {

// The lines of the lorvan.mvc trace while it lives; the last of them go into a crash's or a
// stall's report ("lorvan-check: road farbForm.okBtnClick").
class RoadCapture {
public:
    RoadCapture();
    RoadCapture(const RoadCapture&) = delete;
    RoadCapture& operator=(const RoadCapture&) = delete;
    ~RoadCapture();

    static QStringList& lines();

private:
    static void capture(QtMsgType type, const QMessageLogContext& context, const QString& message);
};

// Installs the fatal-signal handlers and starts the watchdog that interrupts the check when it
// has made no progress for the given seconds, or has run for 30 s.
void watchOver(int stallSeconds);
// A new trace line or a finished step of a check: the watchdog starts counting again.
void progressed();

} // namespace check
