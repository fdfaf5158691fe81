#pragma once
// Drives an engine deterministically for tests: a fixed frame delta, a seed,
// scenes registered by the test, and frames stepped on demand.
//
//   engine::testing::Harness h;                 // 1/60 s frames, seed 1
//   h.RegisterScene("Main", 0, [](engine::Scene&) { engine::GameObject::Create("A"); });
//   h.Launch();  h.Step(3);  ASSERT_TRUE(h.RunUntil([&] { return done; }, 5.0));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::testing {

struct HarnessOptions {
  double frameDelta = 1.0 / 60;
  double fixedDelta = 0.02;
  std::uint32_t seed = 1;
  bool quietLog = true;  // keep stderr clean; the ring buffer still records
};

class Harness {
 public:
  explicit Harness(HarnessOptions options = {});
  ~Harness();

  Engine& engine() { return *engine_; }
  double frameDelta() const { return options_.frameDelta; }

  void RegisterScene(std::string name, int buildIndex, SceneManager::Builder builder);
  void Launch();
  // Asks for the load and steps the frame at whose end it happens.
  void LoadScene(std::string_view name);

  void Step(int frames = 1);
  // Steps as many frames as `seconds` of real time take.
  void RunFor(double seconds);
  // Steps until `done` holds (checked after each frame) or `timeoutSeconds` of
  // real frame time have passed; returns whether it held.
  bool RunUntil(const std::function<bool()>& done, double timeoutSeconds);
  void SetTimeScale(double scale);

  // Input seam: the action runs at the start of the next frame, in the input
  // phase, before anything else sees the frame.
  void QueueInput(std::function<void()> action);

  std::vector<LogEntry> LogEntries() const { return Log::Recent(); }
  bool LogContains(std::string_view fragment) const { return Log::Contains(fragment); }
  bool LogContains(std::string_view fragment, LogLevel level) const {
    return Log::Contains(fragment, level);
  }

 private:
  HarnessOptions options_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::testing
