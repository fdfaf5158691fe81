#pragma once
// Test support for the missions: mission tables written as text, a manager
// loading one from a temp streaming-assets folder, a run HUD strip under
// "_GameManager" and a probe of the run manager's "ApplyPowerUp" calls.
//
//   MissionFixture f;  f.Load({MissionRow({.coins = 50})});
//   MissionManager::OdrediMisiju(0, false);
//   MissionManager::Instance()->CoinEvent(50);
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/missions/TopMissionsBuilder.h"
#include "game/runner/run/Manage.h"

namespace game::runner::missions::testing {

struct Targets {
  int baboons = 0, fly_baboons = 0, boomerang_baboons = 0, gorilla = 0, fly_gorilla = 0,
      koplje_gorilla = 0, diamonds = 0, coins = 0, distance = 0, barrels = 0, red_diamonds = 0,
      blue_diamonds = 0, green_diamonds = 0, points = 0;
};

// One row: the 13 targets and points, then `en` in every description but
// `zh` (position 22) when given.
std::string MissionRow(const Targets& t, const std::string& en = "", const std::string& zh = "",
                       const std::string& level = "1");
std::string MissionTable(const std::vector<std::string>& rows);

// Records the codes of the run manager's "ApplyPowerUp" calls by name.
class PowerUpProbe : public engine::Behaviour<PowerUpProbe> {
 public:
  std::vector<int> codes;
  void ApplyPowerUp(int code) { codes.push_back(code); }
  static void DeclareMethods(engine::MethodTable& t);
};

class MissionFixture {
 public:
  MissionFixture();
  ~MissionFixture();
  // Writes the table, then creates the manager that reads it.
  void Load(const std::vector<std::string>& rows);
  // "_GameManager" with the run manager, a power-up probe and the HUD strip.
  void BuildRunHud();

  engine::testing::Harness h;
  engine::testing::TempFolder streaming;
  PowerUpProbe* powerUps = nullptr;
  int finished = 0, invincible = 0, pauseOff = 0, pointsShown = 0;
  std::size_t pointsListener = 0;
};

// ---- implementation ----

inline std::string MissionRow(const Targets& t, const std::string& en, const std::string& zh,
                              const std::string& level) {
  const int numbers[] = {t.baboons,        t.fly_baboons,    t.boomerang_baboons, t.gorilla,
                         t.fly_gorilla,    t.koplje_gorilla, t.diamonds,          t.coins,
                         t.distance,       t.barrels,        t.red_diamonds,      t.blue_diamonds,
                         t.green_diamonds, t.points};
  std::string row = "<R level=\"" + level + "\">";
  for (int n : numbers) row += "<n>" + std::to_string(n) + "</n>";
  for (int i = 14; i < 29; ++i) row += "<d>" + (i == 22 && !zh.empty() ? zh : en) + "</d>";
  return row + "</R>";
}

inline std::string MissionTable(const std::vector<std::string>& rows) {
  std::string doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?><T>";
  for (const std::string& r : rows) doc += r;
  return doc + "</T>";
}

inline void PowerUpProbe::DeclareMethods(engine::MethodTable& t) {
  t.Add("ApplyPowerUp", &PowerUpProbe::ApplyPowerUp);
}

inline MissionFixture::MissionFixture() {
  h.RegisterScene("Run", 0, [](engine::Scene&) {});
  h.RegisterScene("Other", 1, [](engine::Scene&) {});
  h.Launch();
  MissionManager::streamingAssetsFolder = streaming.path().string();
  // As the run manager links them: points to the run, power-ups off by name.
  MissionManager::runLink = {[this] { ++invincible; }, [this] { ++pauseOff; },
                             [this] { ++finished; }, [](int n) { run::Manage::AddPoints(n); },
                             [] {
                               if (auto* m = engine::GameObject::Find("_GameManager"))
                                 for (int code : {-1, -2, -3}) m->SendMessage("ApplyPowerUp", code);
                             }};
  pointsListener = run::Manage::PointsAdded.Add([this](int) { ++pointsShown; });
  frame::StagesParser::stagesLoaded = false;
  frame::LanguageManager::chosenLanguage = "_en";
  run::Manage::points = 0;
}

inline MissionFixture::~MissionFixture() {
  MissionManager::streamingAssetsFolder.clear();
  MissionManager::runLink = {};
  run::Manage::PointsAdded.Remove(pointsListener);
  MissionManager::missions.clear();
  frame::StagesParser::stagesLoaded = false;
  frame::StagesParser::bossStage = false;
  frame::LanguageManager::chosenLanguage = "_en";
  run::Manage::points = 0;
}

inline void MissionFixture::Load(const std::vector<std::string>& rows) {
  streaming.Write("Missions.xml", MissionTable(rows));
  engine::GameObject::Create("Loader")->AddComponent<MissionManager>();
}

inline void MissionFixture::BuildRunHud() {
  auto* manager = engine::GameObject::Create("_GameManager");
  manager->AddComponent<run::Manage>();
  powerUps = manager->AddComponent<PowerUpProbe>();
  auto* hud = engine::GameObject::Create("Gameplay Scena Interface", manager->transform());
  BuildTopMissions(hud);
}

}  // namespace game::runner::missions::testing
