#include "engine/core/PointerHitTester.h"

namespace engine {
namespace {
PointerHitTester::OverlapPointAll& Query() {
  static PointerHitTester::OverlapPointAll query;
  return query;
}
}  // namespace

void PointerHitTester::Install(OverlapPointAll query) { Query() = std::move(query); }
void PointerHitTester::Reset() { Query() = nullptr; }
bool PointerHitTester::installed() { return static_cast<bool>(Query()); }

std::vector<GameObject*> PointerHitTester::OverlapPoint(Vector2 worldPoint, int layerMask) {
  auto& q = Query();
  return q ? q(worldPoint, layerMask) : std::vector<GameObject*>{};
}

}  // namespace engine
