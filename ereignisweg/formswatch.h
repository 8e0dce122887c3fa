#pragma once

#include <QObject>

class QEvent;

namespace ereignisweg {

class EreigniswegWindow;

// Tells the window when a window of the program is shown (the adder, opened later), so that it
// moves out of its way.
class FormsWatch : public QObject {
public:
    explicit FormsWatch(EreigniswegWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EreigniswegWindow* window_;
};

} // namespace ereignisweg
