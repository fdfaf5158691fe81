#pragma once
// The bounce clip's end: sets the carried monkey free, sliding and gliding.
//
//   clip->AddEvent(clip->length, "ReturnFromMushroom");   // on the "BounceObj" clip
#include "engine/core/Component.h"

namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::collectables {

class MushroomAnimationEvents : public engine::Behaviour<MushroomAnimationEvents> {
 public:
  engine::Ref<player::MonkeyController2D> playerController;

  void ReturnFromMushroom();

  static void DeclareMethods(engine::MethodTable& t);
  void Start() override;
};

}  // namespace game::runner::collectables
