#pragma once

#include <QColor>
#include <QString>

class QWidget;

// What screen readers are told of changes away from the keyboard focus. Nothing is told while no
// assistive technology listens.
namespace accessibility {

// Says the sentence once, shortly after the action that calls it, in place of the colour news of
// that action; followed, where focusSentence is given, by it with %1 replaced by the spoken name
// of the control that then has the keyboard focus.
void announce(QWidget* window, const QString& sentence, const QString& focusSentence = {});
// Says the sentence at once, for news that comes at its own pace (a row of a replay, a second
// after the one before), which waiting for the action to end would hold back until the next.
void announceNow(QWidget* window, const QString& sentence);

// The words for a colour, in the program's language.
using ColourWords = QString (*)(const QColor& colour);

// Lets screen readers hear the new colour of a display (a colour shape, or a panel whose shapes
// mix into one colour; its shapes exist by now) once, shortly after an action changed it, unless
// the focus is on a bar of the display's own window, whose new value is heard already. One
// action that changes several displays is told once, by the one in the focused window, as its
// accessible name, ": " and the words for its colour. A display in a window in the background
// is told once, when that window is active again, unless its colour is back to what it was or
// is the colour that was told meanwhile.
void tellColourChanges(QWidget* display, ColourWords words);

} // namespace accessibility
