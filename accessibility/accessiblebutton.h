#pragma once

#include <QAccessibleWidget>

class QPushButton;

namespace accessibility {

// A push button of our windows as Qt's own interface shows it, except that a press asked for
// while a modal box blocks the button's window does nothing, as a click there does nothing. Qt
// carries the press out (Qt 6.4.2 and 6.8.2 alike, so whatever the version until one refuses
// it), and "übernehmen" under a "Falsche Eingabe!!!" box opens a second box.
class AccessibleButton : public QAccessibleWidget {
public:
    explicit AccessibleButton(QPushButton* button);

    QString text(QAccessible::Text type) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QPushButton* button() const;
};

} // namespace accessibility
