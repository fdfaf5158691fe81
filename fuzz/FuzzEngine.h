#pragma once
// One running engine for a whole fuzz run, for inputs read by components:
// made on the first call, after `prepare` (settings, folders), on one empty
// scene, and never torn down (the process ends with it).
//
//   engine::testing::Harness& h = fuzz::Engine("Hub", [] { Settings::Set("dataDir", ...); });
//   hub->AddComponent<TimeReward>();  h.Step(2);
#include <functional>
#include <string>

#include "engine/testing/Harness.h"

namespace fuzz {

inline engine::testing::Harness& Engine(const std::string& scene,
                                        const std::function<void()>& prepare = {}) {
  static engine::testing::Harness* harness = [&] {
    if (prepare) prepare();
    auto* h = new engine::testing::Harness();
    h->RegisterScene(scene, 0, [](engine::Scene&) {});
    h->Launch();
    return h;
  }();
  return *harness;
}

}  // namespace fuzz
