#pragma once
// Plays the main road as a child would: only taps on what is on the screen,
// found by object name, from the privacy dialog through the hub, the islands
// map, an island's level map, the level selection and a lesson to its result.
// How a tap reaches the game and how a frame passes is up to the hands: the
// harness's pointer injection headless, SDL's own mouse events in a window.
//
//   game::testing::HarnessHands hands(h);  game::testing::RoadPlayer road(hands);
//   ASSERT_TRUE(road.AgreeToPrivacy());  ASSERT_TRUE(road.OpenIslandsFromHub());
//   ASSERT_TRUE(road.OpenIsland(0));  ASSERT_TRUE(road.PlayMapLevel(1));
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequests.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/lessons/core/MathGameManager.h"

namespace game::testing {

class RoadHands {
 public:
  virtual ~RoadHands() = default;
  // A press and a release at one screen point, with the frames they take.
  virtual void Tap(engine::Vector2 screenPoint) = 0;
  // One frame.
  virtual void Step() = 0;
};

// The headless harness: taps through its pointer injection; a frame lets a
// request in flight catch up first.
class HarnessHands : public RoadHands {
 public:
  explicit HarnessHands(engine::testing::Harness& h) : h_(h), input_(h) {}
  void Tap(engine::Vector2 p) override { input_.Tap(p); }
  void Step() override {
    if (auto* net = engine::WebRequests::Current(); net && net->InFlight() > 0)
      net->WaitForActivity(1);
    h_.Step();
  }

 private:
  engine::testing::Harness& h_;
  engine::testing::InputDriver input_;
};

class RoadPlayer {
 public:
  static constexpr const char* kAgree = "PrivacyDialog/Panel/AgreeBtn";
  static constexpr const char* kWinPopup = "WinLosePopUp/Popup WIN HOLDER";

  explicit RoadPlayer(RoadHands& hands) : hands_(hands) {}

  // Called with a screen's name each time the road reaches it (screenshots).
  std::function<void(const std::string&)> onScreen;

  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  static bool Shown(std::string_view path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    return obj && obj->activeInHierarchy();
  }
  // The stars the island map's card of level n shows (the reference card it
  // copies), -1 for a closed or unknown card.
  static int CardStars(int n) {
    const std::string level = "LevelsWorld0/Level" + std::to_string(n);
    auto sprite = [](const std::string& path) -> const void* {
      engine::GameObject* obj = engine::GameObject::Find(path);
      auto* renderer = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
      return renderer ? renderer->sprite.get() : nullptr;
    };
    const void* card = sprite(level + "/Level" + std::to_string(n) + "Move");
    for (int s = 0; s <= 3; ++s)
      if (card && card == sprite("RefCardStar" + std::to_string(s))) return s;
    return -1;
  }

