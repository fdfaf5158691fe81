#pragma once
// Rect set-ups the lesson kit repeats: stretched over the parent, or
// anchored at one point with a size and an offset.
//
//   UILayout::Stretch(panel);
//   UILayout::Place(button, {0.5f, 0}, {700, 120}, {0, 80});
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace MathGame::UI {

class UILayout {
 public:
  // Anchored to the parent's four corners, inset by `inset` on every side.
  static void Stretch(engine::GameObject* obj, float inset = 0);
  static void Place(engine::GameObject* obj, engine::Vector2 anchor, engine::Vector2 size,
                    engine::Vector2 position);
};

}  // namespace MathGame::UI
