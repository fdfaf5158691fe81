#pragma once
// A coin: the monkey takes it (+1 coin, +2 with double coins, +10 points) and
// it comes back 5 s later while respawning is allowed; the magnet's field
// ("Magnet" tag) pulls it to the monkey first.
//
//   coin->AddComponent<engine::CircleCollider2D>()->SetIsTrigger(true);
//   coin->AddComponent<CollectCoin>();
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class ParticleSystem;
class Renderer;
class TextMesh;
}  // namespace engine
namespace game::frame {
class TextMeshEffects;
}
namespace game::runner::player {
class MonkeyController2D;
}
namespace game::runner::run {
class Manage;
}

namespace game::runner::collectables {

class CollectCoin : public engine::Behaviour<CollectCoin>, public engine::ContactReceiver2D {
 public:
  engine::Ref<engine::ParticleSystem> coinSparkle, coinSparkle1, coinWave;
  engine::Ref<engine::GameObject> gameManager;
  engine::Ref<run::Manage> manage;
  engine::Ref<engine::Transform> Monkey;
  engine::Ref<player::MonkeyController2D> controller;
  engine::Ref<engine::TextMesh> coinsCollectedText;
  engine::Ref<frame::TextMeshEffects> effects;
  engine::Ref<engine::Renderer> novcicMeshRenderer;
  engine::Vector3 orgPos;
  bool magnetDrag = false;

  void DisableRenderer();
  void WaitAndTurnOff();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void Collect();
  void Count();
  engine::Routine MagnetPull();
  void SetTrigger(bool on);
};

}  // namespace game::runner::collectables
