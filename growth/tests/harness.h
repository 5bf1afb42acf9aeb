// Runs the growth aggregates, or one of their steps, on the headless host.
#pragma once

#include <functional>
#include <string>

#include "growth/impact_aggregate.h"
#include "growth/walker_aggregate.h"
#include "screen/headless/checks.h"
#include "screen/headless/gtest_checks.h"
#include "screen/headless/headless.h"
#include "screen/screen.h"

namespace growth::testing {

template <class Model>
struct GrowthRun {
  screen::HeadlessResult result;
  Model m;  // as the run left it
};

using screen::checks::CaseName;
using screen::checks::Ended;
using screen::checks::PaddedRow;
using screen::checks::Script;

// The whole program, from its title page, on a model the test can read.
inline GrowthRun<WalkerAggregate> RunCaspero(const screen::HeadlessOptions& options) {
  GrowthRun<WalkerAggregate> run;
  run.result = screen::RunHeadless([&] { RunWalkerAggregation(run.m); }, options);
  return run;
}

inline GrowthRun<ImpactAggregate> RunSokrell(const screen::HeadlessOptions& options) {
  GrowthRun<ImpactAggregate> run;
  run.result = screen::RunHeadless([&] { RunImpactAggregation(run.m); }, options);
  return run;
}

// `body` on a prepared model in mode 12, the random numbers seeded with
// `seed`.
template <class Model>
GrowthRun<Model> RunOn(Model m, double seed, const std::function<void(Model&)>& body,
                       const screen::HeadlessOptions& options = {}) {
  GrowthRun<Model> run;
  run.m = std::move(m);
  run.result = screen::RunHeadless(
      [&] {
        screen::SetScreenMode(12);
        screen::SeedRandom(seed);
        body(run.m);
      },
      options);
  return run;
}

}  // namespace growth::testing
