#pragma once
// Plays the main road as a child would: only taps on what is on the screen,
// found by object name, from the privacy dialog through the hub, the islands
// map, an island's level map, the level selection and a lesson to its result.
// Each lesson is answered from what its board shows: the pictures counted,
// the runner ahead picked, the pictures dragged to their bins. Each level's
// guide line must be heard; one that is not is recorded in `unheardGuides`.
// How a tap reaches the game and how a frame passes is up to the hands: the
// harness's pointer injection headless, SDL's own mouse events in a window.
//
//   game::testing::HarnessHands hands(h);  game::testing::RoadPlayer road(hands);
//   ASSERT_TRUE(road.AgreeToPrivacy());  ASSERT_TRUE(road.OpenIslandsFromHub());
//   ASSERT_TRUE(road.OpenIsland(0));  ASSERT_TRUE(road.PlayMapLevel(1));
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/WebRequests.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/store/StagesParser.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/lessons/games/CompareFasterSlowerGameController.h"
#include "game/maps/levelmap/KameraMovement.h"

namespace game::testing {

class RoadHands {
 public:
  virtual ~RoadHands() = default;
  // A press and a release at one screen point, with the frames they take.
  virtual void Tap(engine::Vector2 screenPoint) = 0;
  // One frame.
  virtual void Step() = 0;
  // A press at `from`, `frames` moves to `to`, a short hold there and the
  // release. Hands that cannot drag say so.
  virtual bool Drag(engine::Vector2 /*from*/, engine::Vector2 /*to*/, int /*frames*/) {
    return false;
  }
};

// The headless harness: taps through its pointer injection; a frame lets a
// request in flight catch up first.
class HarnessHands : public RoadHands {
 public:
  // Frames held at a drag's end: a dragged item eases after the finger.
  static constexpr int kDragHold = 20;
  explicit HarnessHands(engine::testing::Harness& h) : h_(h), input_(h) {}
  void Tap(engine::Vector2 p) override { input_.Tap(p); }
  bool Drag(engine::Vector2 from, engine::Vector2 to, int frames) override {
    input_.Drag(from, to, frames, kDragHold);
    return true;
  }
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
  // "<lesson> <level>: <clip>" for each level started whose guide clip did
  // not play.
  std::vector<std::string> unheardGuides;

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

  // A press on `from`, carried onto `to` and released there (a dragged item).
  bool DragOnto(engine::GameObject* from, engine::GameObject* to, int frames = 12) {
    if (!from || !to) return Fail("nothing to drag");
    const auto a = ScreenPointOf(from), b = ScreenPointOf(to);
    if (!a || !b) return Fail("no screen point for " + from->name() + " or " + to->name());
    if (!hands_.Drag(*a, *b, frames)) return Fail("these hands cannot drag");
    return true;
  }

