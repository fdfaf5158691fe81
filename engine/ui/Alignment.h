#pragma once
// Where content sits in a rect, as fractions of the spare room: text in its
// label, children in a layout group. The anchor names are the text mesh's.
//
//   label->SetAlignment(engine::TextAnchor::MiddleCenter);
//   float x = engine::ui::HorizontalAlignment(anchor);  // 0 left, 0.5 centre, 1 right
//   float y = engine::ui::VerticalAlignment(anchor);    // 0 upper, 0.5 middle, 1 lower
#include "engine/render/TextMesh.h"

namespace engine::ui {

inline float HorizontalAlignment(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
inline float VerticalAlignment(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }

}  // namespace engine::ui
