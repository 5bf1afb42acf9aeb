// Food points: placing and erasing them, the race for them, the meal and
// what it does to the eater.
#include <cmath>

#include "two-worms/world.h"

namespace two_worms {
namespace {

constexpr std::string_view kPlacementTune = "l24o4a-";
constexpr std::string_view kHiddenKindMessage = "GRIBs    ???         ";
constexpr int16_t kOutlineColour = 15;
constexpr int16_t kEraseRingColour = 8;

// The radius the eating animation has to reach by now: it falls linearly
// from Radius at contact to 0 after EatTime seconds.
float TargetRadius(const World& world) {
  const float elapsed = screen::SecondsSince(world.state.EatStart);
  return (1.0f - elapsed / world.state.EatTime) * Single(world.food.Radius);
}

// The food changes the property only while it stays within 1 and its bound.
bool ChangeAllowed(const World& world, Worm w, FoodKind kind) {
  const FoodKindEntry& entry = KindOf(kind);
  return world.state.ChangeStaysInBounds(
      entry.property, world.zare[w].PropertyValue(entry.property), entry.change);
}

[[noreturn]] void EndWorldOverFood(World& world, Worm w, FoodKind kind) {
  const FoodKindEntry& entry = KindOf(kind);
  world.state.StatusHidden = 0;
  DrawStatusLine(world);
  screen::SetTextCursor(1, 1);
  screen::SetColor(world.zare[w].BodyColour);
  screen::TextValue message = w == kZare1 ? "zare 1 " : "zare 2 ";
  message += entry.end_words;
  if (entry.change > 0) {
    // A sated worm names the bound it reached.
    screen::PrintText({message, world.state.BoundOf(entry.property)});
  } else {
    screen::PrintText(message);
  }
  screen::PlayMusic(kWorldTune);
  EndOfWorld(world);
}

}  // namespace

void PlaceFood(World& world) {
  FoodPoint& food = world.food;
  if (world.state.BusyState == BusyState::Pending) EraseFood(food);
  world.state.BusyState = BusyState::Pending;
  // No margin: a centre may lie on column 640 or row 480, or in the status row.
  food.X = screen::ToInteger16(screen::NextRandom() * 640.0f);
  food.Y = screen::ToInteger16(screen::NextRandom() * 480.0f);
  if (world.state.SoundOn == 1) screen::PlayMusic(kPlacementTune);
  screen::SetTextCursor(1, 1);
  screen::SetColor(kOutlineColour);
  screen::PrintText(kHiddenKindMessage);
  // Only the outline: neither the disc nor the status row tells the kind
  // until a worm touches it.
  screen::DrawCircle(food.X, food.Y, food.Radius, kOutlineColour);
}

void EraseFood(const FoodPoint& food) {
  // Everything within 1.15 Radius goes, whatever lay there.
  const float erase_radius = Single(food.Radius) * 1.15f;
  screen::DrawCircle(food.X, food.Y, food.Radius, 0);
  screen::DrawCircle(food.X, food.Y, erase_radius, kEraseRingColour);
  screen::FloodFill(food.X, food.Y, 0, kEraseRingColour);
  screen::DrawCircle(food.X, food.Y, erase_radius, 0);
}

Meal EatingStep(World& world, Worm w, FoodKind kind) {
  // SecondsSince keeps a meal that spans midnight as long as any other.
  const float elapsed = screen::SecondsSince(world.state.EatStart);
  if (elapsed < world.state.EatTime) {
    if (KindOf(kind).good) {
      EatFromRim(world);
    } else {
      EatFromCentre(world);
    }
    return Meal::GoesOn;
  }
  EraseFood(world.food);
  ApplyFood(world, w, kind);
  world.zare[w].FoodStateOf(kind) = ChaseState::Idle;
  world.state.EatStart = 0;
  world.state.BusyState = BusyState::Idle;
  screen::SetTextCursor(1, 1);
  screen::PrintText(world.state.IdleMessage);
  return Meal::Ended;
}

void EatFromRim(World& world) {
  FoodPoint& food = world.food;
  const float target = TargetRadius(world);
  screen::DrawCircle(food.X, food.Y, food.Radius, kOutlineColour);
  // At least one ring per frame, then as many as keep pace with the clock.
  do {
    screen::DrawCircle(food.X, food.Y, food.EatenRadius, 0);
    food.EatenRadius = food.EatenRadius - 1;
  } while (food.EatenRadius >= target && food.EatenRadius >= 1);
}

void EatFromCentre(World& world) {
  FoodPoint& food = world.food;
  const float target = TargetRadius(world);
  do {
    screen::DrawCircle(food.X, food.Y, Single(food.Radius) - food.EatenRadius, 0);
    food.EatenRadius = food.EatenRadius - 1;
  } while (food.EatenRadius > target);
}

void ApproachFood(World& world, Worm w, FoodKind kind) {
  Zare& zare = world.zare[w];
  FoodPoint& food = world.food;
  const int16_t to_x = food.X - zare.HeadX();
  const int16_t to_y = food.Y - zare.HeadY();
  const float dx = to_x;
  const float dy = to_y;
  const float d = std::sqrt(dx * dx + dy * dy);

  if (d < world.state.NearDistance) {
    // The first worm to come near makes the other give this point up for
    // good, and the contact tune sounds in its own octave.
    world.zare[PartnerOf(w)].FoodStateOf(kind) = ChaseState::Idle;
    food.Tune = screen::ConcatText(kZareFixed[w].octave_prefix, KindOf(kind).tune);
  }

  if (d > food.Radius + zare.Thickness + zare.Stretch) {
    // The head follows the point even off the field; it is not clipped here.
    zare.NewX = screen::ToInteger16(static_cast<float>(zare.Stretch * to_x) / d);
    zare.NewY = screen::ToInteger16(static_cast<float>(zare.Stretch * to_y) / d);
    zare.X[zare.Length] += zare.NewX;
    zare.Y[zare.Length] += zare.NewY;
    return;
  }

  // Contact: the kind shows itself and the meal begins.
  zare.BodyColour = KindOf(kind).good ? kZareFixed[w].display_colour : 7;
  DrawZare(zare);
  if (world.state.SoundOn == 1) screen::PlayMusic(food.Tune);
  screen::SetTextCursor(1, 1);
  screen::SetColor(food.FillColour);
  screen::PrintText(world.state.StatusMessage);
  screen::DrawCircle(food.X, food.Y, food.Radius, food.BorderColour);
  screen::FloodFill(food.X, food.Y, food.FillColour, food.BorderColour);
  zare.FoodStateOf(kind) = ChaseState::Eating;
  world.state.BusyState = BusyState::Busy;
  food.EatenRadius = food.Radius;
  world.state.EatStart = screen::TimerSeconds();
}

void ApplyFood(World& world, Worm w, FoodKind kind) {
  if (!ChangeAllowed(world, w, kind)) EndWorldOverFood(world, w, kind);

  const FoodKindEntry& entry = KindOf(kind);
  Zare& zare = world.zare[w];
  // A worm that grows longer, and worm 2 growing its stretch, are drawn
  // over their old picture, so their tail circle stays.
  const bool erases_first =
      !(kind == FoodKind::Lengthen || (kind == FoodKind::Stretch && w == kZare2));
  if (erases_first) EraseZare(zare);
  zare.PropertyValue(entry.property) += entry.change;
  DrawStatusLine(world);
  if (kind == FoodKind::Lengthen) PutNewHeadOnOld(zare);
  DrawZare(zare);
}

}  // namespace two_worms
