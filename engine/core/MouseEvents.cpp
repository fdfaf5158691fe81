/*
 * Finds the object under the pointer and turns button and hover changes into MouseReceiver
 * callbacks. Process does one HitTest per call and uses that result throughout, handling the
 * button first and hover second. Between calls it remembers the pressed and hovered objects as
 * weak references, so one destroyed in the meantime reads as null and gets no callback.
 */
#include "engine/core/MouseEvents.h"

#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/InputService.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/PointerHitTester.h"

namespace engine {
namespace {

template <class Fn>
void Send(GameObject* target, Fn fn) {
  if (!target || !target->IsAlive() || !target->activeInHierarchy()) return;
  // Receivers are collected as weak references before any callback runs, because a callback may
  // destroy or disable components or change the list being walked.
  std::vector<Ref<Component>> receivers;
  for (auto& c : target->components())
    if (c->isActiveAndEnabled() && dynamic_cast<MouseReceiver*>(c.get()))
      receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<MouseReceiver*>(c));
}

}  // namespace

GameObject* MouseEvents::HitTest(Vector2 screenPoint) {
  if (!PointerHitTester::installed() && !PointerHitTester::rayInstalled()) return nullptr;
  auto cameras = Camera::allCameras();
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    Camera* cam = *it;
    if (!cam->pixelRect().Contains(screenPoint)) continue;
    Ray ray = cam->ScreenPointToRay(screenPoint);
    int mask = cam->cullingMask() & ~(1 << kIgnoreRaycastLayer);
    // 3D volumes along the ray, then 2D colliders where the ray crosses z = 0.
    std::vector<GameObject*> found =
        PointerHitTester::Raycast(ray, cam->farClipPlane() - cam->nearClipPlane(), mask);
    // A ray parallel to the plane gets -1 and is skipped. From z = -10 with direction z = 1, t is
    // 10.
    float t = ray.direction.z == 0 ? -1 : -ray.origin.z / ray.direction.z;
    // Rejects a crossing behind the ray's origin or beyond far - near, the same reach Raycast was
    // given.
    if (t >= 0 && t + cam->nearClipPlane() <= cam->farClipPlane()) {
      Vector3 p = ray.GetPoint(t);
      for (GameObject* go : PointerHitTester::OverlapPoint({p.x, p.y}, mask)) found.push_back(go);
    }
    GameObject* best = nullptr;
    float bestDepth = std::numeric_limits<float>::infinity();
    Vector3 eye = cam->transform()->position(), fwd = cam->forward();
    for (GameObject* go : found) {
      if (!go || !go->IsAlive() || !go->activeInHierarchy()) continue;
      if (!((1 << go->layer()) & mask)) continue;
      // Depth is that of the object's position along the view direction, not of the point that was
      // hit.
      float depth = Vector3::Dot(go->transform()->position() - eye, fwd);
      // The strict comparison keeps the first found on a tie.
      if (depth < bestDepth) {
        bestDepth = depth;
        best = go;
      }
    }
    if (best) return best;
  }
  return nullptr;
}

void MouseEvents::Process(const InputService& input) {
  if (!input.mousePositionKnown()) return;
  GameObject* hit = HitTest(input.mousePosition());
  bool down = input.GetMouseButtonDown(0), up = input.GetMouseButtonUp(0);
  if (down) {
    // A press on empty space stores null, so the later release reaches nobody.
    pressed_ = hit;
    Send(hit, [](MouseReceiver& r) { r.OnMouseDown(); });
  }
  if (up) {
    GameObject* pressed = pressed_.Get();
    // Cleared before the callbacks, so the press is already over when they run.
    pressed_ = nullptr;
    Send(pressed, [](MouseReceiver& r) { r.OnMouseUp(); });
    // Both pointers stay readable even if OnMouseUp destroyed the object, since freeing waits for
    // the end of the frame; Send then skips it.
    if (pressed && pressed == hit) Send(pressed, [](MouseReceiver& r) { r.OnMouseUpAsButton(); });
  } else if (!down && input.GetMouseButton(0)) {
    Send(pressed_.Get(), [](MouseReceiver& r) { r.OnMouseDrag(); });
  }
  if (hit == over_.Get()) {
    Send(hit, [](MouseReceiver& r) { r.OnMouseOver(); });
  } else {
    GameObject* old = over_.Get();
    // Updated before the callbacks, so exit and enter are sent once per change.
    over_ = hit;
    Send(old, [](MouseReceiver& r) { r.OnMouseExit(); });
    Send(hit, [](MouseReceiver& r) { r.OnMouseEnter(); });
    Send(hit, [](MouseReceiver& r) { r.OnMouseOver(); });
  }
}

}  // namespace engine
