#pragma once
// A texture (not a sprite) drawn in a rect, through a normalized uv rect:
// photos, video frames, render targets.
//
//   auto* raw = obj->AddComponent<engine::ui::RawImage>();
//   raw->SetTexture("photos/page1");  raw->SetUvRect({0, 0, 0.5f, 1});
#include <string>

#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Behaviour<RawImage, Graphic> {
 public:
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string name) { texture_ = std::move(name); }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }

 private:
  std::string texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
