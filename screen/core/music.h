// Sounds as the runtime queues them: tunes in the MusicString notation,
// plain tones and the alert tone, each a list of tone segments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screen {

// One stretch of sound: a square wave of `frequency` Hz, or silence at 0 Hz.
struct ToneSegment {
  double frequency = 0;
  double seconds = 0;
};

struct Sound {
  std::vector<ToneSegment> segments;
  // The sound log's description: music "<string>", tone <hz> <ticks>, alert.
  std::string description;
  double Seconds() const;
};

// The tune player's state that carries over from one PlayMusic to the next.
struct MusicState {
  int octave = 4;
  int length = 4;
};

// Parses a MusicString. Nothing on a character outside the notation or a
// value out of range (error 5 for the caller); the state is then left as it
// was before the call.
std::optional<Sound> ParseMusic(std::string_view music, MusicState& state);
// A tone of `frequency` Hz for `ticks` clock ticks (1/18.2 s); nothing when
// the frequency or length is out of range.
std::optional<Sound> ToneSound(double frequency, double ticks);
Sound AlertSound();

}  // namespace screen
