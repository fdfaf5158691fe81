/*
 * Computes a canvas scale factor from the chosen mode, falling back to 1 when the result is
 * unusable.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"

namespace engine::ui {

float CanvasScaler::ComputeScaleFactor(Vector2 pixelSize) const {
  float s = 1;
  switch (mode_) {
    case ScaleMode::ConstantPixelSize:
      s = scaleFactor_;
      break;
    case ScaleMode::ConstantPhysicalSize:
      s = Screen::dpi() / kPointsPerInch;
      break;
    case ScaleMode::ScaleWithScreenSize: {
      // Leaves s at 1, avoiding a division by zero.
      if (reference_.x <= 0 || reference_.y <= 0 || pixelSize.x <= 0 || pixelSize.y <= 0) break;
      float w = pixelSize.x / reference_.x, h = pixelSize.y / reference_.y;
      if (match_ == ScreenMatchMode::Expand) {
        s = std::min(w, h);
      } else if (match_ == ScreenMatchMode::Shrink) {
        s = std::max(w, h);
      } else {
        float t = Mathf::Clamp01(matchWidthOrHeight_);
        // Blending logs makes opposite ratios cancel: w = 2, h = 0.5, t = 0.5 gives 2^0 = 1, where
        // a plain average gives 1.25.
        s = std::pow(2.0f, Mathf::LerpUnclamped(std::log2(w), std::log2(h), t));
      }
      break;
    }
  }
  return s > 0 && std::isfinite(s) ? s : 1.0f;
}

}  // namespace engine::ui
