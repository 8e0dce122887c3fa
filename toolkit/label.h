#pragma once

#include <QLabel>

#include <source_location>

namespace toolkit {

// A label as the layouts describe it: fixed or sized to its text, a background colour of its
// own, and "&" shown as an underlined accelerator letter. The accelerator focuses the label's
// buddy; without one it does nothing, yet the letter is still underlined. Screen readers hear the
// caption without the "&".
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString& caption, QWidget* parent);

    void setBackground(const QColor& colour);
    void setTextColour(const QColor& colour);
    // Sized to its text from now on, also after every setCaption.
    void setAutoSize(bool autoSize);
    // A step's setCaption is reported to the trace with the statement that made it.
    void setCaption(const QString& caption,
                    std::source_location where = std::source_location::current());
    // For a label that shows a value (a number, a colour code): screen readers hear the name
    // with the caption after it ("Rotanteil 253"), and the caption as its description; both
    // follow every setCaption.
    void setValueName(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateAccessibleText();

    bool autoSize_ = false;
    QString valueName_;
};

} // namespace toolkit
