// ostrelm: the twin paradox told as ages. Year by year of home time the chart
// shows the age of the one at home as a white bar at the home position and
// the voyager's age as a bar at his distance, with grey points that keep the
// track of his age over the distance. "+" and "-" change the velocity of the
// next voyage, SPACE ends.
#pragma once

#include "screen/screen.h"

namespace twin_paradox {

struct Voyage {
  float T = 50;       // home years of each leg
  float v = 0.6f;     // velocity as a fraction of the speed of light
  float gamma = 1;    // time-dilation factor
  float tau = 0;      // the voyager's age at the turn
  float x = 0;        // his distance from home in light-years
  float t = 0;        // home time, the home twin's age
};

// The velocity of the next voyage after `key`: "+" and "-" step it by 0.1
// within 0.1 to 0.9; any other key keeps it.
float NextVelocity(float v, const screen::KeyCode& key);

// The main routine of ostrelm.
void TwinVoyageMain();

}  // namespace twin_paradox
