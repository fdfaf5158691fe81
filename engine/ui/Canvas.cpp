/*
 * Works out a canvas's scale, sorting order, event camera and placement from its render mode and
 * its place in the hierarchy. Parent walks decide which canvas is the root, and several answers
 * are taken from that root. Pixel size divided by scale factor gives the root's size in units, and
 * PlaceRoot applies the same factor to the transform, so the two cancel out to cover the screen
 * area. Enabling and disabling add and remove the canvas in UIRuntime.
 */
#include "engine/ui/Canvas.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
  // An enabled scaler overrides the stored factor, but only on a screen-space root; nested and
  // world-space canvases use scaleFactor_.
  if (renderMode_ != RenderMode::WorldSpace && isRootCanvas())
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
      return scaler->ComputeScaleFactor(pixelRect().size());
  return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
  // Written as a negation so that NaN is rejected along with zero and negatives.
  if (!(factor > 0)) {
    Log::Error("[Canvas] Scale factor must be positive, got " + std::to_string(factor));
    return;
  }
  scaleFactor_ = factor;
  UIRuntime::MarkLayoutDirty();
}

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
    if (t->IsAlive() && t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  for (Transform* t = transform() ? transform()->parent() : nullptr; t; t = t->parent())
    if (t->IsAlive())
      if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  return const_cast<Canvas*>(root);
}

// The nearest overriding ancestor wins before the root does: under a root of order 0 and an
// overriding canvas of order 5, a plain nested canvas gets 5.
int Canvas::effectiveSortingOrder() const {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->IsAlive())
      if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->overrideSorting_)
        return c->sortingOrder_;
  return rootCanvas()->sortingOrder_;
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      return root->worldCamera();
    case RenderMode::WorldSpace:
      return root->worldCamera() ? root->worldCamera() : Camera::main();
  }
  return nullptr;
}

Rect Canvas::pixelRect() const {
  if (renderMode_ == RenderMode::ScreenSpaceCamera && worldCamera())
    return worldCamera()->pixelRect();
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vector2 Canvas::rootSize() const { return pixelRect().size() / scaleFactor(); }

void Canvas::PlaceRoot(Transform& t) const {
  float s = scaleFactor();
  Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
  if (!cam) {
    Rect px = pixelRect();
    t.SetPosition({px.center().x, px.center().y, 0});
    t.SetRotation(Quaternion::identity());
    t.SetLocalScale({s, s, s});
    return;
  }
  // One canvas unit covers scaleFactor pixels of the camera's view at planeDistance.
  float d = planeDistance_;
  Vector3 bottom = cam->ViewportToWorldPoint({0.5f, 0, d});
  Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, d});
  float height = cam->pixelRect().height;
  // A view 10 world units high over 1000 pixels gives 0.01 per pixel; with a scale factor of 2,
  // each canvas unit is then 0.02 world units. Zero height gives scale 0 instead of a division by
  // zero.
  float worldPerPixel = height > 0 ? Vector3::Distance(bottom, top) / height : 0;
  t.SetPosition(cam->ViewportToWorldPoint({0.5f, 0.5f, d}));
  t.SetRotation(cam->transform()->rotation());
  t.SetLocalScale(Vector3::one() * (worldPerPixel * s));
}

void Canvas::OnEnable() { UIRuntime::Get().Add(this); }
void Canvas::OnDisable() { UIRuntime::Get().Remove(this); }

void Canvas::ForceUpdateCanvases() {
  if (Engine::HasCurrent()) Engine::Current().Service<UIRuntime>().UpdateCanvases();
}

}  // namespace engine::ui
