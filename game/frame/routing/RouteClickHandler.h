#pragma once
// A tap target that navigates to its route through the router.
//
//   auto* h = back->AddComponent<Game::Routing::RouteClickHandler>();
//   h->route = "MainScene";
//   // a tap on back's collider now opens "MainScene"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}

namespace Game::Routing {

class RouteClickHandler : public engine::Behaviour<RouteClickHandler>,
                          public engine::MouseReceiver {
 public:
  std::string route = "MainScene";
  int raycastLayers = -1;
  float maxDistance = 1000;
  engine::Ref<engine::Camera> cachedCamera;

  void Awake() override;
  void Update() override;
  void OnMouseDown() override;

 private:
  // The pointer-down notice and the per-frame ray test can both see one tap;
  // the frame of the last navigation keeps it to one request.
  void Go(const std::string& logLine);
  engine::GameObject* FrontMostAt(engine::Vector2 point, engine::Camera& camera) const;
  long lastNavigateFrame_ = -1;
};

}  // namespace Game::Routing
