/*
 * Scales the object from the main camera's orthographic size every frame: a size of 5 gives 20 by
 * 10.
 */
#include "game/sidegames/platformer/objects/Scalebackground.h"

#include "engine/core/Camera.h"

namespace game::sidegames::platformer::objects {

void Scalebackground::Update() {
  if (engine::Camera* cam = engine::Camera::main()) {
    float size = cam->orthographicSize();
    transform()->SetLocalScale({4 * size, 2 * size, 0});
  }
}

}  // namespace game::sidegames::platformer::objects
