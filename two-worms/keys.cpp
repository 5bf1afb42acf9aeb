// The key commands and the random events of an idle frame.
#include <cmath>

#include "two-worms/world.h"

namespace two_worms {
namespace {

constexpr std::string_view kMatingMessage = "GRIBs koppelen      ";
constexpr std::string_view kMatingTune = "l24o3cdefg";
constexpr int16_t kRadiusMin = 10;
constexpr int16_t kRadiusMax = 40;
constexpr float kEatTimeMin = 1;
constexpr float kEatTimeMax = 10;

// The text waits in StatusMessage and shows in `colour`, unless the status
// values are hidden.
void ShowMessage(World& world, std::string_view message, int colour) {
  // Stored before the draw, because DrawStatusLine is handed only the world and no text.
  world.state.StatusMessage = message;
  screen::SetColor(colour);
  DrawStatusLine(world);
}

// Goes past StatusMessage and StatusHidden: the text appears even while the status values are
// hidden, in the colour in force, and is not kept for a later DrawStatusLine.
void PrintAtRowOne(const screen::TextValue& text) {
  screen::SetTextCursor(1, 1);
  screen::PrintText(text);
}

// ---------------------------------------------------------- selection ---

void Select(World& world, int16_t selection) {
  // NumberKeyPressed and the "0" key act on this later; number keys treat any value but 1 and 2 as
  // food.
  world.state.Selection = selection;
  switch (selection) {
    case 1:
      ShowMessage(world, "GRIBs 1...          ", world.zare[kZare1].BodyColour);
      break;
    case 2:
      ShowMessage(world, "GRIBs 2...          ", world.zare[kZare2].BodyColour);
      break;
    default:
      // A food point has no worm's colour to borrow, so the colour in force is set again.
      ShowMessage(world, "GRIBs eetpunt...    ", screen::CurrentColor());
      break;
  }
}

// ---------------------------------------------------------- worm keys ---

// The number keys "7" "8" "9" grow and "4" "5" "6" shrink, in the order
// length, thickness, stretch; on food they make a point of that kind.
struct NumberKey {
  char key;
  Property property;
  int change;
  // Also supplies the message when the key changes a worm's length or thickness.
  FoodKind food;
};
constexpr std::array<NumberKey, 6> kNumberKeys = {{
    {'7', Property::Length, +1, FoodKind::Lengthen},
    {'8', Property::Thickness, +1, FoodKind::Thicken},
    {'9', Property::Stretch, +1, FoodKind::Stretch},
    {'4', Property::Length, -1, FoodKind::Shorten},
    {'5', Property::Thickness, -1, FoodKind::Thin},
    {'6', Property::Stretch, -1, FoodKind::Shrink},
}};

// Length and thickness keys do nothing at all at the bound; they erase the
// worm first because it is drawn anew with the changed value.
void GrowOrShrinkBody(World& world, Worm w, const NumberKey& number_key) {
  Zare& zare = world.zare[w];
  const Property property = number_key.property;
  // A reference into the worm, so the addition below changes the worm itself.
  int16_t& value = zare.PropertyValue(property);
  if (!world.state.ChangeStaysInBounds(property, value, number_key.change)) return;

  // Has to run before the value changes, since the old picture can be found only from the old
  // length and thickness. Unlike ApplyFood, this erases for a longer worm too.
  EraseZare(zare);
  value += number_key.change;
  ShowMessage(world, KindOf(number_key.food).key_message, zare.BodyColour);
  // The head is the point at index Length. Growing from 12 to 13 makes point 13 the head, and it
  // needs a position before DrawZare uses it.
  if (property == Property::Length && number_key.change > 0) PutNewHeadOnOld(zare);
  DrawZare(zare);
}

// Stretch keys show their message even at the bound; nothing is redrawn.
void ChangeStretch(World& world, Worm w, int change) {
  Zare& zare = world.zare[w];
  if (world.state.ChangeStaysInBounds(Property::Stretch, zare.Stretch, change)) {
    // ApproachFood reads Stretch anew at each step, so a chase goes on with the new step length at
    // once.
    zare.Stretch += change;
  }
  ShowMessage(world, change > 0 ? "GRIBs rekken         " : "GRIBs krimpen        ",
              zare.BodyColour);
}

// ---------------------------------------------------------- food points ---

// The kind stays hidden until a worm reaches the point: its message only
// waits in StatusMessage.
void CreateFood(World& world, FoodKind kind, std::string_view message) {
  const FoodKindEntry& entry = KindOf(kind);
  world.state.StatusMessage = message;
  // This tune, the colours and the message wait for ApproachFood, which uses them at contact;
  // PlaceFood shows only a white outline and a text that hides the kind.
  world.food.Tune = entry.tune;
  world.food.BorderColour = 15;
  world.food.FillColour = entry.fill_colour;
  PlaceFood(world);
}

void GoForFood(World& world, FoodKind kind) {
  // Both worms start after the same point. ApproachFood later drops the partner of the one that
  // first comes within NearDistance.
  for (Zare& zare : world.zare) zare.FoodStateOf(kind) = ChaseState::Approach;
}

void FoodByKey(World& world, FoodKind kind) {
  CreateFood(world, kind, KindOf(kind).key_message);
  // A new point calls off whatever both worms were after, a chase included.
  for (Zare& zare : world.zare) {
    zare.FoodState.fill(ChaseState::Idle);
    zare.MatingState = ChaseState::Idle;
  }
  // Has to follow the loop, which would otherwise set the new chase back to Idle.
  GoForFood(world, kind);
}

// ---------------------------------------------------------------- mating ---

void GiveMatingDrive(World& world, Worm w) {
  screen::PlayMusic(kWorldTune);
  world.state.StatusMessage = kMatingMessage;
  screen::SetColor(world.zare[w].HeadColour);
  // Borrows the food point's tune; the next CreateFood replaces it.
  world.food.Tune = kMatingTune;
  DrawStatusLine(world);
  for (Zare& zare : world.zare) zare.FoodState.fill(ChaseState::Idle);
  // At most one worm has the drive: the partner loses his when this one gets it.
  world.zare[PartnerOf(w)].MatingState = ChaseState::Idle;
  world.zare[w].MatingState = ChaseState::Approach;
  // Keeps RandomEvent from starting anything else, because it goes on only from Idle.
  world.state.BusyState = BusyState::Pending;
}

void MatingKey(World& world, Worm w) {
  // GiveMatingDrive ends every food chase, so a waiting point would be left on the screen with no
  // worm after it. The test comes first because that call sets BusyState to Pending itself.
  // RandomEvent needs no such step, as nothing is pending when it gives the drive.
  if (world.state.BusyState == BusyState::Pending) EraseFood(world.food);
  GiveMatingDrive(world, w);
}

// --------------------------------------------------------- random events ---

// In the order of the random draw, which is not the FoodState order.
constexpr std::array<FoodKind, 6> kRandomFoodKinds = {FoodKind::Lengthen, FoodKind::Shorten,
                                                      FoodKind::Thicken,  FoodKind::Thin,
                                                      FoodKind::Stretch,  FoodKind::Shrink};

void RandomEvent(World& world) {
  // The first number is drawn in every idle frame, also while something is
  // pending.
  const float chance = screen::NextRandom();
  // A higher threshold makes events rarer: 0.99 lets about one idle frame in a hundred through.
  if (chance < world.state.EventThreshold || world.state.BusyState != BusyState::Idle) return;
  // Gives 0 to 7 with equal chance, for a number from 0 up to but not including 1: 0.74 gives 5,
  // 0.75 gives 6 and 0.875 gives 7. The six kinds of food take 0 to 5, and each worm's mating
  // drive takes one of the others.
  const int k = static_cast<int>(std::floor(8.0f * screen::NextRandom()));
  if (k < 6) {
    const FoodKind kind = kRandomFoodKinds[k];
    CreateFood(world, kind, KindOf(kind).random_message);
    // Chases need no calling off as in FoodByKey, since BusyState was Idle and no point was
    // waiting or being eaten.
    GoForFood(world, kind);
  } else if (k == 6) {
    // This test and its mirror for worm 2 succeed equally often: with a threshold of 0.75 each
    // passes for a quarter of the numbers. When it fails, the frame passes without an event.
    if (screen::NextRandom() > world.state.MatingThreshold) GiveMatingDrive(world, kZare1);
  } else {
    if (screen::NextRandom() < 1.0f - world.state.MatingThreshold) GiveMatingDrive(world, kZare2);
  }
}

// ------------------------------------------------------- the other keys ---

[[noreturn]] void EndKey(World& world) {
  screen::PlayMusic(kWorldTune);
  // Brings the status values back for the final picture even if they were hidden, as
  // EndWorldOverFood does.
  world.state.StatusHidden = 0;
  world.state.StatusMessage = kNeutralMessage;
  DrawStatusLine(world);
  EndOfWorld(world);
}

void ToggleStatus(World& world) {
  world.state.StatusHidden = world.state.StatusHidden == 0 ? 1 : 0;
  // Clears the whole screen, not just the status row, so worms and food outlines go as well until
  // they are drawn again.
  screen::ClearScreen();
  DrawStatusLine(world);
}

void Slower(World& world) {
  WorldState& state = world.state;
  // The bound is tested before doubling, so the factor can end above it: with a DelayMax of 1000,
  // 512 still becomes 1024, and then it stays there.
  if (state.DelayFactor < state.DelayMax) state.DelayFactor = state.DelayFactor * 2;
  state.DelayOn = 1;
  PrintAtRowOne(screen::Using("GRIBs trager  #######", state.DelayFactor));
}

void Faster(World& world) {
  WorldState& state = world.state;
  if (state.DelayFactor > 1) state.DelayFactor = state.DelayFactor / 2;
  state.DelayOn = 1;
  // A factor of 1 stands for no delay. From 4 the key gives 2 with the delay still on; from 2 it
  // gives 1 and switches the delay off, and Slower switches it on again.
  if (state.DelayFactor <= 1) {
    state.DelayFactor = 1;
    state.DelayOn = 0;
  }
  PrintAtRowOne(screen::Using("GRIBs sneller #######", state.DelayFactor));
}

void ToggleSound(World& world) {
  if (world.state.SoundOn == 0) {
    world.state.SoundOn = 1;
    PrintAtRowOne("GRIBs geluid ON      ");
  } else {
    world.state.SoundOn = 0;
    PrintAtRowOne("GRIBs geluid OFF     ");
  }
}

void ChangeRadius(World& world, int change) {
  int16_t& radius = world.food.Radius;
  // Stops at the bound itself: 39 becomes 40 and 40 stays. The message appears either way.
  if (change > 0 && radius <= kRadiusMax - 1) radius += 1;
  if (change < 0 && radius > kRadiusMin) radius -= 1;
  PrintAtRowOne(screen::Using("GRIBs eetpunt   R##  ", radius));
}

void ChangeEatTime(World& world, int change) {
  // EatingStep and TargetRadius read this at every step, so a change also affects a meal in
  // progress. The lower bound keeps whole seconds from reaching 0, by which TargetRadius would
  // divide.
  float& eat_time = world.state.EatTime;
  if (change > 0 && eat_time < kEatTimeMax) eat_time = eat_time + 1;
  if (change < 0 && eat_time > kEatTimeMin) eat_time = eat_time - 1;
  PrintAtRowOne(screen::Using("GRIBs eettijd ##s    ", eat_time));
}

void NumberKeyPressed(World& world, const NumberKey& number_key) {
  const int16_t selection = world.state.Selection;
  if (selection == 1 || selection == 2) {
    const Worm w = selection == 1 ? kZare1 : kZare2;
    // Stretch goes its own way because the worm is not redrawn for it and its message appears even
    // at the bound.
    if (number_key.property == Property::Stretch) {
      ChangeStretch(world, w, number_key.change);
    } else {
      GrowOrShrinkBody(world, w, number_key);
    }
  } else {
    FoodByKey(world, number_key.food);
  }
}

}  // namespace

// Handles the one key in LastKey. An empty key means none was pressed, and only then does the
// frame get its chance of a random event.
void HandleKey(World& world) {
  const screen::KeyCode& key = world.state.LastKey;
  if (key.empty()) {
    RandomEvent(world);
    return;
  }
  if (key.size() == 1) {
    const char c = key[0];
    for (const NumberKey& number_key : kNumberKeys) {
      if (c == number_key.key) {
        NumberKeyPressed(world, number_key);
        return;
      }
    }
    switch (c) {
      case '1':
        Select(world, 1);
        return;
      case '2':
        Select(world, 2);
        return;
      case '3':
        Select(world, 3);
        return;
      case '0':
        // With food selected neither test holds and the key does nothing.
        if (world.state.Selection == 1) MatingKey(world, kZare1);
        if (world.state.Selection == 2) MatingKey(world, kZare2);
        return;
      case '\r':
        // EndKey does not return, so control cannot run on into the next case.
        EndKey(world);
      case ' ':
        ToggleStatus(world);
        return;
      case '+':
        Slower(world);
        return;
      case '-':
        Faster(world);
        return;
      case '.':
        ToggleSound(world);
        return;
      case '\x1b':
        ShowHelp(world);
        return;
      default:
        return;
    }
  }
  // Only keys that are not a single character get here. At most one of the four comparisons holds,
  // and another extended key changes nothing.
  if (key == screen::ExtendedKey(screen::kScanRight)) ChangeRadius(world, +1);
  if (key == screen::ExtendedKey(screen::kScanLeft)) ChangeRadius(world, -1);
  if (key == screen::ExtendedKey(screen::kScanUp)) ChangeEatTime(world, +1);
  if (key == screen::ExtendedKey(screen::kScanDown)) ChangeEatTime(world, -1);
}

}  // namespace two_worms
