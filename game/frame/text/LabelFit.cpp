/*
 * Compares a label's rendered bounds with a box and changes its character size until the two
 * agree. BoxOf takes the label's own collider and supplies the box for the measuring calls and
 * Grow, while ShownBox can also look up the parents and serves IntoShownBox. Sizes are measured
 * afresh after every change, so the loops need bounds() to follow characterSize.
 */
#include "game/frame/text/LabelFit.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace game::frame {

bool LabelFit::BoxOf(const engine::TextMesh& label, engine::Vector2& box) {
  auto* collider = label.GetComponent<engine::Collider2D>();
  if (!collider || label.text.empty()) return false;
  // Written as a negated test so that NaN is refused too.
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
  // With a box 10 wide, ample height and text 8 wide, 8.8 and 9.68 pass but 10.65 does not, so the
  // text stops at 9.68.
  for (engine::Vector2 t = TextSize(label); t.x * 1.1f < box.x && t.y * 1.1f < box.y;
       t = TextSize(label))
    label.characterSize *= 1.1f;
}

bool LabelFit::ShownBox(const engine::TextMesh& label, engine::Bounds& box) {
  if (auto* collider = label.GetComponent<engine::Collider2D>()) {
    // A collider settles the answer even when its box is empty; the parents are not tried then.
    box = collider->bounds();
    return box.size.x > 0 && box.size.y > 0;
  }
  const engine::Vector3 centre = label.transform()->position();
  for (const engine::Transform* t = label.transform()->parent(); t; t = t->parent()) {
    auto* picture = t->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!picture || !picture->sprite || !picture->enabled()) continue;
    box = picture->bounds();
    // Contains should compare x and y only, so the picture's depth is replaced by the label's.
    box.center.z = centre.z;
    // On a picture that does not hold it, the label is placed beside it.
    return box.size.x > 0 && box.size.y > 0 && box.Contains(centre);
  }
  return false;
}

void LabelFit::IntoShownBox(engine::TextMesh& label, float size) {
  if (!(size > 0) || !std::isfinite(size)) return;
  // Restarting from size keeps repeated calls from shrinking the label further each time.
  label.characterSize = size;
  engine::Bounds shown;
  if (label.text.empty() || !ShownBox(label, shown)) return;
  const engine::Vector2 box{shown.size.x * kRoom, shown.size.y};
  // A floor keeps the loop short; a text that small would not be read anyway.
  for (int i = 0; i < 30 && Overflows(label, box); ++i) label.characterSize *= 0.95f;
}

}  // namespace game::frame
