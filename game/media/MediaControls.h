#pragma once
// Small builders the media screens share: a full-width bar, a labelled button.
//
//   auto* bar = MediaControls::Bar("Toolbar", canvas, 0.9f, 1.0f);
//   auto* close = MediaControls::LabelButton("BtnClose", bar, "✕", {0.93f, 0.99f});
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game::media {

class MediaControls {
 public:
  // Stretched across its parent between the heights `bottom` and `top` (0..1).
  static engine::GameObject* Bar(const char* name, engine::GameObject* parent, float bottom,
                                 float top, engine::Color color);
  // A box with a centred label, stretched between the widths `from` and `to` (0..1).
  static engine::GameObject* LabelBox(const char* name, engine::GameObject* parent,
                                      const std::string& label, float from, float to);
  // A LabelBox that is a button, stretched between the widths `from` and `to` (0..1).
  static engine::GameObject* LabelButton(const char* name, engine::GameObject* parent,
                                         const std::string& label, float from, float to);
  static engine::GameObject* Label(const char* name, engine::GameObject* parent,
                                   const std::string& text, float from, float to);
};

}  // namespace game::media
