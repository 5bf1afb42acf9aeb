// The headless host: the main routine runs against a virtual clock that
// moves only through the runtime, so the same options always give the same
// run. Time is kept in whole nanoseconds so that no sum drifts.
#include "screen/headless/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "screen/runtime/key_queue.h"
#include "screen/runtime/runtime.h"
#include "screen/runtime/sound_output.h"

namespace screen {

namespace {

// Clock sums are done in int64_t nanoseconds; doubles appear only where a time enters from an
// option, a deadline or a length of sound, or leaves as a result.
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
// The added half rounds to the nearest whole number before the cast cuts off the fraction: 10e-6 s
// gives 10000, even if the product comes out a hair below it.
constexpr auto kStatementNanoseconds = static_cast<int64_t>(kStatementSeconds * 1e9 + 0.5);
constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

// A billion seconds are 10^18 nanoseconds, well under the int64_t limit of about 9.2 * 10^18, so
// adding the time of day or one more step cannot overflow.
constexpr int64_t kLongestRun = 1'000'000'000 * kNanosecondsPerSecond;

// Rounds up, so that a wait never ends before its deadline has been reached on the virtual clock.
int64_t ToNanoseconds(double seconds) {
  // The negated test also sends NaN to kNever. 9e9 seconds are 9 * 10^18 nanoseconds, which still
  // fit, so the cast below stays in range.
  if (!(seconds < 9e9)) return kNever;  // infinity and the far future
  return static_cast<int64_t>(std::ceil(seconds * 1e9));
}

// ------------------------------------------------------------ calendar ---

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so that the leap day comes last and the month lengths before it
  // never change; January and February belong to the year before.
  const int y = year - (month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int year_of_era = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 0, 1 January gives (153 * 10 + 2) / 5 =
  // 306.
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1970-01-01. For
  // 2000-01-01 the era is 4 and the day of the era 146037, which gives 10957.
  return int64_t{era} * 146097 + day_of_era - 719468;
}

// The inverse of DaysFromCivil. The constructor relies on the pair to reject impossible dates, so
// a change to one needs the same change in the other.
void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  days += 719468;
  // Rounds towards minus infinity, so that days before the first era still get a day_of_era from 0
  // to 146096.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto day_of_era = static_cast<int>(days - era * 146097);
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this gives
  // (146096 - 100 + 4 - 1) / 365 = 399, where the plain division would give 400.
  const int year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int mp = (5 * day_of_year + 2) / 153;
  day = day_of_year - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = static_cast<int>(year_of_era + era * 400) + (month <= 2 ? 1 : 0);
}

// Reads "a<sep>b<sep>c" of two, two and `last_digits` digits.
bool ReadThreeNumbers(const std::string& text, char separator, int last_digits, int& a, int& b,
                      int& c) {
  // The 6 stands for two digit pairs and two separators. Checking the length first keeps the fixed
  // positions below within the text, and checking every digit keeps std::stoi from throwing.
  if (text.size() != static_cast<std::size_t>(6 + last_digits)) return false;
  if (text[2] != separator || text[5] != separator) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != 2 && i != 5 && (text[i] < '0' || text[i] > '9')) return false;
  }
  a = std::stoi(text.substr(0, 2));
  b = std::stoi(text.substr(3, 2));
  c = std::stoi(text.substr(6));
  return true;
}

// ---------------------------------------------------------- key script ---

struct ScriptKey {
  KeyCode key;
  int64_t at = -1;  // a time to enter the queue at, or -1: when looked for
};

