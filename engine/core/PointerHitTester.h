#pragma once
// The seam between pointer callbacks and 2D physics: given a world point and
// a layer mask, the objects whose colliders (triggers included) contain it.
// Physics installs the query; tests install a fake.
//
//   engine::PointerHitTester::Install([](engine::Vector2 p, int mask) {
//     return std::vector<engine::GameObject*>{ObjectsAt(p, mask)}; });
//   engine::PointerHitTester::Reset();
//   engine::PointerHitTester::InstallRay([](const engine::Ray& r, float max, int mask) { ... });
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class GameObject;

class PointerHitTester {
 public:
  using OverlapPointAll =
      std::function<std::vector<GameObject*>(Vector2 worldPoint, int layerMask)>;

  static void Install(OverlapPointAll query);
  static void Reset();
  static bool installed();
  // Empty when nothing is installed.
  static std::vector<GameObject*> OverlapPoint(Vector2 worldPoint, int layerMask);

  // The second seam, for 3D volumes: the objects a camera ray meets within
  // `maxDistance`. 3D physics installs it.
  using RayAll =
      std::function<std::vector<GameObject*>(const Ray& ray, float maxDistance, int layerMask)>;
  static void InstallRay(RayAll query);
  static void ResetRay();
  static bool rayInstalled();
  static std::vector<GameObject*> Raycast(const Ray& ray, float maxDistance, int layerMask);
};

}  // namespace engine
