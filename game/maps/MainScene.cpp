#include "game/maps/MainScene.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace game::maps {

void MainScene::CreateTapTargets() {
  float x = -5;
  for (std::string_view name : kTapTargets) {
    auto* target = engine::GameObject::Create(std::string(name));
    target->transform()->SetPosition({x, 0, 0});
    target->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.5f});
    x += 2;
  }
}

void MainScene::Update() {
  bool began = engine::Input::touchCount() > 0
                   ? engine::Input::GetTouch(0).phase == engine::TouchPhase::Began
                   : engine::Input::GetMouseButtonDown(0);
  auto* camera = engine::Camera::main();
  if (!began || !camera) return;
  engine::Vector3 screen = engine::Input::touchCount() > 0
                               ? engine::Vector3(engine::Input::GetTouch(0).position.x,
                                                 engine::Input::GetTouch(0).position.y, 0)
                               : engine::Input::mousePosition();
  engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  auto* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
  if (!hit) return;
  lastTapped = hit->gameObject()->name();
  onTargetTapped.Invoke(lastTapped);
}

}  // namespace game::maps
