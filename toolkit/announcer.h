#pragma once

#include "shapes.h"

#include <QString>
#include <QWidget>

namespace toolkit {

// A sentence for screen readers about a change away from the focus. Screen readers speak a
// briefly shown object of the role Notification at once, wherever the focus is; it paints
// nothing and takes no input.
class Announcement : public QWidget {
    Q_OBJECT
public:
    explicit Announcement(QWidget* window);
};

// Says the sentence once, shortly after the action that calls it, in place of the colour news of
// that action; followed, where focusSentence is given, by it with %1 replaced by the spoken name
// of the control that then has the keyboard focus. Nothing happens while no assistive technology
// listens.
void announce(QWidget* window, const QString& sentence, const QString& focusSentence = {});

// Lets screen readers hear the new colour of a display (a colour shape, or a panel whose shapes
// mix into one colour) once, shortly after an action changed it, unless the focus is on a bar of
// the display's own window, whose new value is heard already. One action that changes several
// displays is told once, by the one in the focused window where there is one, as its accessible
// name, ": " and what describe makes of its colour.
void tellColourChanges(QWidget* display, ColourShape::Describer describe);

// Offscreen, Qt reports no assistive technology ever; only tests call this, to have the
// announcements made there as under a screen reader.
void setAnnouncingAlways(bool on);

// Called by a colour shape whose fill changed.
void colourChanged(QWidget* shape);

} // namespace toolkit
