#pragma once
// The knight game scene of one level in a harness, and a scripted player
// that holds right at a run, jumps at gaps, walls and spikes just ahead and
// swings the sword at enemies in reach.
//
//   KnightGameScene s(3);                 // map4.tmx
//   KnightGameScene quiz(1, RegisterKnowledgeLevelObjects);  // with the stories' objects
//   s.h.RunUntil([&] { s.Play(); return s.knight()->transform()->position().x > 20; }, 10);
#include "engine/core/EngineFind.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/platformer/CharacterMelee.h"
#include "engine/platformer/KillOnTouch.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/PlatformerScenes.h"
#include "game/sidegames/platformer/level/LevelLoader.h"
#include "game/sidegames/platformer/level/LevelManager.h"
#include "game/sidegames/platformer/objects/Attacker.h"
#include "game/sidegames/platformer/state/KnightState.h"

namespace game::sidegames::platformer::testing {

using level::LevelLoader;
using level::LevelManager;

struct KnightGameScene {
  engine::testing::TempFolder data;  // the level writes its coins and scores
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};

  // `extensions` hands in what a folder above adds (the stories' quiz);
  // without it, the platformer's own knight, whatever an earlier launch added.
  explicit KnightGameScene(int level, void (*extensions)() = nullptr) {
    KnightExtensions::Reset();
    if (extensions) extensions();
    engine::PlayerPrefs::Open(data.path());
    state::KnightState::Current().SelectLevel(level);
    h.RegisterScene("KnightGame", 0, [](engine::Scene&) { BuildKnightGame(); });
    h.RegisterScene("KnightMenu", 1, [](engine::Scene&) {});
    h.Launch();
    h.Step(3);  // started, and the map has arrived
  }
  ~KnightGameScene() { engine::PlayerPrefs::Close(); }

  LevelLoader* loader() const { return engine::FindObjectOfType<LevelLoader>(); }
  engine::platformer::Character* knight() const {
    LevelManager* lm = LevelManager::Instance();
    return lm ? lm->_player.Get() : nullptr;
  }

  // One frame's input of the scripted player.
  void Play() const {
    engine::platformer::Character* k = knight();
    k->RunStart();
    k->SetHorizontalMove(1);
    if (k->controller()->isGrounded() && ObstacleAhead(*k)) k->JumpStart();
    if (EnemyAhead(*k))
      if (auto* sword = k->GetComponent<engine::platformer::CharacterMelee>()) sword->Attack();
  }

  static bool ObstacleAhead(const engine::platformer::Character& k) {
    using engine::Physics2D;
    using engine::QueryTriggers;
    namespace kit = engine::platformer;
    constexpr int floor = (1 << kit::kGroundLayer) | (1 << kit::kOneWayLayer);
    engine::Vector3 p = k.transform()->position();
    float front = p.x + 0.4f, feet = p.y - 0.75f;
    bool gap = !Physics2D::Raycast({front + 0.5f, feet + 0.1f}, {0, -1}, 2.5f, floor,
                                   QueryTriggers::Ignore);
    auto wall = Physics2D::Raycast({front, feet + 0.3f}, {1, 0}, 0.6f, 1 << kit::kGroundLayer,
                                   QueryTriggers::Ignore);
    bool spikes = false;
    for (engine::Collider2D* c :
         Physics2D::OverlapBoxAll({front + 0.9f, feet + 0.3f}, {1.2f, 0.5f}, 0,
                                  Physics2D::AllLayers, QueryTriggers::Collide))
      spikes = spikes || c->GetComponent<kit::KillOnTouch>() != nullptr;
    return gap || (wall && wall.normal.x < -0.9f) || spikes;
  }

  // An enemy's bite within the sword's reach.
  static bool EnemyAhead(const engine::platformer::Character& k) {
    using engine::Physics2D;
    engine::Vector3 p = k.transform()->position();
    for (engine::Collider2D* c :
         Physics2D::OverlapBoxAll({p.x + 1.1f, p.y - 0.4f}, {1.2f, 0.8f}, 0, Physics2D::AllLayers,
                                  engine::QueryTriggers::Collide))
      if (auto* bite = c->GetComponent<objects::Attacker>(); bite && bite->enabled()) return true;
    return false;
  }
};

}  // namespace game::sidegames::platformer::testing
