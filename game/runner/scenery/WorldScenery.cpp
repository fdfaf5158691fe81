#include "game/runner/scenery/WorldScenery.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/runner/scenery/RunWithSpeed_jednakamera.h"

namespace game::runner::scenery {
namespace {

constexpr float kGroundTop = 3;

void Draw(engine::GameObject* obj, const std::string& picture, int order) {
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(picture);
  r->sortingOrder = order;
}

engine::GameObject* Node(const std::string& name, engine::Transform* parent, engine::Vector3 local) {
  auto* obj = engine::GameObject::Create(name, parent);
  obj->transform()->SetLocalPosition(local);
  return obj;
}

}  // namespace

engine::GameObject* BuildWorldScenery(int world, engine::Transform* camera) {
  const std::string w = "_w" + std::to_string(world);
  auto* holder = engine::GameObject::Create("Scenery");
  holder->SetActive(false);
  // Wide and tall enough for the widest view a full level sizes by aspect.
  auto* sky = Node("Background", camera, {0, 0, 20});
  sky->transform()->SetLocalScale({90, 40, 1});
  Draw(sky, "Runner/Level/sky" + w, -20);
  // One tile over twice the view's width, its border marker at its middle, so
  // it covers the view from its jump to the right edge until the middle leaves.
  auto* hills = engine::GameObject::Create("Hills", holder->transform());
  hills->transform()->SetPosition({3, kGroundTop + 2.5f, 5});
  hills->transform()->SetLocalScale({15, 5, 1});
  Draw(hills, "Runner/Level/hills" + w, -10);
  Node("DesnaGranica", hills->transform(), {0, 0, 0});
  hills->AddComponent<RunWithSpeed_jednakamera>()->speed = 0.4f;
  for (int i = 0; i < 5; ++i) {
    // Far away: they keep to the view.
    auto* cloud = engine::GameObject::Create("Cloud " + std::to_string(i), camera);
    // Mid-sky, clear of the HUD along the top.
    cloud->transform()->SetLocalPosition({-22 + 11.0f * i, 6 - 2.5f * (i % 2), 16});
    cloud->transform()->SetLocalScale({1.6f, 1.6f, 1});
    Draw(cloud, "Runner/TestLevel/cloud", -15);
  }
  return holder;
}

}  // namespace game::runner::scenery
