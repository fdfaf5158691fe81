/*
 * Turns a tap on this object's collider into one navigation request. A tap can arrive through the
 * pointer callback or through Update, which turns the mouse position into a world point and asks
 * for the front-most collider there. Both paths end in Go, which rejects an empty route and a
 * second request in the same frame before it calls the router.
 */
#include "game/frame/routing/RouteClickHandler.h"

#include <cmath>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/routing/RouterManager.h"

namespace Game::Routing {

void RouteClickHandler::Awake() {
  cachedCamera = engine::Camera::main();
  if (auto* collider = gameObject()->GetComponent<engine::Collider2D>())
    collider->SetIsTrigger(true);
}

void RouteClickHandler::OnMouseDown() { Go("RouteClickHandler.OnMouseDown -> route: " + route); }

void RouteClickHandler::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* camera = cachedCamera.Get();
  // The cached camera may be gone by now, so the current main camera stands in for this tap.
  if (!camera) camera = engine::Camera::main();
  if (!camera) return;
  engine::Vector3 screen = engine::Input::mousePosition();
  // The z given here is the distance to the plane z = 0: a camera at z = -10 that looks along +z
  // gets 10.
  screen.z = -camera->transform()->position().z;
  const engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  if (std::abs(world.z - camera->transform()->position().z) > maxDistance) return;
  if (FrontMostAt({world.x, world.y}, *camera) != gameObject()) return;
  Go("RouteClickHandler.Raycast hit -> " + gameObject()->name() + ", route: " + route);
}

// A tap hits the collider nearest the camera, as the engine's pointer
// callbacks do, so a handler behind a card or a background never fires.
engine::GameObject* RouteClickHandler::FrontMostAt(engine::Vector2 point,
                                                   engine::Camera& camera) const {
  const engine::Vector3 eye = camera.transform()->position(), forward = camera.forward();
  engine::GameObject* best = nullptr;
  float bestDepth = std::numeric_limits<float>::infinity();
  for (auto* hit :
       engine::Physics2D::OverlapPointAll(point, raycastLayers, engine::QueryTriggers::Collide)) {
    engine::GameObject* obj = hit->gameObject();
    const float depth = engine::Vector3::Dot(obj->transform()->position() - eye, forward);
    // Depth is measured along the view direction, and at equal depth the first hit found stays in
    // front.
    if (depth < bestDepth) {
      bestDepth = depth;
      best = obj;
    }
  }
  return best;
}

void RouteClickHandler::Go(const std::string& logLine) {
  if (route.empty()) {
    engine::Log::Warning("RouteClickHandler: route is empty");
    return;
  }
  if (lastNavigateFrame_ == engine::Time::frameCount()) return;
  lastNavigateFrame_ = engine::Time::frameCount();
  engine::Log::Info(logLine);
  RouterManager::Instance().Navigate(route);
}

}  // namespace Game::Routing
