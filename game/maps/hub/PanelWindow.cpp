/*
 * After the frame's updates, measures each listed item's height from the window's own object and
 * turns its renderers and colliders on or off to match the band, both edges included.
 */
#include "game/maps/hub/PanelWindow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

namespace game::maps::hub {

void PanelWindow::LateUpdate() {
  const float base = transform()->position().y;
  for (const auto& ref : items) {
    engine::GameObject* item = ref.Get();
    if (!item) continue;
    const float y = item->transform()->position().y - base;
    Show(item, y >= low && y <= high);
  }
}

void PanelWindow::Show(engine::GameObject* item, bool shown) {
  for (auto* renderer : item->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(shown);
  for (auto* collider : item->GetComponentsInChildren<engine::Collider2D>(true)) {
    auto mine = std::find_if(offByWindow_.begin(), offByWindow_.end(),
                             [&](const auto& c) { return c.Get() == collider; });
    // A collider that other code had already switched off is not recorded, so it stays off when
    // its item comes back into the band.
    if (!shown && collider->enabled()) {
      collider->SetEnabled(false);
      offByWindow_.push_back(collider);
    } else if (shown && mine != offByWindow_.end()) {
      collider->SetEnabled(true);
      offByWindow_.erase(mine);
    }
  }
}

}  // namespace game::maps::hub