// The time carries over from one token to the next: "a @2 b @1 c" leaves a at -1 and puts both b
// and c at 2 seconds. Keys without a time can therefore only stand at the front, and the times
// never decrease, which ArmAlarm counts on.
std::vector<ScriptKey> ReadScript(const std::string& script) {
  std::vector<ScriptKey> keys;
  std::istringstream tokens(script);
  std::string token;
  int64_t at = -1;
  while (tokens >> token) {
    // A lone "@" has no time behind it and is taken as the key of that character.
    if (token.size() > 1 && token[0] == '@') {
      std::size_t used = 0;
      double seconds = -1;
      try {
        seconds = std::stod(token.substr(1), &used);
      } catch (const std::exception&) {
        used = 0;
      }
      // The whole rest of the token must be the number, so "@2x" is refused, as one of its two
      // characters is read. The negated comparisons refuse NaN as well.
      if (used != token.size() - 1 || !(seconds >= 0) || !(seconds < 9e9)) {
        throw std::invalid_argument("bad time in the key script: " + token);
      }
      // A later group never enters before an earlier one.
      at = std::max(at, ToNanoseconds(seconds));
      continue;
    }
    if (token.size() == 1) {
      keys.push_back({token, at});
    } else if (std::optional<KeyCode> named = NamedKey(token)) {
      keys.push_back({*named, at});
    } else {
      throw std::invalid_argument("unknown key in the key script: " + token);
    }
  }
  return keys;
}

// ------------------------------------------------------------- the host ---

class HeadlessHost;

// The sound output: a log of what would sound when, against the virtual
// clock; sounds queue behind one another.
class LoggedSound final : public SoundOutput {
 public:
  // The host passes itself in while it is still being constructed, so nothing may be called on it
  // here.
  explicit LoggedSound(HeadlessHost& host) : host_(host) {}
  void Play(const Sound& sound) override;
  double QueuedSeconds() override;
  void Close() override {}
  std::vector<std::string> log;
  std::vector<Sound> played;

 private:
  HeadlessHost& host_;
  int64_t end_ = 0;  // when the last queued sound ends
};

class HeadlessHost final : public Host {
 public:
  HeadlessHost(const HeadlessOptions& options, bool plays_sound)
      : keys_(ReadScript(options.keys)), plays_sound_(plays_sound),
        continue_on_error_(options.continue_on_error), sound_(*this) {
    int hours, minutes, seconds;
    if (!ReadThreeNumbers(options.time, ':', 2, hours, minutes, seconds) || hours > 23 ||
        minutes > 59 || seconds > 59) {
      throw std::invalid_argument("the time is not HH:MM:SS: " + options.time);
    }
    int month, day, year;
    // The upper limit of the day is left to the round trip below, but the month must be checked
    // here because that round trip compares the day alone.
    if (!ReadThreeNumbers(options.date, '-', 4, month, day, year) || month < 1 || month > 12 ||
        day < 1) {
      throw std::invalid_argument("the date is not MM-DD-YYYY: " + options.date);
    }
    first_day_ = DaysFromCivil(year, month, day);
    int y, m, d;
    // A day beyond its month's end runs over into a later month and comes back smaller: 02-30-2001
    // returns as 2 March, and 2 is not 30.
    CivilFromDays(first_day_, y, m, d);
    if (d != day) throw std::invalid_argument("no such date: " + options.date);
    start_of_day_ = (hours * 3600 + minutes * 60 + seconds) * kNanosecondsPerSecond;
    if (!(options.until >= 0)) throw std::invalid_argument("the run's end is negative");
    // A run ends at the latest after a billion virtual seconds, so that the
    // virtual clock never runs out of range, whatever the program waits for.
    until_ = std::min(ToNanoseconds(options.until), kLongestRun);
  }

  // The runtime is built on the host, so the host learns of it only afterwards. This must come
  // before the run: Elapsed, MoveTo and ArmAlarm all use runtime_.
  void Attach(Runtime& runtime) {
    runtime_ = &runtime;
    ArmAlarm();
  }

  // Virtual nanoseconds since the start.
  int64_t Elapsed() const {
    // The clock needs no call per statement: it is the last fixed point plus 10 microseconds for
    // each statement since. With the base at 2 s, 150 statements later it shows 2.0015 s.
    return base_ + static_cast<int64_t>(runtime_->statements() - base_statements_) *
                       kStatementNanoseconds;
  }

  double Monotonic() override { return static_cast<double>(Elapsed()) / 1e9; }

  LocalTime Now() override {
    // Counting from midnight of the first day lets the date roll over: a start at 23:59:59 plus 2
    // seconds gives 86401 seconds, which is the next day at second 1.
    const int64_t since_first_midnight = start_of_day_ + Elapsed();
    const int64_t day_length = 86400 * kNanosecondsPerSecond;
    LocalTime time;
    CivilFromDays(first_day_ + since_first_midnight / day_length, time.year, time.month, time.day);
    time.seconds = static_cast<double>(since_first_midnight % day_length) / 1e9;
    return time;
  }

