#pragma once

#include <QObject>

class QLineEdit;

namespace toolkit {

// Whether a key with these modifiers types its text into an edit. Ctrl, Alt and Meta make a key a
// command on every desktop, whether or not the edit knows the command; AltGr composes text.
bool typesText(Qt::KeyboardModifiers modifiers);

// Lets an edit take from the keyboard only what typesText() allows: a command key keeps its
// command (Ctrl+A, Ctrl+V, Ctrl+Z ...), and where the edit has none it types nothing. Qt itself
// types the letter of Alt+R and Meta+R into the edit. Belongs to the edit it filters.
class EditKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit EditKeyFilter(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace toolkit
