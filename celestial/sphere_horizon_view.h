// An oblique 3D picture of the horizon and the sky above it for an entered
// latitude, built in phases: the horizon (and, on request, the sky dome),
// the north-south line, the zenith, the east-west line, the celestial
// equator, the polar axis and the sun's two extreme day paths.
#pragma once

#include "celestial/sky.h"

namespace celestial {

// Each phase ends in a three-second pause that a key shortens; SPACE at any
// key check asks whether to stop, and "Y" there goes straight to the end
// (two keys back to the menu). Reads the tilt, never changes it.
void SphereHorizonView(const SkySettings& settings);

}  // namespace celestial
