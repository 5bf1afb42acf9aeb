// A worm's body, its movement and its drawing.
//
// All intermediate values are singles and every coordinate is rounded ties
// to even, so that a seeded world walks the same path every time.
#include <cmath>

#include "two-worms/world.h"

namespace two_worms {
namespace {

// The head's field: the whole circle on the screen and below the status row.
constexpr int kStatusRowPixels = 16;

// A turn by at most Wiggle, uniformly spread.
void Turn(Zare& zare) {
  zare.Heading = zare.Heading - zare.Wiggle + 2.0f * screen::NextRandom() * zare.Wiggle;
}

// One step of Stretch along the heading, from a segment centre.
int16_t StepFrom(int16_t from, float along) { return screen::ToInteger16(Single(from) + along); }

}  // namespace

void BodySetUp(World& world) {
  // Nothing is drawn: each worm comes onto the screen one segment per frame,
  // and goes on with the heading its body ends in.
  for (Zare& zare : world.zare) {
    for (int i = 1; i <= zare.Length; ++i) {
      Turn(zare);
      zare.X[i] = StepFrom(zare.X[i - 1], Single(zare.Stretch) * std::cos(zare.Heading));
      zare.Y[i] = StepFrom(zare.Y[i - 1], Single(zare.Stretch) * std::sin(zare.Heading));
    }
  }
}

void AdvanceBody(Zare& zare) {
  for (int i = 0; i <= zare.Length - 1; ++i) {
    zare.X[i] = zare.X[i + 1];
    zare.Y[i] = zare.Y[i + 1];
  }
}

void RandomWalk(Zare& zare) {
  Turn(zare);
  zare.NewX = StepFrom(zare.HeadX(), Single(zare.Stretch) * std::cos(zare.Heading));
  zare.NewY = StepFrom(zare.HeadY(), Single(zare.Stretch) * std::sin(zare.Heading));
}

void ShyAway(World& world, Worm w) {
  Zare& zare = world.zare[w];
  const Zare& other = world.zare[PartnerOf(w)];
  const float dx = static_cast<float>(other.HeadX() - zare.NewX);
  const float dy = static_cast<float>(other.HeadY() - zare.NewY);
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float stretch = zare.Stretch;
  const float food_radius = world.food.Radius;

  if (distance < world.state.NearDistance && distance > food_radius) {
    if (world.state.SoundOn == 1) screen::PlayMusic(kZareFixed[w].scream);
    zare.BodyColour = kZareFixed[w].display_colour;
    // A step of length Stretch at right angles to the line between the
    // heads, from last frame's head: this frame's random step is dropped.
    const float sx = dy * stretch / distance;
    const float sy = -dx * stretch / distance;
    zare.NewX = screen::ToInteger16(Single(zare.HeadX()) + sx - 1.0f + 2.0f * screen::NextRandom());
    zare.NewY = screen::ToInteger16(Single(zare.HeadY()) + sy - 1.0f + 2.0f * screen::NextRandom());
  } else if (distance <= food_radius) {
    // Heads closer than a food point's radius only jitter, silently.
    zare.NewX = screen::ToInteger16(Single(zare.HeadX()) - 1.0f + 2.0f * screen::NextRandom());
    zare.NewY = screen::ToInteger16(Single(zare.HeadY()) - 1.0f + 2.0f * screen::NextRandom());
  }
}

void ClipHead(Zare& zare) {
  if (zare.NewX > 639 - zare.Thickness) zare.NewX = 639 - zare.Thickness;
  if (zare.NewX < zare.Thickness) zare.NewX = zare.Thickness;
  if (zare.NewY > 479 - zare.Thickness) zare.NewY = 479 - zare.Thickness;
  if (zare.NewY < zare.Thickness + kStatusRowPixels) zare.NewY = zare.Thickness + kStatusRowPixels;
  zare.X[zare.Length] = zare.NewX;
  zare.Y[zare.Length] = zare.NewY;
}

void EraseTail(const Zare& zare) {
  screen::DrawCircle(zare.X[0], zare.Y[0], zare.Thickness, 0);
  screen::SetPixel(zare.X[0], zare.Y[0], 0);
}

void DrawStep(const Zare& zare, Worm w) {
  // Last frame's head becomes a body circle; its centre pixel stays as drawn.
  const int neck = zare.Length - 1;
  screen::DrawCircle(zare.X[neck], zare.Y[neck], zare.Thickness, zare.BodyColour);
  screen::DrawCircle(zare.HeadX(), zare.HeadY(), zare.Thickness, zare.HeadColour);
  screen::SetPixel(zare.HeadX(), zare.HeadY(), kZareFixed[w].centre_colour);
}

void DrawZare(const Zare& zare) {
  // The tail segment is left out: the next EraseTail takes it anyway.
  for (int i = 1; i <= zare.Length - 1; ++i) {
    screen::DrawCircle(zare.X[i], zare.Y[i], zare.Thickness, zare.BodyColour);
    screen::SetPixel(zare.X[i], zare.Y[i], zare.HeadColour);
  }
  screen::DrawCircle(zare.HeadX(), zare.HeadY(), zare.Thickness, zare.HeadColour);
  screen::SetPixel(zare.HeadX(), zare.HeadY(), zare.HeadColour);
}

void PutNewHeadOnOld(Zare& zare) {
  zare.X[zare.Length] = zare.X[zare.Length - 1];
  zare.Y[zare.Length] = zare.Y[zare.Length - 1];
}

void EraseZare(const Zare& zare) {
  for (int i = 0; i <= zare.Length; ++i) {
    screen::DrawCircle(zare.X[i], zare.Y[i], zare.Thickness, 0);
    screen::SetPixel(zare.X[i], zare.Y[i], 0);
  }
}

}  // namespace two_worms
