#pragma once

// The accessible interfaces that screen readers meet in our windows.
namespace accessibility {

// Gives our windows, panels, colour displays, bars, edits and buttons the interfaces of this
// library. Call it once the application exists and before the first control of a window is
// made: Qt keeps the interface it first makes for a widget, and a widget makes one as soon as
// it is given an accessible name.
void installAccessibleInterfaces();

// Makes the widgets of a window class of another library (named as its meta-object names it,
// with its namespace) windows to a screen reader, where Qt sees an empty filler. It may come
// before the application exists; the window still needs installAccessibleInterfaces() first.
void addWindowClass(const char* className);

} // namespace accessibility