  // Frames until `done` holds, under a wall-clock guard.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds guard = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      hands_.Step();
    }
    return true;
  }
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) hands_.Step();
  }
  bool WaitForScene(const std::string& scene) {
    if (!RunUntil([&] { return Active() == scene; })) return Fail("never reached " + scene);
    RunFor(1.5);  // the door opens and the screen settles
    return true;
  }

  // A tap on the object at `path`: a UI element through its canvas, a world
  // object through the last camera that draws its layer.
  bool Tap(std::string_view path) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    if (!obj || !obj->activeInHierarchy()) return Fail("nothing to tap at " + std::string(path));
    std::optional<engine::Vector2> at = ScreenPointOf(obj);
    if (!at) return Fail("no screen point for " + std::string(path));
    hands_.Tap(*at);
    return true;
  }

  // ---- the screens of the road ----
  bool AgreeToPrivacy() {
    if (!RunUntil([] { return Shown(kAgree); })) return Fail("no privacy dialog");
    Show("privacy");
    return Tap(kAgree) && WaitForScene("MainScene");
  }
  bool OpenIslandsFromHub() {
    Show("hub");
    return Tap("Play") && WaitForScene("All Maps");
  }
  bool OpenIsland(int index) {
    Show("islands");
    return Tap("AllWorlds_holder/" + std::to_string(index)) &&
           WaitForScene(MathGame::Core::MathGameCompletion::FallbackMapScene(index));
  }
  // The level's card, then Play on its mission popup.
  bool PlayMapLevel(int level) {
    Show("island-map");
    if (!Tap("LevelsWorld0/Level" + std::to_string(level))) return false;
    if (!RunUntil([] { return Shown("Button_MissionPlay"); })) return Fail("no mission popup");
    RunFor(0.6);  // the popup has come in
    Show("mission-popup");
    return Tap("Button_MissionPlay");
  }
  bool PlaySubLevel(int n) {
    if (!WaitForScene("LevelSelection")) return false;
    Show("level-selection-" + std::to_string(n));
    return Tap("Level-" + std::to_string(n)) && WaitForScene("MathGame");
  }
  // Answers each game of the lesson until the result popup shows.
  bool PlayLesson(const std::string& shotName) {
    int answered = 0;
    while (!Shown(kWinPopup)) {
      if (answered > 40) return Fail("the lesson does not end");
      if (answered == 0) Show(shotName);
      if (!AnswerCurrentGame()) return false;
      ++answered;
      if (!RunUntil([&] { return Shown(kWinPopup) || LevelIndex() >= answered; }))
        return Fail("an answer did not finish its level");
      RunFor(0.3);
    }
    RunFor(1.0);  // the stars light up
    Show(shotName + "-result");
    return true;
  }
  bool NextFromPopup() { return Tap(std::string(kWinPopup) + "/Button Next_Win"); }

  // ---- the answerers: read the board, tap the right answer ----
  bool AnswerCurrentGame() {
    auto* manager = engine::FindObjectOfType<MathGame::Core::MathGameManager>(false);
    if (!manager || !manager->CurrentLesson()) return Fail("no lesson playing");
    const auto& lesson = *manager->CurrentLesson();
    const int index = manager->CurrentLevelIndex();
    if (index < 0 || index >= static_cast<int>(lesson.levels.size())) return Fail("no level");
    const MathGame::Core::LevelConfig& level = lesson.levels[index];
    if (lesson.gameType == "CountWithin10") return AnswerCount();
    if (lesson.gameType == "DotClickCount") return AnswerDots(level);
    return Fail("no answerer for " + lesson.gameType);
  }

 private:
  static constexpr const char* kBoard = "MathGameManager/MathGameRoot";

  static int LevelIndex() {
    auto* manager = engine::FindObjectOfType<MathGame::Core::MathGameManager>(false);
    return manager ? manager->CurrentLevelIndex() : -1;
  }
  static std::vector<engine::GameObject*> BoardItems(std::string_view prefix) {
    std::vector<engine::GameObject*> items;
    if (engine::GameObject* board = engine::GameObject::Find(kBoard))
      for (engine::Transform* child : board->transform()->children())
        if (child->gameObject()->activeInHierarchy() &&
            child->gameObject()->name().starts_with(prefix))
          items.push_back(child->gameObject());
    return items;
  }
  // As many pictures as are on the board: that number's button.
  bool AnswerCount() {
    const auto items = BoardItems("Item_");
    if (items.empty()) return Fail("no pictures to count");
    return Tap("MathGameCanvas/Choices/Button_" + std::to_string(items.size()));
  }
  // Every picture the level asks for, one tap each.
  bool AnswerDots(const MathGame::Core::LevelConfig& level) {
    std::set<std::string> wanted;
    for (const std::string& path :
         MathGame::Core::LevelParamUtils::GetStringArray(&level, "targetSprites"))
      wanted.insert(path.substr(path.find_last_of('/') + 1));
    bool tapped = false;
    for (engine::GameObject* item : BoardItems("DotItem_")) {
      auto* renderer = item->GetComponent<engine::SpriteRenderer>();
      if (!renderer || !renderer->sprite || !wanted.contains(renderer->sprite->name)) continue;
      if (!Tap(std::string(kBoard) + "/" + item->name())) return false;
      RunFor(0.25);
      tapped = true;
    }
    return tapped || Fail("no picture the level asks for");
  }

  static std::optional<engine::Vector2> ScreenPointOf(engine::GameObject* obj) {
    if (obj->GetComponent<engine::ui::RectTransform>())
      return engine::testing::InputDriver::ScreenCenterOf(obj);
    engine::Camera* seeing = nullptr;
    for (engine::Camera* camera : engine::Camera::allCameras())
      if (camera->cullingMask() & (1 << obj->layer())) seeing = camera;
    if (!seeing) return std::nullopt;
    engine::Vector3 p = seeing->WorldToScreenPoint(obj->transform()->position());
    return engine::Vector2{p.x, p.y};
  }
  void Show(const std::string& screen) {
    if (onScreen) onScreen(screen);
  }
  static bool Fail(const std::string& why) {
    engine::Log::Error("[RoadPlayer] " + why + " (scene " + Active() + ")");
    return false;
  }

  RoadHands& hands_;
};

}  // namespace game::testing
