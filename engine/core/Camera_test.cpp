/*
 * Checks the camera's coordinate conversions, its rays and the engine's list of enabled cameras.
 * Each test launches its own Harness before making cameras, since a camera's OnEnable enters it in
 * a service of the current engine. Conversions are compared with points worked out by hand, and
 * the list with fixed orders and, in the last test, with a fresh search over the scene's objects.
 */
#include "engine/core/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

Camera* MakeCamera(const char* name, Vector3 pos, const char* tag = "Untagged") {
  auto* go = GameObject::Create(name);
  go->SetTag(tag);
  go->transform()->SetPosition(pos);
  return go->AddComponent<Camera>();
}

// What allCameras meant before the engine kept a list: every camera found, by depth.
std::vector<Camera*> FoundCameras() {
  std::vector<Camera*> out;
  for (Camera* c : FindObjectsOfType<Camera>())
    if (c->isActiveAndEnabled()) out.push_back(c);
  // Stable, so cameras of equal depth keep the order the search gave them, the same tie rule
  // allCameras() follows.
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return out;
}

}  // namespace

TEST(Camera, OrthographicScreenWorldRoundTrip) {
  Harness h;
  h.Launch();
  Camera* cam = MakeCamera("Main Camera", {3, 2, -10}, "MainCamera");
  // 1920x1080, half height 5: a pixel is 10/1080 world units.
  ExpectNear(cam->WorldToScreenPoint({3, 2, 0}), {960, 540, 10});
  // The half width is 5 * 1920 / 1080 = 8.889, so the left edge lies at 3 - 8.889 and the bottom
  // at 2 - 5 = -3.
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {3 - 5 * 16.0f / 9, -3, 0});
  ExpectNear(cam->ScreenToWorldPoint({1920, 1080, 10}), {3 + 5 * 16.0f / 9, 7, 0});
  for (Vector3 world : {Vector3{0, 0, 0}, Vector3{-4.5f, 6.25f, 0}, Vector3{10, -1, 5}}) {
    Vector3 screen = cam->WorldToScreenPoint(world);
    ExpectNear(cam->ScreenToWorldPoint(screen), world);
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
    ExpectNear(cam->ScreenToViewportPoint(screen), cam->WorldToViewportPoint(world));
  }

  // Rays start on the near plane and run along the view.
  Ray ray = cam->ScreenPointToRay({960, 540, 0});
  // The screen point's z of 0 plays no part: the ray starts at the near distance, -10 + 0.3 =
  // -9.7.
  ExpectNear(ray.origin, {3, 2, -9.7f});
  ExpectNear(ray.direction, {0, 0, 1});

  // The right half of the screen: its own aspect and pixel rect.
  cam->SetRect({0.5f, 0, 0.5f, 1});
  EXPECT_FLOAT_EQ(cam->aspect(), 960.0f / 1080);
  // The view centre lands in the middle of the right half, 960 + 0.5 * 960 = 1440.
  ExpectNear(cam->WorldToScreenPoint({3, 2, 0}), {1440, 540, 10});
  ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint({1, 1, 0})), {1, 1, 0});

  Screen::SetResolution(1000, 500);
  cam->SetRect({0, 0, 1, 1});
  // The aspect is now 2, so the half width is 10 and the top right corner is (3 + 10, 2 + 5).
  ExpectNear(cam->ScreenToWorldPoint({1000, 500, 10}), {13, 7, 0});
}

TEST(Camera, PerspectiveRaysSpreadWithTheFieldOfView) {
  Harness h;
  h.Launch();
  Camera* cam = MakeCamera("Eye", {0, 0, -10});
  cam->SetOrthographic(false);
  cam->SetFieldOfView(90);
  Ray top = cam->ScreenPointToRay({960, 1080, 0});
  // At 90 degrees the half height equals the distance, as tan(45°) is 1: 0.3 up at the near plane,
  // 10 up at z = 0.
  ExpectNear(top.origin, {0, 0.3f, -9.7f});
  ExpectNear(top.direction, Vector3{0, 1, 1}.normalized());
  ExpectNear(cam->WorldToScreenPoint({0, 10, 0}), {960, 1080, 10});
  ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint({2, -3, 4})), {2, -3, 4});
}

TEST(Camera, MainIsTheEnabledTaggedCameraAndAllAreByDepth) {
  Harness h;
  h.Launch();
  Camera* ui = MakeCamera("UI", {}, "Untagged");
  ui->SetDepth(5);
  Camera* off = MakeCamera("Off", {}, "MainCamera");
  // Tagged and created before the real main camera, so main() would return this one if disabled
  // cameras counted.
  off->SetEnabled(false);
  Camera* main = MakeCamera("Main", {}, "MainCamera");
  main->SetDepth(-1);
  EXPECT_EQ(Camera::main(), main);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{main, ui}));
  main->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Camera, EnabledCamerasKeepCreationOrderWhateverTheEnableOrder) {
  Harness h;
  h.Launch();
  Camera* a = MakeCamera("A", {});
  Camera* b = MakeCamera("B", {});
  auto* parent = GameObject::Create("P");
  Camera* c = GameObject::Create("C", parent->transform())->AddComponent<Camera>();
  using Cameras = std::vector<Camera*>;

  a->SetEnabled(false);
  parent->SetActive(false);
  EXPECT_EQ(Camera::allCameras(), (Cameras{b}));
  parent->SetActive(true);
  a->SetEnabled(true);
  // The parent came back before a did, yet a is first: cameras are inserted by instance id, not by
  // time of enabling.
  EXPECT_EQ(Camera::allCameras(), (Cameras{a, b, c}));

  Camera* a2 = a->gameObject()->AddComponent<Camera>();
  Camera* bClone = Instantiate(b->gameObject())->GetComponent<Camera>();
  // The object's id is compared before the component's, so a2 follows a although b and c are
  // older.
  EXPECT_EQ(Camera::allCameras(), (Cameras{a, a2, b, c, bClone}));
  a->SetDepth(1);
  EXPECT_EQ(Camera::allCameras(), (Cameras{a2, b, c, bClone, a}));
  EXPECT_EQ(Camera::allCameras(), FoundCameras());

  b->gameObject()->SetTag("MainCamera");
  bClone->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), b);
  Destroy(b->gameObject());  // gone at once, freed at the end of the frame
  // A destroyed camera may still be listed until the frame ends; isActiveAndEnabled() is what
  // passes over it.
  EXPECT_EQ(Camera::main(), bClone);
  EXPECT_EQ(Camera::allCameras(), (Cameras{a2, c, bClone, a}));
  h.Step();
  DestroyImmediate(a2);
  EXPECT_EQ(Camera::allCameras(), (Cameras{c, bClone, a}));
  EXPECT_EQ(Camera::allCameras(), FoundCameras());
}
