#pragma once
// Sets an older player controller running at the first press (a tap or the
// Space key): the run manager starts only the current controller.
//
//   level->AddComponent<LegacyRunStarter>()->monkey = legacyMonkey;
#include "engine/core/Component.h"
#include "game/runner/player/legacy/LegacyMonkeyController2D.h"

namespace game::runner::player {

class LegacyRunStarter : public engine::Behaviour<LegacyRunStarter> {
 public:
  engine::Ref<LegacyMonkeyController2D> monkey;

  void Begin();
  void LateUpdate() override;
};

}  // namespace game::runner::player
