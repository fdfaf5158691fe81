/*
 * Hides one object while an active panel's own picture overlaps any of its drawings in x and y,
 * and shows it again once none does, decided afresh in LateUpdate.
 */
#include "game/maps/hub/HiddenUnderPanels.h"

#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"

namespace game::maps::hub {
namespace {

// On the screen's plane: the panels and the hub lie at different depths.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
  const engine::Vector3 a0 = a.min(), a1 = a.max(), b0 = b.min(), b1 = b.max();
  return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y;
}

}  // namespace

void HiddenUnderPanels::LateUpdate() {
  if (engine::GameObject* p = part.Get()) p->SetActive(!Covered());
}

bool HiddenUnderPanels::Covered() const {
  engine::GameObject* p = part.Get();
  if (!p) return false;
  // True takes in inactive renderers too: once the part is hidden its drawings must still be
  // found, or the next frame would show it again.
  const auto drawings = p->GetComponentsInChildren<engine::Renderer>(true);
  for (const auto& ref : panels) {
    engine::GameObject* panel = ref.Get();
    auto* face = panel && panel->activeInHierarchy() ? panel->GetComponent<engine::Renderer>() : nullptr;
    if (!face) continue;
    for (const engine::Renderer* drawing : drawings)
      if (Overlap(face->bounds(), drawing->bounds())) return true;
  }
  return false;
}

}  // namespace game::maps::hub
