#include "engine/testing/Harness.h"

#include <cmath>
#include <cstdlib>

#include "engine/testing/TempFolder.h"

namespace engine::testing {
namespace {

// Tests never touch the player's real data folder: a test process that names
// no data folder keeps its default one in a temporary folder of its own.
struct PrivateDataHome {
  PrivateDataHome() { setenv("XDG_DATA_HOME", folder.path().c_str(), 1); }
  TempFolder folder;
};
PrivateDataHome privateDataHome;

class InjectedInput final : public EngineService {
 public:
  std::vector<std::function<void()>> queued;
  void OnInput() override {
    auto actions = std::move(queued);
    queued.clear();
    for (auto& a : actions) a();
  }
};

}  // namespace
}  // namespace engine::testing

// Queued actions feed this frame's input: they run before InputService reads it.
template <>
struct engine::ServiceRank<engine::testing::InjectedInput> {
  static constexpr int value = 10;
};

namespace engine::testing {

Harness::Harness(HarnessOptions options) : options_(options) {
  Log::Clear();
  Log::SetStderrEnabled(!options.quietLog);
  EngineOptions eo;
  eo.fixedDeltaTime = options.fixedDelta;
  eo.seed = options.seed;
  engine_ = std::make_unique<Engine>(eo);
}

Harness::~Harness() {
  engine_.reset();
  Log::SetStderrEnabled(true);
}

void Harness::RegisterScene(std::string name, int buildIndex, SceneManager::Builder builder) {
  SceneManager::Register(std::move(name), buildIndex, std::move(builder));
}

void Harness::Launch() { engine_->Launch(); }

void Harness::LoadScene(std::string_view name) {
  SceneManager::LoadScene(name);
  Step();
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Step(options_.frameDelta);
}

void Harness::RunFor(double seconds) {
  Step(static_cast<int>(std::ceil(seconds / options_.frameDelta - 1e-9)));
}

bool Harness::RunUntil(const std::function<bool()>& done, double timeoutSeconds) {
  int maxFrames = static_cast<int>(std::ceil(timeoutSeconds / options_.frameDelta));
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

void Harness::SetTimeScale(double scale) { engine_->clock().timeScale = scale < 0 ? 0 : scale; }

void Harness::QueueInput(std::function<void()> action) {
  engine_->Service<InjectedInput>().queued.push_back(std::move(action));
}

}  // namespace engine::testing