  // A finger's swipe from the object at `path`, `pixels` up the screen
  // (negative: down), as a list is scrolled.
  bool Swipe(std::string_view path, float pixels) {
    engine::GameObject* obj = engine::GameObject::Find(path);
    if (!obj || !obj->activeInHierarchy()) return Fail("nothing to swipe at " + std::string(path));
    std::optional<engine::Vector2> at = ScreenPointOf(obj);
    if (!at) return Fail("no screen point for " + std::string(path));
    if (!hands_.Drag(*at, {at->x, at->y + pixels}, 12)) return Fail("these hands cannot drag");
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
    // The monkey walks to a card it is not on first; the popup comes up
    // for that level when it arrives (until then Play sits off the screen).
    // A TV on the way stops it with its offer, which the child declines.
    auto popupFor = [level] {
      return Shown("Button_MissionPlay") && maps::KameraMovement::makniPopup != 0 &&
             frame::StagesParser::currStageIndex == level - 1;
    };
    if (!RunUntil([&] { return popupFor() || maps::KameraMovement::makniPopup == kTvOffer; }))
      return Fail("no mission popup for level " + std::to_string(level));
    if (!popupFor()) {
      RunFor(0.6);
      Show("tv-offer");
      if (!Tap("Button_WatchVideoNO")) return false;
      if (!RunUntil(popupFor)) return Fail("no mission popup for level " + std::to_string(level));
    }
    RunFor(0.6);  // the popup has come in
    Show("mission-popup");
    return Tap("Button_MissionPlay");
  }
  bool PlaySubLevel(int n) {
    if (!WaitForScene("LevelSelection")) return false;
    Show("level-selection-" + std::to_string(n));
    levelSince_ = engine::Time::unscaledTime();
    return Tap("Level-" + std::to_string(n)) && WaitForScene("MathGame");
  }
  // Answers each game of the lesson until the result popup shows.
  bool PlayLesson(const std::string& shotName) {
    int answered = 0;
    while (!Shown(kWinPopup)) {
      if (answered > 40) return Fail("the lesson does not end");
      if (answered == 0) Show(shotName);
      CheckGuideHeard();
      levelSince_ = engine::Time::unscaledTime();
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
    if (lesson.gameType == "Recognize1to5") return AnswerNumber();
    if (lesson.gameType == "CompareFasterSlower") return AnswerRace();
    if (lesson.gameType == "Classify") return AnswerSorting();
    return Fail("no answerer for " + lesson.gameType);
  }

  // The current level's guide clip played since the level began.
  void CheckGuideHeard() {
    auto* manager = engine::FindObjectOfType<MathGame::Core::MathGameManager>(false);
    if (!manager || !manager->CurrentLesson()) return;
    const auto& lesson = *manager->CurrentLesson();
    const int index = manager->CurrentLevelIndex();
    if (index < 0 || index >= static_cast<int>(lesson.levels.size())) return;
    const auto& level = lesson.levels[index];
    const std::string path =
        MathGame::Core::LevelParamUtils::GetString(&level, "guideAudio", "");
    const std::string clip = path.substr(path.find_last_of('/') + 1);
    const std::string where = lesson.id + " " + level.levelId + ": ";
    if (clip.empty()) return unheardGuides.push_back(where + "no guide line");
    for (const engine::AudioPlay& play :
         engine::Engine::Current().Service<engine::AudioSystem>().plays())
      if (play.clip == clip && play.time >= levelSince_) return;
    unheardGuides.push_back(where + clip);
    engine::Log::Error("[RoadPlayer] " + where + "the guide " + clip + " did not play");
  }

 private:
  static constexpr const char* kBoard = "MathGameManager/MathGameRoot";
  // The island map's popup state while a TV offers its video.
  static constexpr int kTvOffer = 4;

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
  bool AnswerCount(const char* buttons = "MathGameCanvas/Choices") {
    const auto items = BoardItems("Item_");
    if (items.empty()) return Fail("no pictures to count");
    return Tap(std::string(buttons) + "/Button_" + std::to_string(items.size()));
  }
  bool AnswerNumber() { return AnswerCount("MathGameCanvas/NumButtons"); }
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
  // The race watched until one runner is clearly ahead: that lane's button
  // (the left runner races on the upper lane).
  bool AnswerRace() {
    auto x = [](const char* runner) {
      engine::GameObject* obj = engine::GameObject::Find(std::string(kBoard) + "/" + runner);
      return obj ? obj->transform()->position().x : 0.0f;
    };
    if (!RunUntil([&] { return std::abs(x("Runner_Left") - x("Runner_Right")) > 0.5f; },
                  std::chrono::seconds(10)))
      return Fail("the runners never part");
    const bool upperAhead = x("Runner_Left") > x("Runner_Right");
    return Tap(std::string("MathGameCanvas/Choice/Button_") +
               (upperAhead ? MathGame::Games::CompareFasterSlowerGameController::LeftLabel
                           : MathGame::Games::CompareFasterSlowerGameController::RightLabel));
  }
  // Each picture dragged into the bin of its kind ("<kind>_Item_<n>" goes to
  // "Bins/Bin_<kind>"); a picture that came back (another one was picked
  // up under the finger) is tried again.
  bool AnswerSorting() {
    const int before = LevelIndex();
    for (int round = 0; round < 4; ++round) {
      std::vector<std::string> names;
      for (engine::GameObject* item : BoardItems(""))
        if (item->name().find("_Item_") != std::string::npos) names.push_back(item->name());
      if (names.empty()) return round > 0 || Fail("no pictures to sort");
      for (const std::string& name : names) {
        if (LevelIndex() != before) return true;
        if (!DragToBin(name)) return false;
      }
    }
    return true;
  }
  bool DragToBin(const std::string& name) {
    engine::GameObject* item = engine::GameObject::Find(std::string(kBoard) + "/" + name);
    if (!item || !item->activeInHierarchy()) return true;  // already taken
    const std::string kind = name.substr(0, name.find("_Item_"));
    engine::GameObject* bin = engine::GameObject::Find(std::string(kBoard) + "/Bins/Bin_" + kind);
    if (!bin) return Fail("no bin for " + name);
    const auto from = ScreenPointOf(item), to = ScreenPointOf(bin);
    if (!from || !to) return Fail("no screen point for " + name);
    if (!hands_.Drag(*from, *to, 12)) return Fail("these hands cannot drag");
    RunFor(0.25);
    return true;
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
  double levelSince_ = 0;
};

}  // namespace game::testing
