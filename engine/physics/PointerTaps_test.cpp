// Taps on world objects go through real colliders: physics answers the
// pointer hit test once it runs.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/MouseReceiver.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"

using namespace engine;

namespace {

// Both handlers append to one list shared by the cards, tagged with the object's name, so a single
// comparison covers who was called and in what order.
class Card : public Behaviour<Card>, public MouseReceiver {
 public:
  std::vector<std::string>* calls = nullptr;
  void OnMouseDown() override { calls->push_back(name() + ".Down"); }
  void OnMouseUpAsButton() override { calls->push_back(name() + ".UpAsButton"); }
};

}  // namespace

TEST(PointerTaps, TapOnTriggerBoxColliderReachesItsObject) {
  std::vector<std::string> calls;
  engine::testing::Harness h;
  h.Launch();
  auto* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->transform()->SetPosition({0, 0, -10});
  Camera* cam = camObj->AddComponent<Camera>();
  for (auto [name, x] : {std::pair{"Left", -3.0f}, std::pair{"Right", 3.0f}}) {
    auto* obj = GameObject::Create(name);
    obj->transform()->SetPosition({x, 0, 0});
    obj->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    // The list must be set before a pointer event arrives, because the handlers dereference the
    // pointer.
    obj->AddComponent<Card>()->calls = &calls;
  }
  h.Step(2);
  // The point is off centre on purpose: 0.2 to the right of the Right card's centre and 6.2 from
  // the Left one's.
  Vector3 s = cam->WorldToScreenPoint({3.2f, 0.3f, 0});
  engine::testing::InputDriver(h).Tap({s.x, s.y});
  // Comparing the whole list also proves that Left stayed silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"Right.Down", "Right.UpAsButton"}));
}
