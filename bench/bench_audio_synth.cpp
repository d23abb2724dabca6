// Cost of synthesising the game's sounds at load, per kind of clip.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"

#include <string>

namespace {

// The whole load is timed on every pass, and since the clip lives only inside the loop body,
// releasing it is timed too.
void loadClip(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    auto clip = engine::AudioClip::loadFrom(SIDESTRIKE_ASSETS_DIR, path);
    benchmark::DoNotOptimize(clip);
  }
}

BENCHMARK_CAPTURE(loadClip, hit, std::string("Audio/Hit1"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadClip, heavyImpact, std::string("Weapons/sounds/impacts/heavy/4"))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(loadClip, heavySwing, std::string("Weapons/sounds/swings/heavy/4"))
    ->Unit(benchmark::kMicrosecond);
// Music is reported in milliseconds and the short sounds above in microseconds; the unit changes
// only how results print, not what is measured.
BENCHMARK_CAPTURE(loadClip, menuMusic, std::string("Music/Menu"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadClip, streetMusic, std::string("Music/Street"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
