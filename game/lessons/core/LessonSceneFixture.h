#pragma once
// Test fixture: a harnessed engine with the lessons registered, a first
// scene holding the sound bank, and a way into the lesson scene. Content is
// the real resource folder unless the test writes its own.
//
//   LessonSceneFixture world;  world.UseOwnContent();
//   world.Write("Configs/lessons/x.json", "...");  world.Launch();  world.EnterLesson("x");
//   EXPECT_TRUE(world.h->LogContains("[MathGameManager] 已启动关卡"));
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/EngineFind.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/WallClock.h"
#include "game/frame/sound/SoundBank.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/lessons/LessonScenes.h"
#include "game/lessons/core/LessonCompletionHooks.h"
#include "game/lessons/core/MathGameManager.h"

namespace MathGame::Core {

struct LessonSceneFixture {
  engine::testing::TempFolder data;
  engine::testing::TempFolder content;
  std::optional<engine::testing::Harness> h;

  LessonSceneFixture() {
    engine::Settings::Set("dataDir", data.path().string());
    h.emplace();
    game::frame::RegisterSoundBank();
    game::lessons::Register();
    h->RegisterScene("Boot", 0, [](engine::Scene&) { game::frame::CreateSoundAndTextManagers(); });
  }
  ~LessonSceneFixture() {
    engine::PlayerPrefs::Close();
    h.reset();
    engine::Resources::SetContentDir({});
    engine::WallClock::Reset();
    LessonCompletionHooks::Reset();
    engine::Settings::Reset();
  }
  // A fresh resource folder with the sound bank's two music clips.
  void UseOwnContent() {
    engine::Resources::SetContentDir(content.path());
    Write("sounds/BackgroundMusic_Menu.audio.json", R"({"type": "audio", "length": 60})");
    Write("sounds/BackgroundMusic_Gameplay.audio.json", R"({"type": "audio", "length": 60})");
  }
  void Write(const std::string& path, const std::string& text) { content.Write(path, text); }
  void Launch() { h->Launch(); }
  void EnterLesson(const std::string& storedId) {
    engine::PlayerPrefs::SetString(std::string(game::frame::PlayerPrefsKeys::MATH_GAME_LESSON_ID),
                                   storedId);
    h->LoadScene("MathGame");
  }
  // The lesson scene as one without a result popup: the manager's fallback shows instead.
  void RemoveResultPopup() {
    if (auto* popup = engine::GameObject::Find("WinLosePopUp")) engine::Destroy(popup);
    h->Step();
  }
  static MathGameManager* Manager() { return engine::FindObjectOfType<MathGameManager>(false); }
};

}  // namespace MathGame::Core
