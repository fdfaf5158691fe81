/*
 * Sets up the level builder at scene start and lays the opening chain of terrain. Awake publishes
 * the builder and the level number that later steps read. Start then picks the mission, derives
 * the difficulty, looks up the pools, places the destroyer and hangs pieces one after another on
 * GranicaDesno, the chain's current right border. The first piece gets the TV and has its fillers
 * started at once; a bonus level also gets the finish piece. A missing start border or terrain
 * pool is logged and leaves the chain unbuilt.
 */
#include "game/runner/level/LevelFactory.h"

#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/level/LevelPrefabProperties.h"
#include "game/runner/missions/MissionManager.h"

namespace game::runner::level {

using engine::GameObject;
using engine::Log;
using engine::Vector3;
using frame::StagesParser;
using missions::MissionManager;

namespace {

void SetBorderTrigger(engine::Transform* border, bool on) {
  if (!border) return;
  if (auto* c = border->gameObject()->GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}

// The orthographic size is half the view's height, so size 7.5 at 16:9 gives a half width of about
// 13.33.
float ViewHalfWidth(engine::Camera* cam) { return cam->orthographicSize() * cam->aspect(); }

}  // namespace

void LevelFactory::DeclareMethods(engine::MethodTable& t) {
  t.Add("Reposition", &LevelFactory::Reposition);
  t.Add("PostaviFinish", &LevelFactory::PostaviFinish);
}

void LevelFactory::Awake() {
  instance = this;
  level = StagesParser::currentLevel;
}

// The mission fields live as long as the scene; the next level's set-up may
// write its quotas before its builder wakes, so they are cleared on the way out.
void LevelFactory::OnDestroy() {
  // Clears the pointer only if it is still this builder's, so a builder that woke in the meantime
  // stays published.
  if (instance == this) instance = nullptr;
  GranicaDesno = nullptr;
  ResetMissionFields();
}

void LevelFactory::Start() { OpeningSequence(); }

void LevelFactory::OpeningSequence() {
  tour = engine::PlayerPrefs::HasKey("Tour") ? engine::PlayerPrefs::GetInt("Tour") : 1;
  // A bonus level uses the last mission in the list; other levels use entry level - 1, so level 1
  // takes entry 0, and only once the tutorial counter is at least 1.
  if (StagesParser::bonusLevel) {
    MissionManager::OdrediMisiju(static_cast<int>(MissionManager::missions.size()) - 1, false);
  } else if (StagesParser::odgledaoTutorial >= 1) {
    MissionManager::OdrediMisiju(level - 1, false);
  }
  // Needs tour from above. The adjustment after it reads the mission flags and quotas, so both
  // come after the mission choice.
  Tezina();
  AdjustProbabilityDueToMission(1, 0);
  trebaFinish = false;
  enemyPool = GameObject::Find("__EnemiesPool");
  environmentPool = GameObject::Find("__EnvironmentPool");
  coinsPool = GameObject::Find("__CoinsPool");
  specialPool = GameObject::Find("__SpecialPool");
  if (auto* panj = GameObject::Find("Panj")) panj->transform()->Translate({14, 0, 0}, true);
  if (auto* holder = GameObject::Find("_Monkey3D_Holder_new_sorted")) {
    Vector3 p = holder->transform()->position();
    holder->transform()->SetPosition({-105, p.y, p.z});
  }
  engine::Camera* cam = engine::Camera::main();
  if (cam) {
    if (engine::Transform* u = cam->transform()->Find("Unistitelj")) {
      unistitelj = u->gameObject();
      Vector3 p = u->position();
      // Puts the destroyer on the view's left edge: with the camera at x 0 and a half width of
      // 13.33 it stands at -13.33. Its height and depth are kept.
      u->SetPosition({cam->transform()->position().x - ViewHalfWidth(cam), p.y, p.z});
    }
  }
  GameObject* start = GameObject::Find("Level_Start_01");
  GranicaDesno = start ? start->transform()->Find("__GranicaDesno") : nullptr;
  if (!GranicaDesno || !terrainPool) {
    Log::Error("[LevelFactory] the scene lacks \"Level_Start_01/__GranicaDesno\" or the terrain pool");
    return;
  }
  ChainStartPieces();
  if (StagesParser::bonusLevel) AppendFinishPiece();
}

void LevelFactory::ChainStartPieces() {
  std::vector<GameObject*> candidates;
  for (GameObject* piece : teren)
    if (auto* p = piece ? piece->GetComponent<LevelPrefabProperties>() : nullptr)
      if (p->minimumLevel <= level) candidates.push_back(piece);
  suzenaListaTerena.clear();
  suzenaListaObjekata.clear();
  prefaboviUIgri.clear();
  brojacPrefaba = 0;
  for (int i = 0; i < terenaUPocetku; ++i) {
    if (candidates.empty()) {
      // The rest of the chain comes from the crossings.
      Log::Warning("[LevelFactory] only " + std::to_string(i) + " of " +
                   std::to_string(terenaUPocetku) + " start pieces fit level " +
                   std::to_string(level));
      break;
    }
    // Pieces are drawn without replacement, so an entry of teren cannot be laid twice in the
    // opening chain.
    int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
    auto* p = candidates[k]->GetComponent<LevelPrefabProperties>();
    candidates.erase(candidates.begin() + k);
    // The piece must be hung on the old border before its own border takes over. With three start
    // pieces Chain receives counts 0, 1 and 1, since the counter rises only after the first, while
    // brojUNizu becomes 0, 1 and 2.
    p->Chain(GranicaDesno->position(), brojacPrefaba);
    p->brojUNizu = i;
    GranicaDesno = p->Border();
    TereniKojiMoguDaDodju = p->moguDaSeNakace;
    prefaboviUIgri.push_back(p);
    // Only the first piece is filled here. The counter goes up before the fillers start, so they
    // test mission quotas against 1, not 0.
    if (i == 0) {
      PlaceTv();
      ++brojacPrefaba;
      StartFillers(p);
      ++aktivniPrefabUIgri;
    }
  }
}

void LevelFactory::StartFillers(LevelPrefabProperties* piece) {
  StartRoutine(AddEnemies(piece));
  StartRoutine(AddEnvironment(piece));
  StartRoutine(AddSpecial(piece));
}

void LevelFactory::PlaceTv() {
  if (!tvPrefab) {
    Log::Error("[LevelFactory] the TV template is not assigned to the level builder");
    return;
  }
  engine::Camera* cam = engine::Camera::main();
  // Three quarters of the way from the view's centre to its right edge: 10 units ahead for a half
  // width of 13.33.
  float x = cam ? cam->transform()->position().x + ViewHalfWidth(cam) * 0.75f : 0;
  GameObject* tv = engine::Instantiate(tvPrefab.Get(), {x, 1, -5}, engine::Quaternion::identity(),
                                       currentLevelComponents.Get()
                                           ? currentLevelComponents->transform()
                                           : nullptr);
  tv->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
  Log::Info("[LevelFactory] TV placed in front of the hero");
}

void LevelFactory::AppendFinishPiece() {
  engine::Transform* finish = terrainPool->transform()->Find("TerenPrefab11_Finish");
  if (!finish) {
    Log::Error("[LevelFactory] bonus level without \"TerenPrefab11_Finish\"");
    return;
  }
  finish->SetPosition(GranicaDesno->position());
  engine::Transform* border = finish->Find("__GranicaDesno");
  if (!border) {
    Log::Error("[LevelFactory] the finish piece has no \"__GranicaDesno\"");
    return;
  }
  GranicaDesno = border;
  // With its trigger off, this border does not set off another append when the destroyer reaches
  // it.
  SetBorderTrigger(border, false);
  finish->SetParent(nullptr, true);
}

// Checks against the list left by the last chained piece; an empty list lets no terrain type
// follow.
bool LevelFactory::mozeDaSeNakaci(int tipTerena) const {
  for (int t : TereniKojiMoguDaDodju)
    if (t == tipTerena) return true;
  return false;
}

}  // namespace game::runner::level
