#include "game/runner/player/legacy/LegacyRunStarter.h"

#include "engine/core/Input.h"

namespace game::runner::player {

void LegacyRunStarter::Begin() {
  if (monkey && monkey->state == LegacyMonkeyController2D::State::idle)
    monkey->state = LegacyMonkeyController2D::State::running;
  SetEnabled(false);
}

// After the frame's Updates, so the starting press is not also a jump.
void LegacyRunStarter::LateUpdate() {
  if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::KeyCode::Space))
    Begin();
}

}  // namespace game::runner::player
