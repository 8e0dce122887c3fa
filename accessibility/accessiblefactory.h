#pragma once

// The accessible interfaces that screen readers meet in our windows.
namespace accessibility {

// Gives our windows, panels, colour displays, bars, edits and buttons the interfaces of this
// library. Call it once the application exists and before the first control of a window is
// made: Qt keeps the interface it first makes for a widget, and a widget makes one as soon as
// it is given an accessible name.
void installAccessibleInterfaces();

} // namespace accessibility
