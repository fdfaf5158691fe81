#pragma once
// Measuring a world text label against its box (the bounds of the collider on
// the label's object), shared by the fitters.
//
//   engine::Vector2 box;
//   if (!LabelFit::BoxOf(*label, box)) return;   // never resized
//   while (LabelFit::Overflows(*label, box)) label->characterSize *= 0.9f;
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/TextMesh.h"

namespace game::frame {

class LabelFit {
 public:
  // The box, when the label can be fitted at all: it has a collider with a
  // non-empty box, some text and a positive, finite character size (so the
  // grow and shrink loops end).
  static bool BoxOf(const engine::TextMesh& label, engine::Vector2& box);
  static engine::Vector2 TextSize(const engine::TextMesh& label);
  static bool Wider(const engine::TextMesh& label, engine::Vector2 box);
  static bool Taller(const engine::TextMesh& label, engine::Vector2 box);
  static bool Overflows(const engine::TextMesh& label, engine::Vector2 box);   // either way
  static bool FitsInside(const engine::TextMesh& label, engine::Vector2 box);  // both ways
  // Grows × 1.1 while width and height both keep 10 % room.
  static void Grow(engine::TextMesh& label, engine::Vector2 box);

  // The box a label is seen in: its collider, or else the drawn picture it
  // sits on (the nearest drawn parent, when its picture holds the label's
  // centre: a pill, a tile, a sign). False for free text.
  static bool ShownBox(const engine::TextMesh& label, engine::Bounds& box);
  // From its own character size `size`, the label shrinks until its text
  // keeps inside its shown box with a little room (a pill's rounded ends);
  // a label without one keeps `size`.
  static void IntoShownBox(engine::TextMesh& label, float size);
  static constexpr float kRoom = 0.9f;  // of the box's width the text may take
};

}  // namespace game::frame
