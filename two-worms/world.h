// The two-worm simulation: worm 1 and worm 2 roam the screen, race for food
// points, shy away from each other or mate, until a property would pass its
// bound and their world ends and starts afresh.
//
// This header holds the whole state of one world and every routine of the
// program. The routines work on that one world; the main routine owns it and
// sets it back to zero before each new world.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "screen/screen.h"

namespace two_worms {

// ------------------------------------------------------------- the state ---

// For a food kind: Approach = the worm steers to the food point, Eating = it
// eats it. For mating: Approach = the worm chases its partner's tail,
// Eating = the exchange of genes is due (kMating).
enum class ChaseState : int16_t { Idle = 0, Approach = 1, Eating = 2 };
inline constexpr ChaseState kMating = ChaseState::Eating;

// Idle: nothing placed, nobody chases. Pending: a food point waits or a worm
// chases. Busy: a worm eats or mates, and the frame loop drops its keys.
enum class BusyState : int16_t { Idle = 0, Pending = 1, Busy = 2 };

// In this order everywhere: the FoodState entries, the frame loop's tests.
enum class FoodKind { Thicken, Thin, Lengthen, Shorten, Stretch, Shrink };
inline constexpr int kFoodKindCount = 6;
inline constexpr std::array<FoodKind, kFoodKindCount> kFoodKindOrder = {
    FoodKind::Thicken, FoodKind::Thin,    FoodKind::Lengthen,
    FoodKind::Shorten, FoodKind::Stretch, FoodKind::Shrink};

enum class Property { Length, Thickness, Stretch };

struct FoodKindEntry {
  bool good;                     // good kinds grow the eater and are eaten from the rim
  std::string_view key_message;  // StatusMessage when a key creates the point
  std::string_view random_message;
  std::string_view tune;  // played at contact, after the eater's octave
  int16_t fill_colour;
  Property property;  // what eating it changes, by one unit
  int change;         // +1 or -1
  // The end-of-world message when the change would pass the bound; a sated
  // message is followed by the bound.
  std::string_view end_words;
};

// Indexed by FoodKind.
inline constexpr std::array<FoodKindEntry, kFoodKindCount> kFoodKinds = {{
    {true, "GRIBs verdikken     ", "GRIBs verdikken     ", "l21fp21>c", 14, Property::Thickness, +1,
     "verzadigd: dikte "},
    {false, "GRIBs verdunnen     ", "GRIBs verdunnen     ", "l21fp21c", 9, Property::Thickness, -1,
     "uitgeput: dikte 0"},
    {true, "GRIBs verlengen     ", "GRIBs verlengen     ", "l21cp21g", 12, Property::Length, +1,
     "verzadigd: lengte "},
    {false, "GRIBs verkorten     ", "GRIBs verkorten     ", "l21cp21<g", 10, Property::Length, -1,
     "uitgeput: lengte 0"},
    {true, "GRIBs rekken        ", "GRIBs rekken     ", "l21g+p21a", 3, Property::Stretch, +1,
     "verzadigd: rek "},
    {false, "GRIBs krimpen       ", "GRIBs krimpen       ", "l21ep21d+", 5, Property::Stretch, -1,
     "uitgeput: rek 0"},
}};

inline const FoodKindEntry& KindOf(FoodKind kind) { return kFoodKinds[static_cast<int>(kind)]; }

inline constexpr int kMaxLength = 25;

struct Zare {
  // Segment centres; index 0 is the tail, index Length the head.
  std::array<int16_t, kMaxLength + 1> X{};
  std::array<int16_t, kMaxLength + 1> Y{};
  int16_t Length = 0;
  int16_t Thickness = 0;
  int16_t Stretch = 0;
  float Heading = 0;
  float Wiggle = 0;
  int16_t NewX = 0;
  int16_t NewY = 0;
  int16_t BodyColour = 0;
  int16_t HeadColour = 0;
  std::array<ChaseState, kFoodKindCount> FoodState{};
  ChaseState MatingState = ChaseState::Idle;

