#include "editkeys.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace toolkit {

bool typesText(Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers command =
        modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
#if defined(Q_OS_WIN)
    // Windows reports AltGr as Ctrl+Alt; X11 and Wayland report it as the group switch.
    if (command == (Qt::ControlModifier | Qt::AltModifier))
        return true;
#endif
    return command == Qt::NoModifier;
}

EditKeyFilter::EditKeyFilter(QLineEdit* edit) : QObject(edit) { edit->installEventFilter(this); }

bool EditKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text().isEmpty() || typesText(key->modifiers()))
        return false;
    // The edit finds its commands by key and modifiers; without the text it has nothing to type.
    QKeyEvent command(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                      key->nativeVirtualKey(), key->nativeModifiers(), QString(),
                      key->isAutoRepeat(), key->count(), key->device());
    watched->event(&command);
    // Unused, the key goes on to the edit's parents as any key the edit ignores.
    key->setAccepted(command.isAccepted());
    return true;
}

} // namespace toolkit
