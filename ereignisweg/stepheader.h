#pragma once

#include <QFont>
#include <QHeaderView>
#include <QSize>

namespace ereignisweg {

// Column headings whose size is worked out once per font: the list asks for it at every new row,
// and the style lays the headings' texts out again each time.
class StepHeader : public QHeaderView {
public:
    StepHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

    QSize sizeHint() const override
    {
        if (!cached_.isValid() || cachedFont_ != font()) {
            cached_ = QHeaderView::sizeHint();
            cachedFont_ = font();
        }
        return cached_;
    }

private:
    mutable QSize cached_;
    mutable QFont cachedFont_;
};

} // namespace ereignisweg
