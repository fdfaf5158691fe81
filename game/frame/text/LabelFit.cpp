#include "game/frame/text/LabelFit.h"

#include <cmath>

#include "engine/physics/Collider2D.h"

namespace game::frame {

bool LabelFit::BoxOf(const engine::TextMesh& label, engine::Vector2& box) {
  auto* collider = label.GetComponent<engine::Collider2D>();
  if (!collider || label.text.empty()) return false;
  if (!(label.characterSize > 0) || !std::isfinite(label.characterSize)) return false;
  engine::Bounds b = collider->bounds();
  box = {b.size.x, b.size.y};
  return box.x > 0 && box.y > 0 && std::isfinite(box.x) && std::isfinite(box.y);
}

engine::Vector2 LabelFit::TextSize(const engine::TextMesh& label) {
  engine::Bounds b = label.bounds();
  return {b.size.x, b.size.y};
}

bool LabelFit::Wider(const engine::TextMesh& label, engine::Vector2 box) {
  return TextSize(label).x > box.x;
}

bool LabelFit::Taller(const engine::TextMesh& label, engine::Vector2 box) {
  return TextSize(label).y > box.y;
}

bool LabelFit::Overflows(const engine::TextMesh& label, engine::Vector2 box) {
  engine::Vector2 t = TextSize(label);
  return t.x > box.x || t.y > box.y;
}

bool LabelFit::FitsInside(const engine::TextMesh& label, engine::Vector2 box) {
  engine::Vector2 t = TextSize(label);
  return t.x < box.x && t.y < box.y;
}

void LabelFit::Grow(engine::TextMesh& label, engine::Vector2 box) {
  for (engine::Vector2 t = TextSize(label); t.x * 1.1f < box.x && t.y * 1.1f < box.y;
       t = TextSize(label))
    label.characterSize *= 1.1f;
}

}  // namespace game::frame
