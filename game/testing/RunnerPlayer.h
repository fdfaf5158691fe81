#pragma once
// Plays a runner level as a child would, by taps and held presses on the
// screen only: the start tap on the cover, a held jump where the ground ends
// or a baboon or a power-up is ahead, a second held tap (double jump and
// glide) when a jump falls short, then the end popups' buttons. How a press
// reaches the game and how a frame passes is up to the hands: the harness's
// pointer injection headless, SDL's own mouse events in a window.
//
//   game::testing::HarnessRunnerHands hands(h);  game::testing::RunnerPlayer run(hands);
//   ASSERT_TRUE(run.ThroughLoadingScreen("_Level 1 Banana"));  ASSERT_TRUE(run.Start());
//   ASSERT_TRUE(run.PlayUntil([] { return RunnerPlayer::ButtonOn(next); }, 60));
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/runner/enemies/BabunDogadjaji_new.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/run/Manage.h"
#include "game/testing/RoadPlayer.h"

namespace game::testing {

// Hands that can also hold a press over several frames.
class RunnerHands : public RoadHands {
 public:
  virtual void Press(engine::Vector2 screenPoint) = 0;
  virtual void Release() = 0;
};

class HarnessRunnerHands : public RunnerHands {
 public:
  explicit HarnessRunnerHands(engine::testing::Harness& h) : h_(h), input_(h) {}
  void Tap(engine::Vector2 p) override { input_.Tap(p); }
  void Press(engine::Vector2 p) override { input_.Press(p); }
  void Release() override { input_.Release(); }
  bool Drag(engine::Vector2 from, engine::Vector2 to, int frames) override {
    input_.Drag(from, to, frames, HarnessHands::kDragHold);
    return true;
  }
  void Step() override { h_.Step(); }

 private:
  engine::testing::Harness& h_;
  engine::testing::InputDriver input_;
};

class RunnerPlayer {
 public:
  using Monkey = runner::player::MonkeyController2D;
  using State = Monkey::State;
  using Manage = runner::run::Manage;

  static constexpr const char* kWin = "Level Win_Lose SCENA/Popup za WIN HOLDER/Popup za WIN/";
  static constexpr const char* kBonusWin =
      "Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS/Popup za WIN/";
  static constexpr const char* kLose = "Level Win_Lose SCENA/Popup za LOSE HOLDER";
  static constexpr const char* kKeep =
      "Keep Playing HOLDER/AnimationHolderGlavni/AnimationHolder/Popup za Keep Playing/";

  // What the run has done so far.
  struct Seen {
    bool gapJumped = false, coin = false, stomp = false, powerUp = false;
  };

  explicit RunnerPlayer(RunnerHands& hands) : hands_(hands) {}

  // Called with a moment's name the first time the run reaches it
  // ("runner-gap", "runner-coins", "runner-stomp", "runner-power-up").
  std::function<void(const std::string&)> onScreen;
  Seen seen;

  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  static engine::Transform* UnderManager(const std::string& path) {
    auto* m = Manage::Instance();
    return m ? m->transform()->Find(path) : nullptr;
  }
  // A button whose collider is on: the popup is in and takes taps.
  static bool ButtonOn(const std::string& path) {
    auto* t = UnderManager(path);
    auto* c = t ? t->gameObject()->GetComponent<engine::Collider>() : nullptr;
    return c && c->enabled();
  }
  // The text of a label under the run manager ("" when there is none).
  static std::string TextOf(const std::string& path) {
    auto* t = UnderManager(path);
    auto* text = t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    return text ? text->text : "";
  }
  // The points as a share of the level's three-star points.
  static float ShareOfThreeStars(int points) {
    return float(points) / float(runner::missions::MissionManager::points3Stars);
  }
  static bool GateOpen() {
    auto* go = engine::GameObject::Find("_GameManager/GO screen");
    auto* gate = go ? go->GetComponent<engine::Collider2D>() : nullptr;
    return gate && gate->enabled();
  }

  // Ground or a platform just ahead of the feet: where it ends, a jump is due.
  static bool GroundAhead(const Monkey& m) {
    engine::Vector3 p = m.transform()->position();
    return static_cast<bool>(
        engine::Physics2D::Raycast({p.x + 1.2f, p.y}, {0, -1}, 4, runner::kGroundAndPlatform));
  }

  void Step() { hands_.Step(); }
  void RunFor(double seconds) {
    const double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until) Step();
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const double until = engine::Time::time() + seconds;
    while (!done()) {
      if (engine::Time::time() >= until) return false;
      Step();
    }
    return true;
  }

  // The loading screen, which opens its next runner scene after 3 s.
  bool ThroughLoadingScreen(const std::string& expected) {
    if (!RunUntil([&] { return Active() == expected; }, 5))
      return Fail("the loading screen never opened " + expected);
    return true;
  }

  // The start tap once the cover has gone.
  bool Start() {
    if (!RunUntil(GateOpen, 3)) return Fail("the GO screen never took taps");
    hands_.Tap(kPlayfield);
    auto* m = Monkey::Instance();
    return (m && m->state == State::running) || Fail("the start tap did not start the run");
  }

