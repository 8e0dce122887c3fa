#pragma once

#include <QLabel>

namespace toolkit {

// A label as the layouts describe it: fixed or sized to its text, a background colour of its
// own, and "&" shown as an underlined accelerator letter. The accelerator focuses the label's
// buddy; without one it does nothing, yet the letter is still underlined.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent);

    void setBackground(const QColor& colour);
    void setTextColour(const QColor& colour);
    // Sized to its text from now on, also after every setCaption.
    void setAutoSize(bool autoSize);
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool autoSize_ = false;
};

} // namespace toolkit
