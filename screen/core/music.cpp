/*
 * Builds Sound values, lists of frequency and duration pairs, from music strings, tone requests
 * and the alert; it produces data and plays nothing. ParseMusic gives a MusicReader the text and a
 * copy of the caller's octave and length. Its Read loop takes one command letter at a time, and
 * the helpers behind it advance a shared position past the command's sign and digits. The first
 * command that fails ends the parse, and the copied state goes back to the caller only after a
 * complete one.
 */
#include "screen/core/music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

#include "screen/core/floating_charconv.h"
#include "screen/screen.h"

namespace screen {
namespace {

constexpr double kSoundingPart = 7.0 / 8.0;

// Seconds of a note or rest of length n (4 a quarter note) at the fixed tempo.
double LengthSeconds(int length) { return (60.0 / kMusicTempo) * (4.0 / length); }

// The 33 is 12 x 2 + 9, so A in octave 2 gives exponent 0 and exactly 440 Hz. A semitone of -1 or
// 12 needs no special case, as the formula runs on into the neighbouring octave.
double NotePitch(int octave, int semitone) {
  return 440.0 * std::exp2((12.0 * octave + semitone - 33.0) / 12.0);
}

// Shortest text that reads back as the same double: "640", "1183.25".
std::string NumberText(double v) {
  // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
  // the error code needs no check.
  char text[32];
  auto end = FloatingToChars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

class MusicReader {
 public:
  MusicReader(std::string_view music, MusicState state) : music_(music), state_(state) {}

  std::optional<Sound> Read() {
    Sound sound;
    sound.description = "music \"" + std::string(music_) + "\"";
    while (SkipBlanks()) {
      // The cast keeps a negative char out of toupper, where it would be undefined.
      char command = static_cast<char>(std::toupper(static_cast<unsigned char>(music_[pos_++])));
      bool ok = false;
      switch (command) {
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G':
          ok = ReadNote(command, sound);
          break;
        case 'O': ok = ReadValue(kMusicLowestOctave, kMusicHighestOctave, state_.octave); break;
        case 'L': ok = ReadValue(1, kMusicShortestLength, state_.length); break;
        case 'P': {
          int length = 0;
          ok = ReadValue(1, kMusicShortestLength, length);
          if (ok) sound.segments.push_back({0, LengthSeconds(length)});
          break;
        }
        case '<':
          state_.octave = std::max(state_.octave - 1, kMusicLowestOctave);
          ok = true;
          break;
        case '>':
          state_.octave = std::min(state_.octave + 1, kMusicHighestOctave);
          ok = true;
          break;
        // An unknown character leaves ok false, which refuses the whole string.
        default: break;
      }
      if (!ok) return std::nullopt;
    }
    return sound;
  }

  const MusicState& state() const { return state_; }

 private:
  // Steps over blanks; false at the end of the string.
  bool SkipBlanks() {
    while (pos_ < music_.size() && music_[pos_] == ' ') ++pos_;
    return pos_ < music_.size();
  }

  // Moves on only when c matches. Blanks are skipped even without a match, which is harmless
  // because the next reader skips them too.
  bool NextIs(char c) {
    if (!SkipBlanks() || music_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  bool DigitFollows() {
    return SkipBlanks() && std::isdigit(static_cast<unsigned char>(music_[pos_]));
  }

  // A number from lowest to highest into `value`; false when it is missing
  // or out of range.
  bool ReadValue(int lowest, int highest, int& value) {
    if (!DigitFollows()) return false;
    long long number = 0;
    while (pos_ < music_.size() && std::isdigit(static_cast<unsigned char>(music_[pos_]))) {
      // The cap of 2^40 keeps long digit runs from overflowing while staying far above every
      // permitted maximum, so such a number is still refused.
      number = std::min(number * 10 + (music_[pos_++] - '0'), 1LL << 40);
    }
    if (number < lowest || number > highest) return false;
    value = static_cast<int>(number);
    return true;
  }

  // The letter must already be upper case A to G, since it indexes the table. With length 8 the
  // note takes 0.25 s: 0.21875 s of tone, then 0.03125 s of silence.
  bool ReadNote(char letter, Sound& sound) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int semitone = kSemitones[letter - 'A'];
    if (NextIs('+')) {
      ++semitone;
    } else if (NextIs('-')) {
      --semitone;
    }
    // A local copy, so that a note's own length does not alter the one set by L.
    int length = state_.length;
    if (DigitFollows() && !ReadValue(1, kMusicShortestLength, length)) return false;
    double seconds = LengthSeconds(length);
    sound.segments.push_back({NotePitch(state_.octave, semitone), seconds * kSoundingPart});
    sound.segments.push_back({0, seconds * (1 - kSoundingPart)});
    return true;
  }

  // A view of the caller's text, which must outlive the reader.
  std::string_view music_;
  MusicState state_;
  size_t pos_ = 0;
};

}  // namespace

double Sound::Seconds() const {
  return std::accumulate(segments.begin(), segments.end(), 0.0,
                         [](double sum, const ToneSegment& s) { return sum + s.seconds; });
}

std::optional<Sound> ParseMusic(std::string_view music, MusicState& state) {
  MusicReader reader(music, state);
  std::optional<Sound> sound = reader.Read();
  if (sound) state = reader.state();
  return sound;
}

std::optional<Sound> ToneSound(double frequency, double ticks) {
  // Written so that a NaN fails every test.
  if (!(frequency >= kToneLowestFrequency && frequency <= kToneHighestFrequency)) {
    return std::nullopt;
  }
  if (!(ticks >= 0 && ticks <= kToneLongestTicks)) return std::nullopt;
  Sound sound;
  sound.description = "tone " + NumberText(frequency) + " " + NumberText(ticks);
  if (ticks > 0) sound.segments.push_back({frequency, ticks * kClockTick});
  return sound;
}

Sound AlertSound() {
  Sound sound;
  sound.description = "alert";
  sound.segments.push_back({kAlertFrequency, kAlertSeconds});
  // The alert is no longer than the default remainder, so with that default it would not hold the
  // program at all.
  sound.hold_remaining = 0;
  return sound;
}

}  // namespace screen
