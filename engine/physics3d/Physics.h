#pragma once
// 3D queries over the enabled 3D volumes, and the trigger pass that runs
// once per fixed step: a volume of a body that begins or ends overlapping a
// trigger (of another object) is reported to both sides. Pointer taps reach
// 3D volumes through a ray from the camera.
//
//   std::array<engine::Collider*, 16> buffer;
//   int n = engine::Physics::OverlapSphereNonAlloc(p, 0.75f, buffer);
//   auto hit = engine::Physics::Raycast(ray, 100);
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  float distance = 0;
};

class Physics : public EngineService {
 public:
  Physics();
  ~Physics() override;
  static Physics& Instance();

  // Fills `results` with the volumes touching the sphere, in the order they
  // were enabled; returns how many (at most the buffer's size).
  static int OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results);
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius);
  // The nearest volume the ray meets within `maxDistance`, triggers included.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance);
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance);

  void Add(Collider* c);
  void Remove(Collider* c);
  void OnFixedStep(double step) override;

 private:
  using Pair = std::pair<Collider*, Collider*>;  // (trigger, other)
  std::vector<Pair> OverlappingPairs() const;
  static bool Touch(const Collider& a, const Collider& b);
  static void Tell(Collider& self, Collider& other, bool enter);

  std::vector<Collider*> colliders_;
  std::set<Pair> touching_;
  bool ownsRayTester_ = false;
};

template <>
struct ServiceRank<Physics> {
  static constexpr int value = 75;
};

}  // namespace engine
