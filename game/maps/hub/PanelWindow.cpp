#include "game/maps/hub/PanelWindow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

namespace game::maps::hub {

void PanelWindow::LateUpdate() {
  const float base = transform()->position().y;
  for (std::size_t i = 0; i < items.size(); ++i) {
    engine::GameObject* item = items[i].Get();
    if (!item) continue;
    if (engine::Transform* row = i < rowOf.size() ? rowOf[i].Get() : nullptr) {
      engine::Vector3 p = item->transform()->position();
      p.y = row->position().y;
      item->transform()->SetPosition(p);
    }
    const float y = item->transform()->position().y - base;
    Show(item, y >= low && y <= high);
  }
}

void PanelWindow::Show(engine::GameObject* item, bool shown) {
  for (auto* renderer : item->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(shown);
  for (auto* collider : item->GetComponentsInChildren<engine::Collider2D>(true)) {
    auto mine = std::find_if(offByWindow_.begin(), offByWindow_.end(),
                             [&](const auto& c) { return c.Get() == collider; });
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
