/*
 * Owns one physics world per scene, created when the first member joins, and routes settings,
 * queries and members to them. A moved transform only marks its colliders and bodies dirty. The
 * fixed step then syncs them, takes out what was destroyed or has changed scene, delivers the
 * contacts this ended, steps every world and delivers again. Callbacks run game code that may
 * change anything, so the step delivers them only between its loops. The static functions work on
 * the current engine's instance.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PointerHitTester.h"
#include "engine/core/internal/EngineInternals.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsQuery2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::LayerCount; }

}  // namespace

Physics2D::Physics2D() {
  // All bits set: every layer collides with every other, and with itself, until
  // IgnoreLayerCollision clears a pair.
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), ~0u);
  if (Engine::HasCurrent()) {
    engine_ = &Engine::Current();
    engine_->SetTransformListener(this);
  }
  // Taps on world objects are overlap tests at the tap's world point, triggers included.
  if (!PointerHitTester::installed()) {
    // Only the instance that installed the tester resets it, so destroying another one leaves taps
    // working.
    ownsHitTester_ = true;
    PointerHitTester::Install([](Vector2 point, int mask) {
      std::vector<GameObject*> hits;
      // The list has an entry per collider found, so an object with two colliders at the point can
      // appear twice.
      for (Collider2D* c : OverlapPointAll(point, mask, QueryTriggers::Collide))
        hits.push_back(c->gameObject());
      return hits;
    });
  }
}

Physics2D::~Physics2D() {
  if (ownsHitTester_) PointerHitTester::Reset();
  // The listener is taken away only if it is still this one; another may have been set since.
  if (engine_ && engine_->transformListener() == this) engine_->SetTransformListener(nullptr);
  dispatcher_.Clear();
  // Worlds are destroyed here, while the dispatcher still exists. Left to member destruction, the
  // dispatcher would go first, being declared after them.
  worlds_.clear();
}

Physics2D& Physics2D::Instance() { return Engine::Current().Service<Physics2D>(); }

// ---- settings ----

Vector2 Physics2D::gravity() { return Instance().gravity_; }

void Physics2D::SetGravity(Vector2 gravity) {
  Physics2D& p = Instance();
  // Kept as well as passed on, because WorldFor gives this value to worlds created later.
  p.gravity_ = gravity;
  for (auto& [handle, w] : p.worlds_) w->world().SetGravity({gravity.x, gravity.y});
}

bool Physics2D::queriesHitTriggers() { return Instance().queriesHitTriggers_; }
void Physics2D::SetQueriesHitTriggers(bool hit) { Instance().queriesHitTriggers_ = hit; }
bool Physics2D::queriesStartInColliders() { return Instance().queriesStartInColliders_; }
void Physics2D::SetQueriesStartInColliders(bool hit) { Instance().queriesStartInColliders_ = hit; }
bool Physics2D::autoSyncTransforms() { return Instance().autoSyncTransforms_; }
void Physics2D::SetAutoSyncTransforms(bool sync) { Instance().autoSyncTransforms_ = sync; }

void Physics2D::SyncTransforms() {
  for (auto& [handle, w] : Instance().worlds_) w->SyncTransforms();
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error("[Physics2D] IgnoreLayerCollision: layers must be between 0 and 31, got " +
               std::to_string(layer1) + " and " + std::to_string(layer2));
    return;
  }
  Physics2D& p = Instance();
  // The matrix is kept symmetric by writing both rows: ignoring layers 3 and 5 clears bit 5 of row
  // 3 and bit 3 of row 5. LayersCollide may then be asked in either order. The shift uses 1u so
  // that bit 31 is well defined.
  auto set = [&](int a, int b) {
    if (ignore)
      p.layerMasks_[a] &= ~(1u << b);
    else
      p.layerMasks_[a] |= 1u << b;
  };
  set(layer1, layer2);
  set(layer2, layer1);
  for (auto& [handle, w] : p.worlds_) w->LayerMatrixChanged();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
    Log::Error("[Physics2D] GetIgnoreLayerCollision: layers must be between 0 and 31");
    return false;
  }
  return !Instance().LayersCollide(layer1, layer2);
}

int Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer)) {
    Log::Error("[Physics2D] GetLayerCollisionMask: layer must be between 0 and 31");
    return 0;
  }
  // A full row comes out as -1, which equals AllLayers, so the result can be passed on as a
  // query's layerMask.
  return static_cast<int>(Instance().layerMasks_[layer]);
}

// ---- queries ----

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask,
                                QueryTriggers triggers) {
  // The last argument says whether all hits are wanted. The single forms here and below take the
  // first entry, and a miss gives a default RaycastHit2D or a null collider.
  auto hits =
      PhysicsQuery2D(Instance(), layerMask, triggers).Cast(origin, direction, distance, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask, QueryTriggers triggers) {
  return PhysicsQuery2D(Instance(), layerMask, triggers).Cast(origin, direction, distance, true);
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask,
                                 QueryTriggers triggers) {
  auto hits = PhysicsQuery2D(Instance(), layerMask, triggers).Line(start, end, false);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask,
                                                 QueryTriggers triggers) {
  return PhysicsQuery2D(Instance(), layerMask, triggers).Line(start, end, true);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask, QueryTriggers triggers) {
  auto found = PhysicsQuery2D(Instance(), layerMask, triggers).Point(point, false);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask,
                                                    QueryTriggers triggers) {
  return PhysicsQuery2D(Instance(), layerMask, triggers).Point(point, true);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask,
                                     QueryTriggers triggers) {
  auto found = PhysicsQuery2D(Instance(), layerMask, triggers).Circle(point, radius, false);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                                     QueryTriggers triggers) {
  return PhysicsQuery2D(Instance(), layerMask, triggers).Circle(point, radius, true);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask,
                                  QueryTriggers triggers) {
  auto found = PhysicsQuery2D(Instance(), layerMask, triggers).Box(point, size, angle, false);
  return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask, QueryTriggers triggers) {
  return PhysicsQuery2D(Instance(), layerMask, triggers).Box(point, size, angle, true);
}

// ---- worlds and members ----

PhysicsWorld2D& Physics2D::WorldFor(const GameObject& obj) {
  // The object must be in a scene. Worlds are held by pointer, so the address that members keep in
  // world_ stays the same when other scenes add theirs.
  int handle = obj.scene()->handle();
  auto& slot = worlds_[handle];
  if (!slot) slot = std::make_unique<PhysicsWorld2D>(*this, handle, gravity_);
  return *slot;
}

// Unlike WorldFor this never creates a world; the result is null for a scene that has none,
// including one already unloaded.
PhysicsWorld2D* Physics2D::FindWorld(int sceneHandle) const {
  auto it = worlds_.find(sceneHandle);
  return it == worlds_.end() ? nullptr : it->second.get();
}

Collider2D* Physics2D::FindCollider(std::uint64_t id) const {
  // Ids are never given twice: the object allocated under it is the collider itself.
  return ComponentCast<Collider2D>(EngineInternals::Allocated(id));
}

Rigidbody2D* Physics2D::FindBody(std::uint64_t id) const {
  return ComponentCast<Rigidbody2D>(EngineInternals::Allocated(id));
}

void Physics2D::AddCollider(Collider2D& c) {
  // A collider belongs to one world at a time; adding it again does nothing until it has been
  // removed.
  if (c.world_) return;
  WorldFor(*c.gameObject()).AddCollider(c);
}

void Physics2D::RemoveCollider(Collider2D& c) {
  if (!c.world_) return;
  c.world_->RemoveCollider(c);
  // Exits caused by the removal are sent before this returns, so callbacks may run inside the
  // call. During a pass already under way, they wait in its queue instead.
  Deliver();
}

void Physics2D::Forget(Collider2D& c) {
  // There is no Deliver here, as game callbacks must not run in the middle of a destructor; queued
  // exits wait for the next pass.
  if (c.world_) c.world_->RemoveCollider(c);
}

void Physics2D::AddBody(Rigidbody2D& rb) {
  if (rb.world_) return;
  WorldFor(*rb.gameObject()).AddBody(rb);
  Deliver();  // colliders it took over from another body end their contacts
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
  if (!rb.world_) return;
  rb.world_->RemoveBody(rb);
  Deliver();
}

void Physics2D::Forget(Rigidbody2D& rb) {
  if (rb.world_) rb.world_->RemoveBody(rb);
}

// ---- change notices ----

void Physics2D::OnTransformChanged(Transform& t) {
  if (worlds_.empty()) return;  // a scene's own objects going with it, say
  // Reparented under transforms nobody watched: they are watched from now on.
  for (Transform* up = t.parent(); up && !up->watched(); up = up->parent()) up->SetWatched(true);
  MarkBelow(t);
}

// Goes down through watched children only. That is enough because OnTransformChanged keeps all
// ancestors of a watched transform watched, so an unwatched child has no members beneath it to
// find.
void Physics2D::MarkBelow(Transform& t) {
  for (const auto& component : t.gameObject()->components()) {
    if (auto* c = ComponentCast<Collider2D>(component.get())) {
      // Writing a step result to a transform also ends up here. Marking the body being written, or
      // its colliders, would sync the engine's own result back as if game code had moved it. Other
      // bodies further down are still marked.
      if (c->world_ && !(writing_ && c->body_ == writing_)) c->world_->MarkDirty(*c);
    } else if (auto* rb = ComponentCast<Rigidbody2D>(component.get())) {
      if (rb->world_ && rb != writing_) rb->world_->MarkDirty(*rb);
    }
  }
  for (Transform* child : t.children())
    if (child->watched()) MarkBelow(*child);
}

// ---- stepping ----

void Physics2D::OnFixedStep(double step) {
  if (worlds_.empty()) return;
  PhysicsWorld2D::Leavers leavers;
  // Leavers are only collected in this loop, since WorldFor may add a world to the map being
  // walked.
  for (auto& [handle, w] : worlds_) w->SyncTransforms(&leavers);
  // Destroyed components read as gone at once but are disabled only at the
  // end of the frame; the step must not see them.
  for (Collider2D* c : leavers.colliders) c->world_->RemoveCollider(*c);
  // The worlds are called directly, because Physics2D::RemoveCollider would deliver after each
  // removal, and a callback could then destroy something the remaining lists still point to.
  for (Collider2D* c : leavers.movedColliders) c->world_->RemoveCollider(*c);
  for (Rigidbody2D* rb : leavers.bodies) rb->world_->RemoveBody(*rb);
  for (Rigidbody2D* rb : leavers.movedBodies) rb->world_->RemoveBody(*rb);
  // Joining starts only once everything has left its old world. Bodies go first, so that a
  // collider moved along with its body finds it in the new world.
  for (Rigidbody2D* rb : leavers.movedBodies) WorldFor(*rb->gameObject()).AddBody(*rb);
  for (Collider2D* c : leavers.movedColliders) WorldFor(*c->gameObject()).AddCollider(*c);
  // The leavers are not used past this point, so callbacks are free to destroy them. What they
  // change here is in place before the worlds step.
  Deliver();
  for (auto& [handle, w] : worlds_) w->Step(static_cast<float>(step));
  // Delivered once all worlds have stepped, so a callback sees every scene at the same point in
  // time.
  Deliver();
}

void Physics2D::OnSceneUnloading(Scene& scene) {
  auto it = worlds_.find(scene.handle());
  if (it == worlds_.end()) return;
  // The scene's objects go with it: no exits are owed to anything that stays.
  // What moved out of it since the last step (DontDestroyOnLoad) joins its new world.
  std::vector<Collider2D*> colliders;
  // Gathered before the erase, because the member lists go away with the world.
  std::vector<Rigidbody2D*> bodies;
  for (Collider2D* c : it->second->colliders())
    if (c->IsAlive() && c->gameObject()->scene() != &scene) colliders.push_back(c);
  for (Rigidbody2D* rb : it->second->bodies())
    if (rb->IsAlive() && rb->gameObject()->scene() != &scene) bodies.push_back(rb);
  worlds_.erase(it);
  // AddBody and AddCollider return early while world_ is set, so this relies on the erased world
  // having cleared it. Bodies come before colliders, as in the fixed step.
  for (Rigidbody2D* rb : bodies) AddBody(*rb);
  for (Collider2D* c : colliders) AddCollider(*c);
}

}  // namespace engine
