// Sounds as the runtime queues them: tunes in the MusicString notation,
// plain tones and the alert tone, each a list of tone segments.
//
// The MusicString notation, as this player takes it (letters in either case;
// blanks are skipped anywhere between the parts of a command, but the digits
// of one number stand together):
//
//   A-G [+|-] [n]  a note; "+" raises it a semitone, "-" lowers it one, with
//                  the octave unchanged (so C- in octave 4 is the B at the top
//                  of octave 3 and B+ the C of octave 5); n is its length,
//                  1-64, and without it the length set by L is used.
//   O n            the octave, 0-6.
//   < and >        an octave down and up; at octave 0 and 6 they stay at the
//                  bound, so that a cue relying on the carried octave never
//                  stops a program with an error.
//   L n            the length of the notes that follow, 1-64 (4 a quarter).
//   P n            a rest of length n, 1-64.
//
// The tempo stays 120 quarter notes a minute: a length n lasts 2/n seconds.
// A note sounds for 7/8 of that and is silent for the rest; the silence is
// part of the Sound, so the program's hold covers it. Pitch is
// 440 x 2^((12 x octave + semitone - 33)/12) Hz with C 0, D 2, E 4, F 5, G 7,
// A 9, B 11. Octave and length carry over from one string to the next and
// start at 4 and 4. Anything else (another letter, a "." dot, a missing or
// out-of-range number) is refused as a whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace screen {

// A sound holds the program until at most this much queued sound remains, so
// a sound shorter than this does not hold it at all.
inline constexpr double kHoldRemainingSeconds = 0.25;

inline constexpr int kMusicLowestOctave = 0;
inline constexpr int kMusicHighestOctave = 6;
inline constexpr int kMusicShortestLength = 64;  // L, P and note lengths: 1-64
inline constexpr double kMusicTempo = 120;       // quarter notes a minute

// PlayTone's ranges: audible frequencies below half the output's 44100 Hz
// sample rate, and lengths up to an hour of clock ticks.
inline constexpr double kToneLowestFrequency = 20;
inline constexpr double kToneHighestFrequency = 20000;
inline constexpr double kToneLongestTicks = 65535;

// The alert tone: a short beep that holds the program for its whole length.
inline constexpr double kAlertFrequency = 880;
inline constexpr double kAlertSeconds = 0.25;

// One stretch of sound: a square wave of `frequency` Hz, or silence at 0 Hz.
struct ToneSegment {
  double frequency = 0;
  double seconds = 0;
};

struct Sound {
  std::vector<ToneSegment> segments;
  // The sound log's description: music "<string>", tone <hz> <ticks>, alert.
  std::string description;
  // The runtime holds the program until at most this many seconds of queued
  // sound remain (0 for the alert tone, which holds for its whole length).
  double hold_remaining = kHoldRemainingSeconds;
  double Seconds() const;
};

// The tune player's state that carries over from one PlayMusic to the next.
struct MusicState {
  int octave = 4;
  int length = 4;
};

// Parses a MusicString. Nothing on a character outside the notation or a
// value out of range (error 5 for the caller); the state is then left as it
// was before the call. A string of settings alone gives a Sound with no
// segments.
std::optional<Sound> ParseMusic(std::string_view music, MusicState& state);
// A tone of `frequency` Hz for `ticks` clock ticks (1/18.2 s), sounding for
// its whole length; nothing when the frequency or length is out of range.
// Zero ticks give a Sound with no segments.
std::optional<Sound> ToneSound(double frequency, double ticks);
Sound AlertSound();

}  // namespace screen
