#pragma once

// What only the announcer's tests use.
namespace accessibility {

// Offscreen, Qt reports no assistive technology ever; tests call this to have the announcements
// made there as under a screen reader.
void setAnnouncingAlways(bool on);

} // namespace accessibility
