#include "game/runner/collectables/CoinVisibility.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::collectables {

void CoinVisibility::Start() { seen_ = InAnyView(); }

// The engine has no visibility callbacks: the coin's box is tested against
// every camera's view once a frame, and the edges are the callbacks.
void CoinVisibility::LateUpdate() {
  bool seen = InAnyView();
  if (seen == seen_) return;
  seen_ = seen;
  seen ? OnBecameVisible() : OnBecameInvisible();
}

bool CoinVisibility::InAnyView() const {
  auto* r = GetComponent<engine::Renderer>();
  if (!r) return false;
  engine::Bounds b = r->bounds();
  for (engine::Camera* cam : engine::Camera::allCameras()) {
    engine::Vector3 c = cam->transform()->position();
    float h = cam->orthographicSize(), w = h * cam->aspect();
    if (b.max().x >= c.x - w && b.min().x <= c.x + w && b.max().y >= c.y - h &&
        b.min().y <= c.y + h)
      return true;
  }
  return false;
}

void CoinVisibility::OnBecameInvisible() {
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}

void CoinVisibility::OnBecameVisible() {
  if (!player::MonkeyController2D::canRespawnThings) return;
  if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(true);
}

}  // namespace game::runner::collectables
