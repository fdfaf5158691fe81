#pragma once
// The seam between pointer callbacks and 2D physics: given a world point and
// a layer mask, the objects whose colliders (triggers included) contain it.
// Physics installs the query; tests install a fake.
//
//   engine::PointerHitTester::Install([](engine::Vector2 p, int mask) {
//     return std::vector<engine::GameObject*>{ObjectsAt(p, mask)}; });
//   engine::PointerHitTester::Reset();
#include <functional>
#include <vector>

#include "engine/core/Math.h"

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
};

}  // namespace engine
