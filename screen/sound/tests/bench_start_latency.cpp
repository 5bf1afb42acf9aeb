// How long after Play a sound reaches OpenAL Soft's mixer, on the null
// backend in real time. Calls fall at different points of the mixer's step;
// a hardware device adds its own buffer, reported as device_latency_ms.
// After a silence the device rests, and the null backend's mixer takes its
// first step a whole step after it is resumed (a sound card's backend fills
// its buffer at once).
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "screen/core/music.h"
#include "screen/sound/openal_device.h"
#include "sound_test_support.h"

namespace screen {
namespace {

using Clock = std::chrono::steady_clock;

// Plays a cue after each `pause` and measures how long it takes to reach
// the mixer.
template <typename Pause>
void MeasureStartLatency(benchmark::State& state, Pause pause) {
  testing_support::UseExactNullOutput();
  SoundOpenResult opened = OpenSoundOutput();
  if (!opened.output) {
    state.SkipWithError(opened.message.c_str());
    return;
  }
  auto& output = static_cast<OpenAlOutput&>(*opened.output);
  Sound cue = *ToneSound(1000, 0.5);
  double longest = 0, total = 0;
  int calls = 0;
  for (auto _ : state) {
    while (output.QueuedSeconds() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pause(output, calls);
    int64_t first_frame = output.stream().NextSoundFrame();
    auto call = Clock::now();
    output.Play(cue);
    while (output.stream().MixedFrames() <= first_frame) {
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    double seconds = std::chrono::duration<double>(Clock::now() - call).count();
    state.SetIterationTime(seconds);
    longest = std::max(longest, seconds);
    total += seconds;
    ++calls;
  }
  ALCint64SOFT latency = 0;
  alcGetInteger64vSOFT(output.device(), ALC_DEVICE_LATENCY_SOFT, 1, &latency);
  state.counters["mean_ms"] = 1000 * total / calls;
  state.counters["max_ms"] = 1000 * longest;
  state.counters["device_latency_ms"] = latency * 1e-6;
  output.Close();
}

// Cues a few tens of milliseconds apart: the device keeps running.
void StartLatency(benchmark::State& state) {
  MeasureStartLatency(state, [](OpenAlOutput&, int calls) {
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + 3100 * (calls % 8)));
  });
}
BENCHMARK(StartLatency)->UseManualTime()->Iterations(48)->Unit(benchmark::kMillisecond);

// Each cue after the device has come to rest.
void StartLatencyAfterRest(benchmark::State& state) {
  MeasureStartLatency(state, [](OpenAlOutput& output, int calls) {
    while (!output.Resting() && output.stream().CanRest()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(3100 * (calls % 8)));
  });
}
BENCHMARK(StartLatencyAfterRest)->UseManualTime()->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace screen
