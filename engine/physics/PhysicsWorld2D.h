#pragma once
// The Box2D world of one scene, with the static bodies that colliders without
// a rigidbody share (see StaticChunks2D), the bodies and colliders in it, and their contacts.
// Physics2D owns one per scene that has physics and drives it; components join
// and leave through Physics2D.
//
//   PhysicsWorld2D w(physics, scene.handle(), {0, -9.81f});
//   w.AddBody(*rb);  w.AddCollider(*box);
//   w.SyncTransforms();  w.Step(0.02f);   // events go to physics' dispatcher
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker2D.h"
#include "engine/physics/StaticChunks2D.h"

namespace engine {

class Collider2D;
class Physics2D;
class Rigidbody2D;
class Transform;

class PhysicsWorld2D {
 public:
  PhysicsWorld2D(Physics2D& physics, int sceneHandle, Vector2 gravity);
  ~PhysicsWorld2D();  // leaves every component it holds detached, without events
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  int sceneHandle() const { return handle_; }
  b2World& world() { return *world_; }
  const std::vector<Collider2D*>& colliders() const { return colliders_; }
  const std::vector<Rigidbody2D*>& bodies() const { return bodies_; }
  const ContactTracker2D& contacts() const { return tracker_; }
  const StaticChunks2D& staticChunks() const { return chunks_; }

  // Leaving, re-attaching and body type changes queue the exits they owe.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void RebuildCollider(Collider2D& c);  // same contacts carry on
  void BodySettingsChanged(Rigidbody2D& rb);
  void BodyTypeChanged(Rigidbody2D& rb);
  void SimulatedChanged(Rigidbody2D& rb);
  void LayerMatrixChanged();
  // Its transform, one above it, its object's layer, scene or life changed:
  // the next sync looks at it (and at nothing that was not marked).
  void MarkDirty(Collider2D& c);
  void MarkDirty(Rigidbody2D& rb);

  // Components destroyed (gone at once, disabled only at the end of the frame)
  // or moved to another scene's world since the last step.
  struct Leavers {
    std::vector<Collider2D*> colliders, movedColliders;
    std::vector<Rigidbody2D*> bodies, movedBodies;
  };
  // Marked members only: moved transforms move bodies and shapes, layer
  // changes refilter. Leavers are listed when asked, else kept for the next sync.
  void SyncTransforms(Leavers* leavers = nullptr);
  // Moves, engine overlap tests, the Box2D step, write-back, then the events.
  void Step(float dt);

  // The touching contact points of a pair now, normals from `a` towards `b`.
  void CurrentContacts(const Collider2D& a, const Collider2D& b,
                       std::vector<ContactPoint2D>& out) const;
  // Every fixture in a world is one collider's, and goes before the collider does.
  static Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
  }

 private:
  class Listener;
  class Filter;

  Rigidbody2D* FindBody(const Collider2D& c) const;
  void Attach(Collider2D& c, Rigidbody2D* body);
  void Detach(Collider2D& c);  // fixtures and body link; pairs untouched
  void Reattach(Collider2D& c, Rigidbody2D* body);
  void CreateFixtures(Collider2D& c);
  void DestroyFixtures(Collider2D& c);
  void WakeAround(Collider2D& c);
  // The collider's transforms as its shapes fit them, and whether they still are.
  static void NoteChain(Collider2D& c);
  static bool ChainAsBuilt(const Collider2D& c);
  void ApplyMass(Rigidbody2D& rb);
  void Teleport(Rigidbody2D& rb);
  void PrepareBody(Rigidbody2D& rb, float dt);
  void FinishBody(Rigidbody2D& rb);
  void WriteBack(Rigidbody2D& rb);
  void TestOverlaps();
  void ForgetPairs(Collider2D& c);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) const;
  void OnBegin(b2Contact& contact);
  // Joining members and what is above them are watched for changes.
  static void Watch(Transform& t);
  void Unmark(Collider2D& c);  // it leaves the world
  void Unmark(Rigidbody2D& rb);
  template <class T>
  static void MarkIn(std::vector<T*>& list, T& member);
  template <class T>
  static void UnmarkIn(std::vector<T*>& list, T& member);
  template <class T>
  static void TakeMarked(std::vector<T*>& list, std::vector<T*>& out);

  Physics2D& physics_;
  int handle_;
  std::unique_ptr<Listener> listener_;
  std::unique_ptr<Filter> filter_;
  std::unique_ptr<b2World> world_;  // after the callbacks it uses
  StaticChunks2D chunks_;           // bodies in world_, freed with it
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::unordered_map<const Transform*, Rigidbody2D*> bodyByTransform_;
  ContactTracker2D tracker_;
  // Marked since the last sync; a member that leaves is nulled in place.
  std::vector<Collider2D*> dirtyColliders_;
  std::vector<Rigidbody2D*> dirtyBodies_;
  std::vector<Collider2D*> syncColliders_;  // the sync's own, kept to reuse
  std::vector<Rigidbody2D*> syncBodies_;
};

}  // namespace engine
