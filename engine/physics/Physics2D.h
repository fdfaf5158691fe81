#pragma once
// 2D physics for the engine: one Box2D world per loaded scene, stepped at the
// fixed step; the layer collision matrix; ray, line and overlap queries over
// every loaded scene. Query results come in a stable order: casts by distance,
// overlaps front to back (lowest z first), ties by instance id.
//
//   engine::Physics2D::IgnoreLayerCollision(kPlayer, kPickups);
//   if (auto hit = engine::Physics2D::Raycast(p, {0, -1}, 0.2f, 1 << kGround)) Land(hit.point);
//   for (auto* c : engine::Physics2D::OverlapPointAll(tapWorldPoint)) c->SendMessage("OnTap");
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Math.h"
#include "engine/core/TransformListener.h"
#include "engine/physics/ContactDispatcher2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;
class PhysicsWorld2D;
class Rigidbody2D;

// Whether a query reports triggers; UseGlobal follows Physics2D::queriesHitTriggers().
enum class QueryTriggers { UseGlobal, Ignore, Collide };

class Physics2D final : public EngineService, public TransformListener {
 public:
  static constexpr int AllLayers = -1;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr int LayerCount = 32;

  // This engine's physics.
  static Physics2D& Instance();

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);  // default (0, -9.81)
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);  // default true
  // A cast starting inside a collider hits it at distance 0 (default true).
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool hit);
  // Sync moved transforms before every query (default false: they sync each step).
  static bool autoSyncTransforms();
  static void SetAutoSyncTransforms(bool sync);
  static void SyncTransforms();

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static int GetLayerCollisionMask(int layer);

  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers,
                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal);
  static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = DefaultRaycastLayers,
                               QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                               int layerMask = DefaultRaycastLayers,
                                               QueryTriggers triggers = QueryTriggers::UseGlobal);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers,
                                  QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapPointAll(
      Vector2 point, int layerMask = DefaultRaycastLayers,
      QueryTriggers triggers = QueryTriggers::UseGlobal);
  static Collider2D* OverlapCircle(Vector2 point, float radius,
                                   int layerMask = DefaultRaycastLayers,
                                   QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapCircleAll(
      Vector2 point, float radius, int layerMask = DefaultRaycastLayers,
      QueryTriggers triggers = QueryTriggers::UseGlobal);
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                int layerMask = DefaultRaycastLayers,
                                QueryTriggers triggers = QueryTriggers::UseGlobal);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                int layerMask = DefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal);

  Physics2D();
  ~Physics2D() override;
  void OnFixedStep(double step) override;
  void OnSceneUnloading(Scene& scene) override;
  // Marks the members at and below a watched transform for the next sync.
  void OnTransformChanged(Transform& t) override;

 private:
  bool ownsHitTester_ = false;  // the pointer hit test installed by this instance
  Engine* engine_ = nullptr;    // the one whose transforms it listens to
  friend class Collider2D;
  friend class Rigidbody2D;
  friend class PhysicsWorld2D;
  friend class ContactDispatcher2D;
  friend class PhysicsQuery2D;

  PhysicsWorld2D& WorldFor(const GameObject& obj);
  PhysicsWorld2D* FindWorld(int sceneHandle) const;
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void Forget(Collider2D& c);  // its destructor
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void Forget(Rigidbody2D& rb);
  Collider2D* FindCollider(std::uint64_t id) const;
  Rigidbody2D* FindBody(std::uint64_t id) const;
  bool LayersCollide(int a, int b) const { return (layerMasks_[a] >> b) & 1u; }
  bool HitsTriggers(QueryTriggers t) const {
    return t == QueryTriggers::UseGlobal ? queriesHitTriggers_ : t == QueryTriggers::Collide;
  }
  void Deliver() { dispatcher_.Deliver(); }
  void MarkBelow(Transform& t);

  Vector2 gravity_{0, -9.81f};
  bool queriesHitTriggers_ = true;
  bool queriesStartInColliders_ = true;
  bool autoSyncTransforms_ = false;
  std::uint32_t layerMasks_[LayerCount];                   // bit b of row a: layers a and b collide
  std::map<int, std::unique_ptr<PhysicsWorld2D>> worlds_;  // by scene handle
  ContactDispatcher2D dispatcher_{*this};
  // The body whose step result is being written to its transform: it and
  // the colliders it carries already stand where the transform goes.
  const Rigidbody2D* writing_ = nullptr;
};

}  // namespace engine