  ChaseState& FoodStateOf(FoodKind kind) { return FoodState[static_cast<int>(kind)]; }
  int16_t HeadX() const { return X[Length]; }
  int16_t HeadY() const { return Y[Length]; }
  int16_t& PropertyValue(Property property) {
    switch (property) {
      case Property::Length:
        return Length;
      case Property::Thickness:
        return Thickness;
      case Property::Stretch:
        break;
    }
    return Stretch;
  }
  int16_t PropertyValue(Property property) const {
    return const_cast<Zare*>(this)->PropertyValue(property);
  }
};

struct FoodPoint {
  int16_t X = 0;
  int16_t Y = 0;
  int16_t Radius = 0;
  screen::TextValue Tune;
  int16_t FillColour = 0;
  int16_t BorderColour = 0;
  float EatenRadius = 0;
};

struct WorldState {
  int16_t MaxLength = 0;
  int16_t ThicknessMax = 0;
  int16_t StretchMax = 0;
  int16_t NearDistance = 0;
  float WorldStart = 0;
  two_worms::BusyState BusyState = two_worms::BusyState::Idle;
  float EatStart = 0;
  float EatTime = 0;
  int16_t SoundOn = 0;
  int16_t StatusHidden = 0;
  screen::TextValue StatusMessage;
  screen::TextValue IdleMessage;
  screen::KeyCode LastKey;
  int16_t Selection = 0;
  float DelayFactor = 0;
  float DelayMax = 0;
  float CalibrationFactor = 0;
  int16_t DelayOn = 0;
  float EventThreshold = 0;
  float MatingThreshold = 0;

  // The highest value a property may reach; the lowest is 1 for each.
  int16_t BoundOf(Property property) const {
    switch (property) {
      case Property::Length:
        return MaxLength;
      case Property::Thickness:
        return ThicknessMax;
      case Property::Stretch:
        break;
    }
    return StretchMax;
  }
  // Whether a change by one (+1 or -1) keeps a property within 1 and its
  // bound: the rule of the food effects and of the worm keys alike.
  bool ChangeStaysInBounds(Property property, int16_t value, int change) const {
    return change > 0 ? value < BoundOf(property) : value > 1;
  }
};

// Worm 1 and worm 2, as indices into World::zare.
enum Worm : int { kZare1 = 0, kZare2 = 1 };
inline Worm PartnerOf(Worm w) { return w == kZare1 ? kZare2 : kZare1; }

// What each worm has that is no field of its record.
struct ZareFixed {
  int16_t display_colour;  // while it screams, and at contact with good food
  std::string_view scream;
  int16_t centre_colour;  // the head's centre pixel
  std::string_view octave_prefix;  // put before a food tune by the worm that comes near
};
inline constexpr std::array<ZareFixed, 2> kZareFixed = {{
    {11, "l24o6c", 13, "o3"},
    {10, "l24o5b-", 12, "o2"},
}};

struct World {
  std::array<Zare, 2> zare;
  FoodPoint food;
  WorldState state;
};

// A 16-bit value taken into single arithmetic.
inline float Single(int16_t v) { return static_cast<float>(v); }

// Fixed texts shared by several screens.
inline constexpr std::string_view kNeutralMessage = "GRIBs               ";
inline constexpr std::string_view kWorldTune = "l21o4c+<b-a>ga-cd";

// ------------------------------------------------- start-up and frame loop ---

// How EndOfWorld leaves the frame loop for a new world; only the main
// routine catches it, so that a restart is a turn of its loop.
struct WorldEnded {};

// The program: worlds one after the other, until EndOfWorld ends it.
void Main();
void WorldSetUp(World& world);
void LoopCalibration(World& world);
// Runs frames without end; leaves only through EndOfWorld.
[[noreturn]] void FrameLoop(World& world);
void ZareTurn(World& world, Worm w);
void FrameDelay(const World& world);
// Waits five seconds (or for a key), then ends the program after ENTER or
// unwinds to the main routine for a new world.
[[noreturn]] void EndOfWorld(const World& world);

// --------------------------------------------- body, movement and drawing ---

void BodySetUp(World& world);
void AdvanceBody(Zare& zare);
void RandomWalk(Zare& zare);
void ShyAway(World& world, Worm w);
void ClipHead(Zare& zare);
void EraseTail(const Zare& zare);
void DrawStep(const Zare& zare, Worm w);
void DrawZare(const Zare& zare);
// After Length grew by one: the new head lies on the old one, which becomes
// the first body point behind it.
void PutNewHeadOnOld(Zare& zare);
void EraseZare(const Zare& zare);

// ------------------------------------------------------ food and eating ---

void PlaceFood(World& world);
void EraseFood(const FoodPoint& food);
enum class Meal { GoesOn, Ended };
Meal EatingStep(World& world, Worm w, FoodKind kind);
void EatFromRim(World& world);
void EatFromCentre(World& world);
void ApproachFood(World& world, Worm w, FoodKind kind);
void ApplyFood(World& world, Worm w, FoodKind kind);

// ----------------------------------------------------------------- mating ---

void ChasePartner(World& world, Worm chaser);
void ExchangeGenes(World& world, Worm chaser);

// ------------------------------------------------------------------- keys ---

void HandleKey(World& world);

// ------------------------------------------------- help and the status row ---

void DrawStatusLine(const World& world);
void ShowHelp(World& world);
void ZareBanner();
void StartPrompt(World& world);

}  // namespace two_worms
