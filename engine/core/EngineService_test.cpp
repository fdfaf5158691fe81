// Services run in each frame phase in their fixed rank order, whatever order
// they were first used in.
#include "engine/core/EngineService.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/anim/TweenService.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/InputService.h"
#include "engine/net/WebRequests.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UIRuntime.h"

using namespace engine;
using engine::testing::Harness;
using Calls = std::vector<std::string>;

namespace {

Calls* record = nullptr;

// Writes "R<tag>.<phase>" for every phase call.
template <int Tag>
struct Recorder : EngineService {
  std::function<void()> onInput;  // runs once, in the first OnInput
  void Note(const char* phase) { record->push_back("R" + std::to_string(Tag) + "." + phase); }
  void OnInput() override {
    Note("input");
    if (auto once = std::exchange(onInput, nullptr)) once();
  }
  void OnFixedStep(double) override { Note("fixed"); }
  void OnAfterFixedSteps() override { Note("afterFixed"); }
  void OnEndOfFrame() override { Note("end"); }
};

}  // namespace

// R1 ranks among the input services, R2 between the catalogue and audio; R3
// and R4 take the default rank.
template <>
struct engine::ServiceRank<Recorder<1>> {
  static constexpr int value = 25;
};
template <>
struct engine::ServiceRank<Recorder<2>> {
  static constexpr int value = 45;
};

namespace {

// The name of each service this test knows, in the engine's phase order.
Calls KnownInOrder(Engine& e) {
  Calls out;
  for (EngineService* s : e.services()) {
    if (dynamic_cast<InputService*>(s)) out.push_back("Input");
    if (dynamic_cast<WebRequests*>(s)) out.push_back("Web");
    if (dynamic_cast<AssetCatalog*>(s)) out.push_back("Catalog");
    if (dynamic_cast<AudioSystem*>(s)) out.push_back("Audio");
    if (dynamic_cast<TweenService*>(s)) out.push_back("Tweens");
    if (dynamic_cast<Physics2D*>(s)) out.push_back("Physics");
    if (dynamic_cast<ui::UIRuntime*>(s)) out.push_back("UI");
    if (dynamic_cast<Recorder<1>*>(s)) out.push_back("R1");
    if (dynamic_cast<Recorder<2>*>(s)) out.push_back("R2");
    if (dynamic_cast<Recorder<3>*>(s)) out.push_back("R3");
    if (dynamic_cast<Recorder<4>*>(s)) out.push_back("R4");
  }
  return out;
}

void UseInOrder(Engine& e, bool reversed) {
  std::vector<std::function<void()>> uses = {
      [&] { e.Service<InputService>(); },  [&] { e.Service<Recorder<1>>(); },
      [&] { e.Service<WebRequests>(); },   [&] { e.Service<AssetCatalog>(); },
      [&] { e.Service<Recorder<2>>(); },   [&] { e.Service<AudioSystem>(); },
      [&] { e.Service<TweenService>(); },  [&] { e.Service<Physics2D>(); },
      [&] { e.Service<ui::UIRuntime>(); }, [&] { e.Service<Recorder<3>>(); },
      [&] { e.Service<Recorder<4>>(); },
  };
  if (reversed) std::reverse(uses.begin(), uses.end());
  for (auto& use : uses) use();
}

}  // namespace

TEST(EngineService, PhaseOrderIsTheRankTableWhateverTheFirstUse) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "first used in reverse" : "first used in rank order");
    Calls calls;
    record = &calls;
    Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
    h.Launch();
    UseInOrder(h.engine(), reversed);
    // Equal ranks keep their first-use order.
    Calls tail = reversed ? Calls{"R4", "R3"} : Calls{"R3", "R4"};
    Calls table = {"Input", "R1", "Web", "Catalog", "R2", "Audio", "Tweens", "Physics", "UI"};
    table.insert(table.end(), tail.begin(), tail.end());
    EXPECT_EQ(KnownInOrder(h.engine()), table);

    h.Step();
    EXPECT_EQ(calls,
              (Calls{"R1.input", "R2.input", tail[0] + ".input", tail[1] + ".input", "R1.fixed",
                     "R2.fixed", tail[0] + ".fixed", tail[1] + ".fixed", "R1.afterFixed",
                     "R2.afterFixed", tail[0] + ".afterFixed", tail[1] + ".afterFixed", "R1.end",
                     "R2.end", tail[0] + ".end", tail[1] + ".end"}));
    record = nullptr;
  }
}

TEST(EngineService, ServiceFirstUsedMidPhaseJoinsThePassOnlyIfItRanksLater) {
  Calls calls;
  record = &calls;
  Harness h;
  h.Launch();
  h.engine().Service<Recorder<2>>().onInput = [&] {
    h.engine().Service<Recorder<1>>();  // ranks earlier: from the next phase
    h.engine().Service<Recorder<3>>();  // ranks later: in this pass
  };
  h.Step();
  // R1 joins from the next phase on; R2 is not called twice.
  EXPECT_EQ(calls, (Calls{"R2.input", "R3.input", "R1.afterFixed", "R2.afterFixed",
                          "R3.afterFixed", "R1.end", "R2.end", "R3.end"}));
  record = nullptr;
}

// Lookups are remembered between calls: an answer must not outlive a service
// coming or going, nor the engine it came from, even when a new engine takes
// the old one's place in memory.
TEST(EngineService, FindServiceFollowsServicesComingAndGoingAndEngines) {
  Calls calls;
  record = &calls;
  std::optional<Engine> e;
  e.emplace();
  EXPECT_EQ(e->FindService<Recorder<4>>(), nullptr);
  Recorder<4>* first = &e->Service<Recorder<4>>();
  EXPECT_EQ(e->FindService<Recorder<4>>(), first);
  e.reset();
  e.emplace();  // the same storage
  EXPECT_EQ(e->FindService<Recorder<4>>(), nullptr);
  Recorder<4>* second = &e->Service<Recorder<4>>();
  EXPECT_EQ(e->FindService<Recorder<4>>(), second);
  e.reset();
  record = nullptr;
}
