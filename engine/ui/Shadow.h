#pragma once
// A drop shadow under a graphic: a copy in effectColor, offset by
// effectDistance (x right, y up). Outline draws four such copies.
//
//   auto* s = label->gameObject()->AddComponent<engine::ui::Shadow>();
//   s->SetEffectColor({0, 0, 0, 0.5f});  s->SetEffectDistance({2, -2});
#include "engine/core/Component.h"

namespace engine::ui {

class Shadow : public Behaviour<Shadow> {
 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color c) { effectColor_ = c; }
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 d) { effectDistance_ = d; }
  // Whether the copy takes the graphic's alpha as well as effectColor's.
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool v) { useGraphicAlpha_ = v; }

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, -1};
  bool useGraphicAlpha_ = true;
};

}  // namespace engine::ui
