#pragma once
// The runner test level with the sound bank and a saved-data folder, a probe
// on "_GameManager" that records the monkey's calls by name, and level
// objects made on the spot.
//
//   PickupFixture f;  f.Begin();
//   auto* coin = f.Trigger("Coin_collect", 6);  coin->AddComponent<CollectCoin>();
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/sound/SoundBank.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"
#include "game/runner/testlevel/RunnerTestLevel.h"
#include "game/runner/testlevel/testing/RunnerLevelFixture.h"

namespace game::runner::collectables {

// Records the run manager's calls by name in order, as "ApplyPowerUp 3".
class ManagerProbe : public engine::Behaviour<ManagerProbe> {
 public:
  std::vector<std::string> calls;
  void ApplyPowerUp(int code) { calls.push_back("ApplyPowerUp " + std::to_string(code)); }
  void ShowKeepPlayingScreen() { calls.push_back("ShowKeepPlayingScreen"); }
  void showFailedScreen() { calls.push_back("showFailedScreen"); }
  void ShowWinScreen() { calls.push_back("ShowWinScreen"); }
  static void DeclareMethods(engine::MethodTable& t) {
    t.Add("ApplyPowerUp", &ManagerProbe::ApplyPowerUp);
    t.Add("ShowKeepPlayingScreen", &ManagerProbe::ShowKeepPlayingScreen);
    t.Add("showFailedScreen", &ManagerProbe::showFailedScreen);
    t.Add("ShowWinScreen", &ManagerProbe::ShowWinScreen);
  }
};

struct DataFolder {
  engine::testing::TempFolder folder;
  DataFolder() {
    engine::Settings::Set("dataDir", folder.path().string());
    engine::Screen::SetResolution(1280, 720);
  }
  ~DataFolder() {
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
    frame::PlaySounds::soundOn = true;
  }
};

struct PickupFixture : DataFolder, testlevel::RunnerLevelFixture {
  using State = player::MonkeyController2D::State;
  ManagerProbe* probe = nullptr;

  PickupFixture() {
    frame::RegisterSoundBank();
    frame::CreateSoundAndTextManagers();
    h.Step();
    probe = engine::GameObject::Find("_GameManager")->AddComponent<ManagerProbe>();
    TakePlays();
  }
  engine::Collider2D* monkeyCollider() const { return monkey->GetComponent<engine::Collider2D>(); }

  // A trigger box at x on the ground, or at (x, y).
  engine::GameObject* Trigger(const std::string& name, float x,
                              float y = testlevel::Layout::groundTop + 0.7f, const char* tag = "Untagged") {
    auto* obj = engine::GameObject::Create(name);
    obj->SetTag(tag);
    obj->transform()->SetPosition({x, y, 0});
    auto* box = obj->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.6f, 0.6f});
    box->SetIsTrigger(true);
    return obj;
  }
  // The monkey's touch, without physics.
  void Touch(engine::GameObject* obj) {
    monkey->OnTriggerEnter2D(*obj->GetComponent<engine::Collider2D>());
  }

  std::vector<std::string> TakePlays() {
    auto& audio = h.engine().Service<engine::AudioSystem>();
    std::vector<std::string> out;
    for (const auto& p : audio.plays()) out.push_back(p.source);
    audio.ClearPlays();
    return out;
  }
  static bool Has(const std::vector<std::string>& plays, const std::string& name) {
    return std::find(plays.begin(), plays.end(), name) != plays.end();
  }
};

}  // namespace game::runner::collectables
