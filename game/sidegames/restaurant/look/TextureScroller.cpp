/*
 * Moves the main texture's y offset by damper times the frame's time, so the speed doesn't depend
 * on the frame rate: at damper 5, a frame of 0.02 s adds 0.1.
 */
#include "game/sidegames/restaurant/look/TextureScroller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace game::sidegames::restaurant {

void TextureScroller::LateUpdate() {
  offset += damper * float(engine::Time::deltaTime());
  if (auto* r = gameObject()->GetComponent<engine::Renderer>()) r->material().mainTextureOffset = {0, offset};
}

}  // namespace game::sidegames::restaurant