  void KeyboardLook(Runtime& runtime) override {
    DeliverDueKeys();
    // Untimed keys are handed over one at a time and only to an empty queue, so they cannot
    // overflow it, however long the script is.
    if (runtime.keys().Empty() && next_ < keys_.size() && keys_[next_].at < 0) {
      runtime.keys().Push(keys_[next_++].key);
    }
  }

  // Ends the run if nothing can end the wait; otherwise jumps the clock to the deadline or to the
  // next timed key, whichever comes first.
  void Wait(Runtime& runtime, double deadline, bool wake_on_key) override {
    DeliverDueKeys();
    const bool queue_empty = runtime.keys().Empty();
    if (wake_on_key && !queue_empty) return;
    const bool script_done = next_ == keys_.size();
    if (wake_on_key && !script_done && keys_[next_].at < 0) {
      // A key typed on demand comes as soon as the program waits for one.
      runtime.keys().Push(keys_[next_++].key);
      return;
    }
    // The runtime's awaiting_key() counts whatever the deadline, even when this wait does not wake
    // on a key. With the script used up and the queue empty, such a program could never go on, so
    // the run ends as waiting.
    const bool key_awaited = (wake_on_key && std::isinf(deadline)) || runtime.awaiting_key();
    if (key_awaited && queue_empty && script_done) Stop(HeadlessResult::Outcome::kWaiting);
    int64_t target = ToNanoseconds(deadline);
    // A timed key cuts the wait short even if wake_on_key is false, so that it enters the queue at
    // its own moment and not at the deadline.
    if (!script_done && keys_[next_].at >= 0) target = std::min(target, keys_[next_].at);
    if (target > until_) {
      // The clock stops exactly at the limit, so an endless wait with `until` at 3600 reports 3600
      // seconds and not its deadline.
      MoveTo(until_);
      Stop(HeadlessResult::Outcome::kUntil);
    }
    // The runtime only waits when it is not yet done: always move on.
    MoveTo(std::max(target, Elapsed() + 1));
    DeliverDueKeys();
  }

  void BusyPasses(Runtime&, double passes) override {
    // Neither keys nor the end of the run are checked here. If the jump passes one of them, MoveTo
    // sets the alarm to the current statement count and Alarm deals with it.
    MoveTo(Elapsed() + static_cast<int64_t>(std::llround(passes * kBusyPassSeconds * 1e9)));
  }

  void Alarm(Runtime&) override {
    DeliverDueKeys();
    if (Elapsed() > until_) Stop(HeadlessResult::Outcome::kUntil);
    // An alarm covers one event only; without arming it again, later key groups and the end of the
    // run would go unnoticed.
    ArmAlarm();
  }

  void ScreenSizeChanged(int, int) override {}
  void PublishFrame(const Screen&) override {}

  ErrorAnswer AnswerError(const ErrorReport& report) override {
    errors_.push_back("error " + std::to_string(report.code) + " line " +
                      std::to_string(report.line));
    return continue_on_error_ ? ErrorAnswer::kContinue : ErrorAnswer::kEnd;
  }

  void ShowCriticalError(int number) override {
    errors_.push_back("critical error " + std::to_string(number));
  }

  SoundOutput* Sound() override { return plays_sound_ ? &sound_ : nullptr; }

  HeadlessResult::Outcome outcome() const { return outcome_; }
  std::vector<std::string>& errors() { return errors_; }
  std::vector<std::string>& sounds() { return sound_.log; }
  std::vector<screen::Sound>& played() { return sound_.played; }

 private:
  // The outcome must be stored before the throw, since RunHeadless reads it once the run is over.
  // A program that ends by itself never comes here and keeps kEnded.
  [[noreturn]] void Stop(HeadlessResult::Outcome outcome) {
    outcome_ = outcome;
    throw ProgramStop{0};
  }

