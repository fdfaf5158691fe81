#include "engine/core/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// The cameras between their OnEnable and OnDisable, in the order
// FindObjectsOfType would list them: objects get their instance ids in the
// order the engine adopts them, components in the order they are attached.
struct EnabledCameras : EngineService {
  std::vector<Camera*> cameras;
};

std::vector<Camera*>& Enabled() { return Engine::Current().Service<EnabledCameras>().cameras; }

bool ListedBefore(const Camera* a, const Camera* b) {
  auto key = [](const Camera* c) {
    return std::pair(c->gameObject()->GetInstanceID(), c->GetInstanceID());
  };
  return key(a) < key(b);
}

}  // namespace

void Camera::OnEnable() {
  auto& list = Enabled();
  list.insert(std::upper_bound(list.begin(), list.end(), this, ListedBefore), this);
}

void Camera::OnDisable() { std::erase(Enabled(), this); }

// A listed camera has had OnEnable since its last OnDisable, so its object is
// in a live scene; destroyed ones stay listed until the end of the frame.
Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : Enabled())
    if (c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
  return out;
}

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  Rect px = pixelRect();
  return px.height > 0 ? px.width / px.height : 1.0f;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The viewport is clipped to the screen, as a display would.
  float x0 = Mathf::Clamp01(rect_.x), y0 = Mathf::Clamp01(rect_.y);
  float x1 = Mathf::Clamp01(rect_.xMax()), y1 = Mathf::Clamp01(rect_.yMax());
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

Vector3 Camera::forward() const { return transform()->rotation() * Vector3::forward(); }

float Camera::HalfHeightAt(float distance) const {
  if (orthographic_) return orthographicSize_;
  return distance * std::tan(fieldOfView_ * Mathf::Deg2Rad / 2);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 v = transform()->rotation().inverse() * (world - transform()->position());
  float hh = HalfHeightAt(v.z);
  if (hh == 0) return {0.5f, 0.5f, v.z};  // on the eye plane of a perspective camera
  float hw = hh * aspect();
  return {0.5f + v.x / (2 * hw), 0.5f + v.y / (2 * hh), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
  float hh = HalfHeightAt(vp.z);
  Vector3 local{(vp.x - 0.5f) * 2 * hh * aspect(), (vp.y - 0.5f) * 2 * hh, vp.z};
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
  Rect px = pixelRect();
  return {px.x + vp.x * px.width, px.y + vp.y * px.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect px = pixelRect();
  auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {safeDiv(s.x - px.x, px.width), safeDiv(s.y - px.y, px.height), s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 vp) const {
  Vector3 origin = ViewportToWorldPoint({vp.x, vp.y, near_});
  if (orthographic_) return {origin, forward()};
  Vector3 dir = (origin - transform()->position()).normalized();
  return {origin, dir.sqrMagnitude() > 0 ? dir : forward()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
