#pragma once
// The game as it registers itself, booted in a harness at one physics step a
// frame, with the ways into a runner level and the taps that play it.
//
//   RunnerGameWorld g;  RunnerGameWorld::ChooseLevel(1, 0);
//   g.ThroughLoadingScreen(WorldLevelName(1));  g.input->Tap({640, 360});  g.PlayUnderTaps(10);
#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/privacy/PrivacyConsentManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelPrefabProperties.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/RunScenes.h"
#include "game/testing/RunnerPlayer.h"

namespace game::runner::run::testing {

struct RunnerGameWorld {
  engine::testing::TempFolder data;
  engine::testing::Harness* h = nullptr;
  engine::testing::InputDriver* input = nullptr;

  RunnerGameWorld() {
    engine::Settings::Set("dataDir", data.path().string());
    engine::Settings::Set("probeUrl", "");
    h = new engine::testing::Harness({.frameDelta = 0.02, .fixedDelta = 0.02});
    // A later start: consent was given on the first, so its dialog does not cover the run.
    engine::PlayerPrefs::SetInt(frame::PrivacyConsentManager::kAgreedKey, 1);
    input = new engine::testing::InputDriver(*h);
    engine::Screen::SetResolution(1280, 720);
    RegisterAll();
    h->Launch();
    h->Step(2);
  }
  ~RunnerGameWorld() {
    delete input;
    delete h;
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }

  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

  // What the island map leaves for a level of world `world`, by default once
  // the tutorial was watched.
  static void ChooseLevel(int world, int stage, bool tutorialWatched = true) {
    if (tutorialWatched) frame::StagesParser::odgledaoTutorial = 1;
    frame::StagesParser::bonusLevel = false;
    frame::StagesParser::currSetIndex = world;
    frame::StagesParser::currStageIndex = stage;
    frame::StagesParser::currentLevel = world * frame::StagesParser::kLevelsPerWorld + stage + 1;
    frame::StagesParser::nivoZaUcitavanje = WorldLevelBuildIndex(world);
  }

  // The loading screen, which opens its next runner scene after 3 s.
  bool ThroughLoadingScreen(const std::string& expected) {
    h->LoadScene(kLoadingScene);
    h->RunFor(2.8);
    if (Active() != kLoadingScene) return false;
    return h->RunUntil([&] { return Active() == expected; }, 1.0);
  }

  // Runs `seconds` of play, jumping wherever the ground ends ahead.
  void PlayUnderTaps(double seconds) {
    double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until) {
      auto* m = player::MonkeyController2D::Instance();
      if (m && m->state == player::MonkeyController2D::State::running &&
          !game::testing::RunnerPlayer::GroundAhead(*m)) {
        input->Press({900, 360});
        h->Step(20);
        input->Release();
      }
      h->Step();
    }
  }

  // The furthest right border of the chained pieces.
  static float ChainEnd() {
    float end = -1e9f;
    for (auto* p : level::LevelFactory::instance->prefaboviUIgri)
      if (auto* b = p->Border()) end = std::max(end, b->position().x);
    return end;
  }
};

}  // namespace game::runner::run::testing
