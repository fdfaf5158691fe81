#pragma once
// A mushroom the monkey falls onto: the bounce mushroom (`Feder`) carries it
// along the clip of its child "BounceObj"; the poison mushroom (`Bunika`)
// flings it and tints the background. A running monkey passes through.
//
//   mushroom->AddComponent<MushroomDogadjaji>()->tip = MushroomDogadjaji::Tip::Bunika;
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class Animator;
}
namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::collectables {

class MushroomDogadjaji : public engine::Behaviour<MushroomDogadjaji>,
                          public engine::ContactReceiver2D {
 public:
  enum class Tip { Feder = 0, Bunika = 1 };

  engine::Ref<engine::Animator> anim;
  engine::Ref<player::MonkeyController2D> playerController;
  Tip tip = Tip::Feder;
  int brojac = 0;

  void UkljuciColliderOpet();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  void SetTrigger(bool on);
  void Poison();
  engine::Routine BounceMonkey();
};

}  // namespace game::runner::collectables
