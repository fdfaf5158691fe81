#pragma once
// Something a hit acts on, by type: a wooden box breaks into splinters and a
// gem, an enemy falls, the princess is rescued, the player loses a life, a
// TNT starts its countdown on the third hit, a switch drops the bridges.
//
//   auto* v = box->AddComponent<Victim>();  v->victimType = VictimType::woodBox;
//   v->Destroy();
#include "engine/core/Component.h"
#include "game/sidegames/platformer/objects/IHealth.h"

namespace engine {
class Collider2D;
}
namespace game::sidegames::platformer::state {
class MyManager;
}

namespace game::sidegames::platformer::objects {

enum class VictimType { woodBox = 0, Enemy = 1, Princess = 2, Player = 3, TNT = 4, switcher = 5 };

class Victim : public engine::Behaviour<Victim>, public IHealth {
 public:
  static constexpr int kTntHits = 3;
  static constexpr int kTntTicks = 5;
  static constexpr double kEnemyRemoval = 5;

  VictimType victimType = VictimType::woodBox;
  int count = 0;   // TNT countdown ticks seen
  int count1 = 0;  // hits taken by a TNT
  engine::Ref<engine::Collider2D> col;

  void Destroy() override;
  // One tick of a TNT's countdown (animation events call it).
  void CountToExplosion();
  void DestroyObject() { gameObject()->SetActive(false); }
  // True when the collider's bounds meet the main camera's view.
  bool IsSaw() const;

  void Awake() override;

 private:
  void BreakBox();
  // Every special block the manager registered starts to fall.
  static void StartBridges(state::MyManager& my);
  void HitEnemy();
  void Play(std::string_view state);
};

}  // namespace game::sidegames::platformer::objects
