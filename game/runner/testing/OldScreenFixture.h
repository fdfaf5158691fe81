#pragma once
// A test world for the older runner screens: a temp data folder, the sound
// bank and text managers of the first scene, stand-ins for the scenes the
// screens leave to, and the real menu, end and runner-level scenes.
//
//   class MenuTest : public game::runner::testing::OldScreenFixture {};
//   Launch("MainMenu");  Tap("MusicMain");  EXPECT_FALSE(PlaySounds::musicOn);
//   PressOn("ButtonShop");  ReleaseOn("MusicMain");
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/sound/SoundBank.h"
#include "game/runner/endscene/EndScenes.h"
#include "game/runner/menus/MenuScenes.h"
#include "game/runner/run/RunScenes.h"

namespace game::runner::testing {

class OldScreenFixture : public ::testing::Test {
 protected:
  OldScreenFixture() {
    engine::Settings::Set("dataDir", data.path().string());
    engine::Settings::Set("probeUrl", "");
  }
  ~OldScreenFixture() override {
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }

  // Boots, then opens `scene`; `beforeScene` runs between (stored values).
  void Launch(std::string_view scene, const std::function<void()>& beforeScene = {}) {
    frame::RegisterSoundBank();
    h.RegisterScene("Boot", 0, [](engine::Scene&) { frame::CreateSoundAndTextManagers(); });
    for (auto [name, index] : {std::pair{"MainScene", 1}, {"LevelSelection", 3}, {"All Maps", 4}})
      h.RegisterScene(name, index, [](engine::Scene&) {});
    menus::Register();
    endscene::Register();
    run::Register();
    h.Launch();
    h.Step();
    if (beforeScene) beforeScene();
    h.LoadScene(scene);
    h.Step();
    TakePlays();
  }

  std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  static engine::GameObject* Obj(std::string_view path) { return engine::GameObject::Find(path); }

  engine::Vector2 At(std::string_view path) {
    auto at = engine::testing::InputDriver::ScreenCenterOf(Obj(path));
    EXPECT_TRUE(at.has_value()) << path;
    return at.value_or(engine::Vector2{});
  }
  // The screen point over world point (x, y).
  static engine::Vector2 AtWorld(float x, float y) {
    engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint({x, y, 0});
    return {p.x, p.y};
  }
  void Tap(std::string_view path) { ASSERT_TRUE(input.ClickButton(path)) << path; }
  void PressOn(std::string_view path) { input.Press(At(path)); }
  void ReleaseOn(std::string_view path) {
    input.Move(At(path));
    input.Release();
  }
  void ReleaseAt(engine::Vector2 point) {
    input.Move(point);
    input.Release();
  }

  engine::AudioSystem& audio() { return h.engine().Service<engine::AudioSystem>(); }
  // The sources that started playing since the last call.
  std::vector<std::string> TakePlays() {
    std::vector<std::string> out;
    for (const auto& p : audio().plays()) out.push_back(p.source);
    audio().ClearPlays();
    return out;
  }
  static bool Playing(const frame::SoundSource& source) {
    return source.Get() && source.Get()->isPlaying();
  }

  engine::testing::TempFolder data;
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
};

}  // namespace game::runner::testing
