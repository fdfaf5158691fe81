/*
 * Writes anchors and offsets onto an object's rectangle for two recurring placements, and leaves
 * an object without a rectangle as it is.
 */
#include "game/lessons/ui/UILayout.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace MathGame::UI {

void UILayout::Stretch(engine::GameObject* obj, float inset) {
  auto* rt = engine::ui::RectOf(obj);
  if (!rt) return;
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetOffsetMin({inset, inset});
  // Negated because this offset runs outward from the upper corner.
  rt->SetOffsetMax({-inset, -inset});
}

void UILayout::Place(engine::GameObject* obj, engine::Vector2 anchor, engine::Vector2 size,
                     engine::Vector2 position) {
  auto* rt = engine::ui::RectOf(obj);
  if (!rt) return;
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
}

}  // namespace MathGame::UI
