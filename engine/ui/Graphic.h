#pragma once
// Base of everything a canvas draws (images, raw images, text). A graphic
// with raycastTarget takes pointer hits inside its rect, unless a mask or
// canvas group above it lets the point through. Its colour is a ColorTarget,
// so fades and animation clips drive it like a sprite's.
//
//   image->SetColor({1, 0, 0, 1});
//   label->SetRaycastTarget(false);   // decoration: taps go to what is below
//   bool hit = image->Raycast(screenPoint, canvas->eventCamera());
#include "engine/core/Component.h"
#include "engine/render/ColorTarget.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Component, public ColorTarget {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) override { color_ = c; }
  Color GetColor() const override { return color_; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // A selectable's transition tint, applied over color (kept apart so fades
  // of color and tint don't fight).
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  // color times tint times the alpha of the canvas groups above.
  Color drawColor() const;
  // The same, with that alpha already worked out (CanvasGroup::EffectiveAlpha).
  Color drawColor(float groupAlpha) const;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;  // the nearest canvas at or above this object

  // Inside the rect and let through by every filter (masks, canvas groups)
  // on this object and its ancestors, up to a canvas that overrides sorting.
  // Does not look at raycastTarget or activity; the event system does.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
  virtual void SetNativeSize() {}

 private:
  Color color_ = Color::white();
  Color tint_ = Color::white();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
