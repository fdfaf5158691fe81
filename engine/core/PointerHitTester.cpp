/*
 * Keeps two independent query functions, one for points and one for rays, and forwards each lookup
 * to the one installed. An installed query stays in force for the whole process until it is
 * replaced or reset.
 */
#include "engine/core/PointerHitTester.h"

namespace engine {
namespace {
// A function-local static is built on first use, so installing works even during static
// initialisation.
PointerHitTester::OverlapPointAll& Query() {
  static PointerHitTester::OverlapPointAll query;
  return query;
}
PointerHitTester::RayAll& RayQuery() {
  static PointerHitTester::RayAll query;
  return query;
}
}  // namespace

void PointerHitTester::Install(OverlapPointAll query) { Query() = std::move(query); }
void PointerHitTester::Reset() { Query() = nullptr; }
bool PointerHitTester::installed() { return static_cast<bool>(Query()); }

std::vector<GameObject*> PointerHitTester::OverlapPoint(Vector2 worldPoint, int layerMask) {
  auto& q = Query();
  // Calling an empty std::function throws, hence the test first.
  return q ? q(worldPoint, layerMask) : std::vector<GameObject*>{};
}

void PointerHitTester::InstallRay(RayAll query) { RayQuery() = std::move(query); }
void PointerHitTester::ResetRay() { RayQuery() = nullptr; }
bool PointerHitTester::rayInstalled() { return static_cast<bool>(RayQuery()); }

std::vector<GameObject*> PointerHitTester::Raycast(const Ray& ray, float maxDistance,
                                                   int layerMask) {
  auto& q = RayQuery();
  return q ? q(ray, maxDistance, layerMask) : std::vector<GameObject*>{};
}

}  // namespace engine
