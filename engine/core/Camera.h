#pragma once
// A camera looking along +z of its transform (a 2D scene: camera at z = -10
// looking at z = 0), with the conversions between world, viewport (0..1 over
// the camera's part of the screen) and screen pixels (origin bottom left).
//
//   auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
//   cam->gameObject()->SetTag("MainCamera");  cam->transform()->SetPosition({0, 0, -10});
//   engine::Vector3 world = engine::Camera::main()->ScreenToWorldPoint({960, 540, 10});
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour<Camera> {
 public:
  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras on active objects, lowest depth first (ties: creation order).
  static std::vector<Camera*> allCameras();
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool v) { orthographic_ = v; }
  float orthographicSize() const { return orthographicSize_; }  // half the view height
  void SetOrthographicSize(float v) { orthographicSize_ = v; }
  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float deg) { fieldOfView_ = deg; }
  // Width over height of the pixel rect, unless set explicitly.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float v) { near_ = v; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float v) { far_ = v; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  float depth() const { return depth_; }
  void SetDepth(float d) { depth_ = d; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }
  // The normalized viewport: the part of the screen the camera draws to.
  Rect rect() const { return rect_; }
  void SetRect(Rect r) { rect_ = r; }
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  Vector3 forward() const;

  // z of a screen or viewport point is the distance in front of the camera.
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // Starts on the near plane at the point; orthographic rays run along forward().
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Keep the engine's list of enabled cameras, so lookups need not walk every object.
  void OnEnable() override;
  void OnDisable() override;

 private:
  float HalfHeightAt(float distance) const;

  bool orthographic_ = true;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float aspect_ = 0;  // 0: from the pixel rect
  float near_ = 0.3f;
  float far_ = 1000;
  int cullingMask_ = -1;
  float depth_ = 0;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color background_{0.19f, 0.30f, 0.47f, 0};
  Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
