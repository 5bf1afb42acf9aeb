// osrinda: celestial geometry for an observer at a chosen latitude. A menu of
// three drawings and the tilt of the equator to the ecliptic.
#pragma once

namespace celestial {

// The main routine: the menu page, its blinking key prompt, the three views,
// the tilt prompt and the quit confirmation. It ends only through
// EndProgram (or the window's close button).
void SkyDemoMenu();

}  // namespace celestial
