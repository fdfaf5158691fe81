/*
 * Start places obj once, at depth 10 under the pixel (width, height), so later camera moves are
 * not followed; without a camera or obj it does nothing.
 */
#include "game/frame/ui/NewBehaviourScript.h"

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"

namespace game::frame {

void NewBehaviourScript::Start() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || !obj) return;
  obj->transform()->SetPosition(
      camera->ScreenToWorldPoint({static_cast<float>(engine::Screen::width()),
                                  static_cast<float>(engine::Screen::height()), 10}));
}

}  // namespace game::frame
