#pragma once
// The root of a UI tree. A screen-space root canvas covers the screen (or
// its camera's viewport) and drives its own rect: size in pixels divided by
// the scale factor. An overlay canvas sits at the screen's centre with world
// units equal to pixels, so for its objects transform()->position() is a
// screen point; a camera canvas sits planeDistance in front of its camera.
//
//   auto* canvas = engine::ui::CreateCanvas("Canvas")->GetComponent<engine::ui::Canvas>();
//   canvas->SetSortingOrder(10);   // drawn, and hit, above canvases with lower orders
//   canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);  canvas->SetWorldCamera(cam);
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour<Canvas> {
 public:
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  Camera* worldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // A nested canvas with its own sorting order instead of its root's.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float v) {
    referencePixelsPerUnit_ = v;
    UIRuntime::MarkLayoutDirty();  // image sizes read it
  }

  // From an enabled CanvasScaler on this object, else the value set here.
  float scaleFactor() const;
  void SetScaleFactor(float factor);
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The sorting order hits use: this canvas's if it overrides, else its root's.
  int effectiveSortingOrder() const;
  // The camera pointer events go through: null for overlays (and for a
  // camera canvas without a camera), the world camera or the main camera for world space.
  Camera* eventCamera() const;
  // The screen area a screen-space root canvas covers.
  Rect pixelRect() const;
  // Size of a driven root rect, in canvas units.
  Vector2 rootSize() const;
  // Places a root canvas's transform for its render mode.
  void PlaceRoot(Transform& t) const;

  void OnEnable() override;
  void OnDisable() override;

  // Runs the pending layout and brings every UI transform up to date now.
  static void ForceUpdateCanvases();

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
  float referencePixelsPerUnit_ = 100;
};

}  // namespace engine::ui