  void MoveTo(int64_t elapsed) {
    // The base and its statement count must change together, or statements already contained in
    // `elapsed` would be counted a second time. The alarm is a statement count worked out from the
    // old time, so it has to be set anew.
    base_ = elapsed;
    base_statements_ = runtime_->statements();
    ArmAlarm();
  }

  // The statement alarm rings at the next timed key group or once the run
  // has passed its end.
  void ArmAlarm() {
    // One nanosecond past the limit, to match the strict comparison in Alarm: a run may reach
    // `until_` itself.
    int64_t event = until_ == kNever ? kNever : until_ + 1;
    for (std::size_t i = next_; i < keys_.size(); ++i) {
      if (keys_[i].at >= 0) {
        // Times never decrease along the script, so the first timed key left is also the earliest.
        event = std::min(event, keys_[i].at);
        break;
      }
    }
    if (event == kNever) {
      runtime_->SetStatementAlarm(std::numeric_limits<uint64_t>::max());
      return;
    }
    const int64_t now = Elapsed();
    // Rounds up to whole statements: an event 25000 ns away takes 3, as 2 would ring at 20000 ns,
    // too early. An event already past takes 0.
    const int64_t steps =
        event <= now ? 0 : (event - now + kStatementNanoseconds - 1) / kStatementNanoseconds;
    runtime_->SetStatementAlarm(runtime_->statements() + static_cast<uint64_t>(steps));
  }

  // Every key up to the last one whose group's time has come enters the
  // queue now, in order; those the full queue cannot take are lost.
  void DeliverDueKeys() {
    const int64_t now = Elapsed();
    // Searching for the last due key, rather than stopping at the first that is not due, takes
    // untimed keys along: with "a b @2 c" untouched at 2 seconds, a, b and c enter together in
    // script order.
    std::size_t last_due = next_;
    for (std::size_t i = next_; i < keys_.size(); ++i) {
      if (keys_[i].at >= 0 && keys_[i].at <= now) last_due = i + 1;
    }
    for (; next_ < last_due; ++next_) runtime_->keys().Push(keys_[next_].key);
  }

  std::vector<ScriptKey> keys_;
  // The first key not yet handed over; equal to keys_.size() once the script is used up.
  std::size_t next_ = 0;
  bool plays_sound_;
  bool continue_on_error_;
  // Days since 1970-01-01; start_of_day_ holds the nanoseconds from that day's midnight to the
  // start of the run.
  int64_t first_day_ = 0;
  int64_t start_of_day_ = 0;
  int64_t until_ = kNever;

  Runtime* runtime_ = nullptr;
  int64_t base_ = 0;  // the virtual time at base_statements_
  uint64_t base_statements_ = 0;

  HeadlessResult::Outcome outcome_ = HeadlessResult::Outcome::kEnded;
  std::vector<std::string> errors_;
  LoggedSound sound_;
};

void LoggedSound::Play(const Sound& sound) {
  // A sound starts now or when the one before it ends. Two half-second sounds played at 1 s are
  // logged at 1.000 and 1.500 and leave end_ at 2 s. The clock itself does not move here.
  const int64_t start = std::max(host_.Elapsed(), end_);
  end_ = start + static_cast<int64_t>(std::llround(sound.Seconds() * 1e9));
  char time[32];
  std::snprintf(time, sizeof time, "%.3f ", static_cast<double>(start) / 1e9);
  log.push_back(time + sound.description);
  played.push_back(sound);
}

double LoggedSound::QueuedSeconds() {
  // Never negative: once the last sound has ended, nothing is queued.
  return static_cast<double>(std::max<int64_t>(end_ - host_.Elapsed(), 0)) / 1e9;
}

}  // namespace

HeadlessResult RunHeadless(const std::function<void()>& main, const HeadlessOptions& options,
                           bool plays_sound) {
  // Declared before the runtime, so it is destroyed after it; the runtime works on this host until
  // its own end.
  HeadlessHost host(options, plays_sound);
  Runtime runtime(host);
  host.Attach(runtime);
  HeadlessResult result;
  result.exit_code = runtime.Run(main);
  result.outcome = host.outcome();
  result.seconds = static_cast<double>(host.Elapsed()) / 1e9;
  const Screen& screen = runtime.screen();
  result.width = screen.width();
  result.height = screen.height();
  // Copied, because the screen belongs to the runtime, which is gone when this function returns.
  result.pixels.assign(screen.pixels(), screen.pixels() + screen.width() * screen.height());
  result.sounds = std::move(host.sounds());
  result.played = std::move(host.played());
  result.errors = std::move(host.errors());
  return result;
}