  // Plays until `done`, with jumps when `jump`; a lost run ends the try.
  bool PlayUntil(const std::function<bool()>& done, double seconds, bool jump = true) {
    const double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until) {
      if (done()) return true;
      auto* m = Monkey::Instance();
      if (jump && m && m->state == State::wasted) break;
      if (jump && m) Decide(*m);
      Step();
      if (m) Notice(*m);
    }
    return done();
  }

  // Every way out of a run ends in the counting lesson.
  bool InTheLesson() {
    return RunUntil([] { return Active() == "MathGame"; }, 3) &&
           engine::PlayerPrefs::GetString("MathGame_LessonId") == "lesson_02_count";
  }

  // A tap on a world object under the run manager, through the interface camera.
  bool TapOn(const std::string& path) {
    engine::Transform* t = UnderManager(path);
    engine::GameObject* gui = engine::GameObject::Find("GUICamera");
    auto* cam = gui ? gui->GetComponent<engine::Camera>() : nullptr;
    if (!t || !cam) return Fail("nothing to tap at " + path);
    engine::Vector3 at = cam->WorldToScreenPoint(t->position());
    hands_.Tap({at.x, at.y});
    return true;
  }

 private:
  static constexpr engine::Vector2 kPlayfield{900, 360};
  static constexpr int kJumpFrames = 20, kRescueFrames = 30;

  // One frame's choice: go on holding, let go, or press.
  void Decide(const Monkey& m) {
    if (held_ > 0) {
      if (--held_ == 0) hands_.Release();
      return;
    }
    if (m.state == State::running) {
      rescued_ = false;
      const bool gap = !GroundAhead(m);
      if (gap || EnemyAhead(m) || PowerUpAhead(m)) {
        if (gap) gapJump_ = true;
        Hold(kJumpFrames);
      }
    } else if (m.state == State::jumped && !rescued_ && Falling(m) && !LandingAhead(m)) {
      rescued_ = true;
      Hold(kRescueFrames);
    }
  }
  void Hold(int frames) {
    hands_.Press(kPlayfield);
    held_ = frames;
  }

  // Marks the moments worth a picture, a few frames after they happen.
  void Notice(const Monkey& m) {
    Moment(seen.gapJumped, gapJump_ && m.state == State::jumped && !GroundBelow(m), "runner-gap");
    Moment(seen.coin, Manage::coinsCollected >= 5, "runner-coins");
    Moment(seen.stomp, Manage::baboonsKilled + Manage::fly_BaboonsKilled > 0, "runner-stomp");
    Moment(seen.powerUp, m.magnet || m.doublecoins || m.activeShield, "runner-power-up");
  }
  void Moment(bool& flag, bool now, const char* name) {
    if (flag || !now) return;
    flag = true;
    if (onScreen) onScreen(name);
  }

  static engine::Vector3 At(const Monkey& m) { return m.transform()->position(); }
  static bool GroundBelow(const Monkey& m) {
    engine::Vector3 p = At(m);
    return static_cast<bool>(
        engine::Physics2D::Raycast({p.x, p.y}, {0, -1}, 12, runner::kGroundAndPlatform));
  }
  // Something to come down on just ahead; a jump that will land on a
  // platform needs no second tap.
  static bool LandingAhead(const Monkey& m) {
    engine::Vector3 p = At(m);
    for (float dx : {0.0f, 1.0f})
      if (!engine::Physics2D::Raycast({p.x + dx, p.y}, {0, -1}, 12, runner::kGroundAndPlatform))
        return false;
    return true;
  }
  static bool Falling(const Monkey& m) {
    auto* rb = m.GetComponent<engine::Rigidbody2D>();
    return rb && rb->velocity().y < 0;
  }
  // Baboons are found by their behaviour: the tag sits on their colliders.
  static bool EnemyAhead(const Monkey& m) {
    engine::Vector3 p = At(m);
    for (auto* b : engine::FindObjectsOfType<runner::enemies::BabunDogadjaji_new>()) {
      engine::Vector3 q = b->transform()->position();
      if (q.x > p.x + 2.5f && q.x < p.x + 4.5f && std::abs(q.y - p.y) < 2) return true;
    }
    return false;
  }
  static bool PowerUpAhead(const Monkey& m) {
    engine::Vector3 p = At(m);
    for (auto* c : engine::FindObjectsOfType<engine::Collider2D>()) {
      const std::string& n = c->gameObject()->name();
      if (!c->enabled() || (n != "Magnet_collect" && n != "Shield_collect" &&
                            n != "DoubleCoins_collect"))
        continue;
      engine::Vector3 q = c->transform()->position();
      if (q.x > p.x + 2.5f && q.x < p.x + 4.5f && q.y > p.y + 0.5f && q.y < p.y + 5) return true;
    }
    return false;
  }
  static bool Fail(const std::string& why) {
    engine::Log::Error("[RunnerPlayer] " + why + " (scene " + Active() + ")");
    return false;
  }

  RunnerHands& hands_;
  int held_ = 0;
  bool rescued_ = false, gapJump_ = false;
};

}  // namespace game::testing
