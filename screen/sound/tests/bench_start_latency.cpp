// How long after Play a sound reaches OpenAL Soft's mixer, on the null
// backend in real time. Calls fall at different points of the mixer's step;
// a hardware device adds its own buffer, reported as device_latency_ms.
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

void StartLatency(benchmark::State& state) {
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
    std::this_thread::sleep_for(std::chrono::microseconds(20000 + 3100 * (calls % 8)));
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
BENCHMARK(StartLatency)->UseManualTime()->Iterations(48)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace screen