namespace {
// One observer for the whole process; setting another replaces it.
ProgramRunObserver g_observer = nullptr;
}  // namespace

void ObserveProgramRuns(ProgramRunObserver observer) { g_observer = observer; }

HeadlessResult RunHeadless(const Program& program, const HeadlessOptions& options) {
  // If the options or the script are refused, this throws and the observer is not called.
  HeadlessResult result = RunHeadless(program.main, options, program.plays_sound);
  if (g_observer != nullptr) g_observer(program, options, result);
  return result;
}

std::string HeadlessResult::Digest() const {
  // 64-bit FNV-1a over the fields, each behind its length.
  uint64_t hash = 0xcbf29ce484222325u;
  auto add = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3u;
  };
  // The length in front keeps the borders between texts: without it "ab", "c" would hash like "a",
  // "bc".
  auto add_text = [&](const std::string& text) {
    const uint64_t size = text.size();
    add(&size, sizeof size);
    add(text.data(), text.size());
  };
  char seconds_text[32];
  std::snprintf(seconds_text, sizeof seconds_text, "%.9f", seconds);
  add_text(OutcomeLine());
  add_text(seconds_text);
  add_text(std::to_string(width) + "x" + std::to_string(height));
  // Needs no length of its own, as the width and height hashed just before fix it for a result
  // from RunHeadless.
  add(pixels.data(), pixels.size());
  for (const std::string& line : sounds) add_text(line);
  // Marks where the errors begin; otherwise a line moved from the end of the sounds to the start
  // of the errors would leave the digest unchanged.
  add_text("errors");
  for (const std::string& line : errors) add_text(line);
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(hash));
  return digest;
}

std::string RecordLine(const RecordedRun& run) {
  // Tabs and line ends are allowed between keys in a script but would break the record apart, so
  // the keys are joined again with single blanks.
  std::istringstream tokens(run.options.keys);
  std::string keys, token;
  while (tokens >> token) keys += (keys.empty() ? "" : " ") + token;
  char until[40];
  // 17 significant digits bring back exactly the same double when ReadRecordLine parses it.
  std::snprintf(until, sizeof until, "%.17g", run.options.until);
  // ReadRecordLine finds the fields by position, so their order and number must change in both
  // functions together.
  return run.program + '\t' + (run.plays_sound ? "sound" : "silent") + '\t' + run.options.time +
         '\t' + run.options.date + '\t' + until + '\t' +
         (run.options.continue_on_error ? "yes" : "no") + '\t' + keys + '\t' + run.digest;
}

std::optional<RecordedRun> ReadRecordLine(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    // In the last field `tab` is npos, and the huge length makes substr take the rest of the line.
    // Empty fields are kept, so a run without keys still has eight.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  if (fields.size() != 8) return std::nullopt;
  RecordedRun run;
  run.program = fields[0];
  // Any other word counts as silent. The time, date and keys are not checked here either;
  // RunHeadless refuses bad ones when the record is replayed.
  run.plays_sound = fields[1] == "sound";
  run.options.time = fields[2];
  run.options.date = fields[3];
  char* end = nullptr;
  run.options.until = std::strtod(fields[4].c_str(), &end);
  // Refuses an empty field as well as one with something behind the number, such as "3600x".
  if (end == fields[4].c_str() || *end != '\0') return std::nullopt;
  run.options.continue_on_error = fields[5] == "yes";
  run.options.keys = fields[6];
  run.digest = fields[7];
  return run;
}

std::string HeadlessResult::OutcomeLine() const {
  switch (outcome) {
    case Outcome::kEnded:
      return "ended " + std::to_string(exit_code);
    case Outcome::kWaiting:
      return "waiting";
    case Outcome::kUntil:
      return "until";
  }
  return {};
}

}  // namespace screen
