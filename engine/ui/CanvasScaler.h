#pragma once
// Picks a root canvas's scale factor from the screen, so a layout made for a
// reference resolution fits other screens.
//
//   auto* scaler = canvasObject->GetComponent<engine::ui::CanvasScaler>();
//   scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
//   scaler->SetReferenceResolution({1920, 1080});  scaler->SetMatchWidthOrHeight(0.5f);
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasScaler : public Behaviour<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  // MatchWidthOrHeight blends the width and height ratios in log space by
  // matchWidthOrHeight (0 width, 1 height); Expand takes the smaller ratio, Shrink the larger.
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) { mode_ = m; }
  float scaleFactor() const { return scaleFactor_; }  // for ConstantPixelSize
  void SetScaleFactor(float f) { scaleFactor_ = f; }
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r) { reference_ = r; }
  ScreenMatchMode screenMatchMode() const { return match_; }
  void SetScreenMatchMode(ScreenMatchMode m) { match_ = m; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float v) { matchWidthOrHeight_ = v; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

  // For a canvas covering `pixelSize`; bad settings fall back to 1.
  float ComputeScaleFactor(Vector2 pixelSize) const;

  static constexpr float kPointsPerInch = 72;

 private:
  ScaleMode mode_ = ScaleMode::ConstantPixelSize;
  float scaleFactor_ = 1;
  Vector2 reference_{800, 600};
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight_ = 0;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace engine::ui
