#pragma once

#include "ereignisweg.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QShortcut;

namespace ereignisweg {

// The part of a program that makes the window: F12 in every window of the program opens and
// closes it; "--ereignisweg" on the command line (the desktop action) opens it at start. While it
// is open it arranges the program's windows beside it; closed, they go back to their places.
class Companion : public QObject {
    Q_OBJECT
public:
    explicit Companion(QWidget* mainForm);
    ~Companion() override;

    void toggle();
    EreigniswegWindow* window() const { return window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(bool activate);

    QPointer<QWidget> mainForm_;
    QPointer<QShortcut> f12_; // the main window's, so that it works in every window
    std::unique_ptr<EreigniswegWindow> window_;
};

// Turns recording on and gives every program its companion. Programs call nothing: linking this
// library does it at the application's start.
void install();

} // namespace ereignisweg
