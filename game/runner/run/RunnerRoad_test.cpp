// Runs as a child plays them, by taps on the screen only: through the loading
// screen, the start tap on the cover, jumps over gaps and onto baboons, coins,
// then the end popups and their buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics3d/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/run/Manage.h"
#include "game/runner/run/RunScenes.h"
#include "game/runner/run/testing/RunnerGameWorld.h"

namespace game::runner::run {
namespace {

using engine::GameObject;
using frame::StagesParser;
using player::MonkeyController2D;
using testing::RunnerGameWorld;
using State = MonkeyController2D::State;

constexpr const char* kKeep =
    "Keep Playing HOLDER/AnimationHolderGlavni/AnimationHolder/Popup za Keep Playing/";
constexpr const char* kLose = "Level Win_Lose SCENA/Popup za LOSE HOLDER";
constexpr const char* kBonusWin = "Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS/Popup za WIN/";

struct Road : RunnerGameWorld {
  static engine::Transform* T(const std::string& path) {
    auto* m = Manage::Instance();
    return m ? m->transform()->Find(path) : nullptr;
  }
  static bool ColliderOn(const std::string& path) {
    auto* t = T(path);
    auto* c = t ? t->gameObject()->GetComponent<engine::Collider>() : nullptr;
    return c && c->enabled();
  }
  void TapOn(const std::string& path) {
    auto* gui = GameObject::Find("GUICamera")->GetComponent<engine::Camera>();
    engine::Vector3 at = gui->WorldToScreenPoint(T(path)->position());
    input->Tap({at.x, at.y});
  }
  // The start tap once the cover has left.
  bool Start() {
    if (!h->RunUntil([] { return GateOpen(); }, 3)) return false;
    input->Tap({640, 360});
    auto* m = MonkeyController2D::Instance();
    return m && m->state == State::running;
  }
  // A baboon standing a short run ahead, where a jump now comes down on it.
  static bool BaboonAhead(const MonkeyController2D& m) {
    engine::Vector3 p = m.transform()->position();
    for (GameObject* e : GameObject::FindGameObjectsWithTag("Enemy")) {
      if (!e->activeInHierarchy()) continue;
      engine::Vector3 q = e->transform()->position();
      if (q.x > p.x + 2.5f && q.x < p.x + 4.5f && std::abs(q.y - p.y) < 2) return true;
    }
    return false;
  }
  // Plays until `done`, jumping at gaps (when `jumpGaps`) and at baboons.
  template <class Done>
  bool PlayUntil(Done done, double seconds, bool jumpGaps) {
    double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until) {
      if (done()) return true;
      auto* m = MonkeyController2D::Instance();
      if (jumpGaps && m && m->state == State::wasted) break;  // a lost run ends the try
      if (jumpGaps && m && m->state == State::running && (!GroundAhead(*m) || BaboonAhead(*m))) {
        input->Press({900, 360});
        h->Step(20);
        input->Release();
      }
      h->Step();
    }
    return done();
  }
};

// The bonus level appends its finish piece after the start pieces: the run
// ends at its line with the win popup.
TEST(RunnerRoad, TheBonusLevelIsPlayedByTapsToItsFinishAndItsNextButtonOpensTheLesson) {
  Road g;
  RunnerGameWorld::ChooseLevel(1, 4);
  StagesParser::bonusLevel = true;
  ASSERT_TRUE(g.ThroughLoadingScreen(kBonusLevel)) << g.Active();
  ASSERT_TRUE(g.Start());
  // Something on the way still ends a run that only jumps gaps and baboons.
  MonkeyController2D::Instance()->invincible = true;
  const std::string next = std::string(kBonusWin) + "Button Next_Win";
  ASSERT_TRUE(g.PlayUntil([&] { return Road::ColliderOn(next); }, 60, true))
      << "monkey at " << MonkeyController2D::Instance()->transform()->position().x;
  EXPECT_EQ(MonkeyController2D::Instance()->state, State::completed);
  EXPECT_GT(Manage::coinsCollected, 0);
  g.TapOn(next);
  ASSERT_TRUE(g.h->RunUntil([] { return RunnerGameWorld::Active() == "MathGame"; }, 3));
  EXPECT_EQ(engine::PlayerPrefs::GetString("MathGame_LessonId"), "lesson_02_count");
  StagesParser::bonusLevel = false;
}

// A world level whose scene offers one revive a run: no jumps, a fall into the
// first gap, the offer, declined, and the lose popup.
TEST(RunnerRoad, AWorldLevelLostAtAGapOffersKeepPlayingAndTheCancelShowsTheLosePopup) {
  Road g;
  RunnerGameWorld::ChooseLevel(0, 2);
  ASSERT_TRUE(g.ThroughLoadingScreen(WorldLevelName(0))) << g.Active();
  Manage::Instance()->keepPlayingCount = 0;  // the scene's setting for one revive a run
  ASSERT_TRUE(g.Start());
  ASSERT_TRUE(g.PlayUntil([] { return Manage::Instance()->makniPopup == 3; }, 60, false));
  EXPECT_EQ(MonkeyController2D::Instance()->state, State::wasted);
  g.h->RunFor(0.6);  // the offer slides up
  EXPECT_FALSE(g.T(kLose)->gameObject()->activeSelf());
  g.TapOn(std::string(kKeep) + "Button Cancel");
  g.h->RunFor(0.6);
  EXPECT_TRUE(g.T(kLose)->gameObject()->activeSelf());
  g.TapOn(std::string(kLose) + "/Popup za LOSE/Button Mapa_Failed");
  ASSERT_TRUE(g.h->RunUntil([] { return RunnerGameWorld::Active() == "MathGame"; }, 3));
  EXPECT_EQ(engine::PlayerPrefs::GetString("MathGame_LessonId"), "lesson_02_count");
}

}  // namespace
}  // namespace game::runner::run
