/*
 * Drives simulated pointer input through the engine and compares the exact order of callbacks,
 * then calls HitTest directly for depth and layer rules. FakeColliders stands in for physics by
 * answering point queries from a list of boxes, and WorldScene joins it to a harness, a camera and
 * a shared call log. Expected sequences put button callbacks before hover ones within a frame, as
 * Process sends them.
 */
#include "engine/core/MouseEvents.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/PointerHitTester.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::InputDriver;
using Calls = std::vector<std::string>;

namespace {

// Leaves out OnMouseOver, which would repeat on each hovered frame and make the sequences depend
// on the number of frames.
class Clickable : public Behaviour<Clickable>, public MouseReceiver {
 public:
  explicit Clickable(Calls* calls) : calls_(calls) {}
  void OnMouseDown() override { calls_->push_back(name() + ".Down"); }
  void OnMouseUp() override { calls_->push_back(name() + ".Up"); }
  void OnMouseUpAsButton() override { calls_->push_back(name() + ".UpAsButton"); }
  void OnMouseDrag() override { calls_->push_back(name() + ".Drag"); }
  void OnMouseEnter() override { calls_->push_back(name() + ".Enter"); }
  void OnMouseExit() override { calls_->push_back(name() + ".Exit"); }

 private:
  // Borrowed from WorldScene and shared by its boxes, so one list shows the order across objects.
  Calls* calls_;
};

// A trigger box collider, as physics would report it: the objects whose
// 1x1 box round their position holds the point, within the mask.
struct FakeColliders {
  std::vector<GameObject*> boxes;
  std::vector<int> masksAsked;
  FakeColliders() {
    // The callback captures this, so the hook must be removed before this object goes away; the
    // destructor does that.
    PointerHitTester::Install([this](Vector2 p, int mask) {
      masksAsked.push_back(mask);
      std::vector<GameObject*> hits;
      for (GameObject* b : boxes) {
        Vector3 c = b->transform()->position();
        if (std::abs(p.x - c.x) <= 0.5f && std::abs(p.y - c.y) <= 0.5f &&
            (mask & (1 << b->layer())))
          hits.push_back(b);
      }
      return hits;
    });
  }
  ~FakeColliders() { PointerHitTester::Reset(); }
};

struct WorldScene {
  Harness h;
  Calls calls;
  // Members are destroyed last to first, so the hit test hook is removed before the harness is
  // torn down.
  FakeColliders colliders;
  Camera* cam;
  WorldScene() {
    h.Launch();
    auto* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    cam = camObj->AddComponent<Camera>();
  }
  GameObject* Box(const char* name, Vector3 pos) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<Clickable>(&calls);
    colliders.boxes.push_back(go);
    return go;
  }
  // Goes through the camera's own projection, so the tests can name world positions instead of
  // pixels.
  Vector2 ScreenOf(Vector3 world) {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

}  // namespace

TEST(MouseEvents, TapOnATriggerGetsDownAndUpAsButton) {
  WorldScene w;
  w.Box("Card", {2, 1, 0});
  w.h.Step();
  // The offset of 0.2 and 0.1 from the centre is still inside the box's half width of 0.5.
  InputDriver(w.h).Tap(w.ScreenOf({2.2f, 1.1f, 0}));
  EXPECT_EQ(w.calls, (Calls{"Card.Down", "Card.Enter", "Card.Up", "Card.UpAsButton"}));
}

TEST(MouseEvents, ReleaseElsewhereGetsUpButNotUpAsButton) {
  WorldScene w;
  w.Box("Card", {2, 1, 0});
  w.Box("Other", {-2, 1, 0});
  w.h.Step();
  InputDriver drive(w.h, InputDriver::Pointer::Mouse);
  drive.Press(w.ScreenOf({2, 1, 0}));
  // This frame sends Drag to Card, the pressed object, although the pointer is already over Other;
  // the hover change follows.
  drive.Move(w.ScreenOf({-2, 1, 0}));
  drive.Release();
  // The mouse stays over Other after the release: no exit.
  EXPECT_EQ(w.calls,
            (Calls{"Card.Down", "Card.Enter", "Card.Drag", "Card.Exit", "Other.Enter", "Card.Up"}));
}

TEST(MouseEvents, NearestObjectWinsAndCullingMaskFilters) {
  WorldScene w;
  w.Box("Back", {0, 0, 5});
  GameObject* front = w.Box("Front", {0, 0, 1});
  w.h.Step();
  // Both boxes are centred on x = y = 0. Back was added first, so list order would pick it; Front
  // wins by depth, 11 from the camera against 15.
  EXPECT_EQ(MouseEvents::HitTest({960, 540}), front);

  front->SetLayer(8);
  w.cam->SetCullingMask(~(1 << 8));
  EXPECT_EQ(MouseEvents::HitTest({960, 540})->name(), "Back");
  front->SetLayer(MouseEvents::kIgnoreRaycastLayer);
  // A mask of -1 has all bits set, so only the ignored layer can still rule Front out.
  w.cam->SetCullingMask(-1);
  EXPECT_EQ(MouseEvents::HitTest({960, 540})->name(), "Back");
  // The layer bit is already gone from the mask handed to the tester, not just filtered from its
  // results.
  EXPECT_FALSE(w.colliders.masksAsked.back() & (1 << MouseEvents::kIgnoreRaycastLayer));

  PointerHitTester::Reset();
  EXPECT_EQ(MouseEvents::HitTest({960, 540}), nullptr);
}
