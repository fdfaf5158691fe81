#pragma once
// Measures every shown label of the loaded scenes against its box and lists
// those whose text does not fit, or runs into another text of the same box,
// headless or in a window:
//
//   for (const auto& o : game::testing::MeasureLabels()) ADD_FAILURE() << o.Describe();
//
// A world label's box is the one it is seen in (frame::LabelFit::ShownBox:
// its collider, or the pill, tile or sign it sits on); free text is not
// measured. Its
// outline and shadow copies are the label's own and are not measured again.
// A UI text's box is its rect: the laid-out text must fit in it.
#include <string>
#include <vector>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Bounds.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LabelFit.h"

namespace game::testing {

struct LabelOverflow {
  std::string path;  // of the label's object
  std::string text;
  engine::Vector2 size;  // of the text
  engine::Vector2 box;

  std::string Describe() const {
    return path + " \"" + text + "\": " + std::to_string(size.x) + " x " + std::to_string(size.y) +
           " in a box of " + std::to_string(box.x) + " x " + std::to_string(box.y);
  }
};

namespace overflow {

// World units a text may stand out of its box (half a pixel at 100 per unit).
inline constexpr float kWorldSlack = 0.005f;
// UI units (a pixel) a text may stand out of its rect.
inline constexpr float kUiSlack = 1.0f;

inline std::string PathOf(const engine::GameObject* obj) {
  std::string path = obj->name();
  for (const engine::Transform* t = obj->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

inline bool IsEffectCopy(const engine::GameObject* obj) {
  const engine::Transform* parent = obj->transform()->parent();
  return parent && parent->gameObject()->GetComponent<engine::TextMesh>();
}

inline bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
  return a.min().x + kWorldSlack < b.max().x && b.min().x + kWorldSlack < a.max().x &&
         a.min().y + kWorldSlack < b.max().y && b.min().y + kWorldSlack < a.max().y;
}

inline void MeasureWorldLabels(std::vector<LabelOverflow>& out) {
  struct Boxed {
    engine::TextMesh* label;
    engine::Bounds box;
  };
  std::vector<Boxed> boxed;
  for (engine::TextMesh* label : engine::FindObjectsOfType<engine::TextMesh>(false)) {
    if (!label->enabled() || label->text.empty() || IsEffectCopy(label->gameObject())) continue;
    engine::Bounds box;
    if (!frame::LabelFit::ShownBox(*label, box)) continue;
    const engine::Bounds text = label->bounds();
    if (text.size.x > box.size.x + kWorldSlack || text.size.y > box.size.y + kWorldSlack)
      out.push_back({PathOf(label->gameObject()),
                     label->text,
                     {text.size.x, text.size.y},
                     {box.size.x, box.size.y}});
    // Two texts on one picture must not run into each other ("Log In" and "+1000").
    if (label->GetComponent<engine::Collider2D>()) continue;
    for (const Boxed& other : boxed)
      if (other.label->transform()->parent() == label->transform()->parent() &&
          Overlap(other.label->bounds(), text))
        out.push_back({PathOf(label->gameObject()) + " over " + PathOf(other.label->gameObject()),
                       label->text + "|" + other.label->text,
                       {text.size.x, text.size.y},
                       {box.size.x, box.size.y}});
    boxed.push_back({label, box});
  }
}

inline void MeasureUiLabels(std::vector<LabelOverflow>& out) {
  for (engine::ui::Text* label : engine::FindObjectsOfType<engine::ui::Text>(false)) {
    if (!label->enabled() || label->text().empty()) continue;
    auto* rect = label->gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!rect) continue;
    const engine::Rect r = rect->rect();
    const engine::Vector2 size = label->Layout().size;
    if (size.x > r.width + kUiSlack || size.y > r.height + kUiSlack)
      out.push_back({PathOf(label->gameObject()), label->text(), size, {r.width, r.height}});
  }
}

}  // namespace overflow

// Every label of the loaded scenes whose text stands out of its box.
inline std::vector<LabelOverflow> MeasureLabels() {
  std::vector<LabelOverflow> out;
  overflow::MeasureWorldLabels(out);
  overflow::MeasureUiLabels(out);
  return out;
}

}  // namespace game::testing
