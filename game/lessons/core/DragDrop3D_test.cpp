// Dragging 3D items on their plane onto 3D zones that take them by category.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/lessons/core/DragItem.h"
#include "game/lessons/core/DropZone.h"

namespace MathGame::Core {
namespace {

// The 3D setup: a tagged main camera at z -10 looking at sphere items and trigger boxes, with the
// names of accepted items gathered in `taken`.
struct Space {
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
  engine::Camera* cam = nullptr;
  std::vector<std::string> taken;

  Space() {
    h.RegisterScene("Space", 0, [](engine::Scene&) {});
    h.Launch();
    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    cam = camObj->AddComponent<engine::Camera>();
    // Under perspective the pointer's x and y depend on the depth of the plane, which the offset
    // check in the first test relies on.
    cam->SetOrthographic(false);
  }
  DragItem* Item(engine::Vector3 at, const std::string& key, float zPlane) {
    auto* obj = engine::GameObject::Create("Shell");
    obj->transform()->SetPosition(at);
    obj->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    auto* item = obj->AddComponent<DragItem>();
    item->categoryKey = key;
    // Set after AddComponent, which is early enough because the item reads its plane only while it
    // is pressed or dragged.
    item->zPlane = zPlane;
    return item;
  }
  void Zone(engine::Vector3 at, const std::string& key) {
    auto* obj = engine::GameObject::Create("Shelf");
    obj->transform()->SetPosition(at);
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->size = {1.5f, 1.5f, 1.5f};
    box->isTrigger = true;
    auto* zone = obj->AddComponent<DropZone>();
    zone->acceptKey = key;
    zone->onDropped = [this](DragItem* it) { taken.push_back(it->name()); };
  }
  engine::Vector2 Screen(engine::Vector3 world) const {
    const engine::Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

// The keys follow the 2D rule: equal or empty zone keys accept, and letter case counts.
TEST(DragDrop3D, AnItemFollowsTheFingerOnItsPlaneAndAZoneOfItsKeyTakesIt) {
  struct Case {
    std::string itemKey, zoneKey;
    bool taken;
  } cases[] = {{"shell", "shell", true}, {"shell", "", true}, {"shell", "Shell", false}};
  for (const auto& c : cases) {
    Space s;
    DragItem* item = s.Item({-2, 0, 0}, c.itemKey, 2);
    s.Zone({2, 1, 2}, c.zoneKey);
    s.h.Step();
    // The item adds its own body on waking. It is kinematic and without gravity, so physics does
    // not pull it away from the finger.
    EXPECT_NE(item->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(item->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_FALSE(item->GetComponent<engine::Rigidbody>()->useGravity);
    s.input.Drag(s.Screen({-2, 0, 0}), s.Screen({2, 1, 2}), 10, 15);
    // The press ray through (-2, 0, 0) meets z 2 at x = -2 * 12 / 10 = -2.4, so the kept offset is
    // -2 + 2.4 = 0.4 and the item ends at 2 + 0.4.
    const engine::Vector3 p = item->transform()->position();
    EXPECT_NEAR(p.z, 2, 0.01f);  // moved onto its plane
    // The offset from the plane point first under the finger is kept: the
    // item at z 0 showed 0.4 to the right of where that ray meets z 2.
    EXPECT_NEAR(p.x, 2.4f, 0.05f);
    EXPECT_EQ(!s.taken.empty(), c.taken) << c.zoneKey;
    // A refusal is logged as a miss too, because the 3D item has no separate message for a zone
    // that was touched but said no.
    EXPECT_EQ(s.h.LogContains("[DragItem] 未命中投放区 Shell"), !c.taken);
    if (!c.taken)
      EXPECT_TRUE(
          s.h.LogContains("[DropZone] 拒绝 Shell -> Shelf, itemKey=shell, acceptKey=Shell"));
  }
}

// The item already lies on its plane, so the grab offset is about zero and it ends under the
// finger. The shelf's nearest corner is about 3.95 units away, far beyond the 0.75 reach.
TEST(DragDrop3D, LettingGoAwayFromEveryZoneIsLoggedAndTheItemStays) {
  Space s;
  DragItem* item = s.Item({-2, 0, 0}, "shell", 0);
  s.Zone({3, 2, 0}, "shell");
  s.h.Step();
  s.input.Drag(s.Screen({-2, 0, 0}), s.Screen({0, -2, 0}), 8, 15);
  EXPECT_TRUE(s.taken.empty());
  EXPECT_TRUE(s.h.LogContains("[DragItem] 开始拖拽 Shell, key=shell"));
  EXPECT_TRUE(s.h.LogContains("[DragItem] 结束拖拽 Shell"));
  EXPECT_TRUE(s.h.LogContains("[DragItem] 未命中投放区 Shell"));
  EXPECT_NEAR(item->transform()->position().y, -2, 0.05f);
}

}  // namespace
}  // namespace MathGame::Core
