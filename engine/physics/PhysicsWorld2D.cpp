/*
 * Keeps one Box2D world and the engine's transforms in agreement around a physics step.
 * SyncTransforms pushes the moves and layer changes of marked members into Box2D; Step then drives
 * the bodies, runs Box2D, writes the results back and lets the tracker settle the contacts. The
 * sync has to come first, because WriteBack overwrites the transform of a body that moved and
 * would lose a change not yet taken in. The written and synced values on a rigidbody are what both
 * directions compare against, to tell an outside move from the world's own.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/BodyPose2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureCallbacks2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

// The world's life, its Box2D callbacks, and the step: transforms in, moves,
// the Box2D step, write-back and contacts out. Bodies and colliders joining
// and leaving are in PhysicsWorld2DBodies.cpp.

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// With 32 layers, 31 stays as it is, while 32 or -1 becomes 0, so LayersCollide is not asked about
// a layer that does not exist.
int SafeLayer(int layer) { return layer >= 0 && layer < Physics2D::LayerCount ? layer : 0; }

// A quaternion of length zero has no direction to keep and becomes the identity instead of being
// divided by zero.
Quaternion Normalized(Quaternion q) {
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0 ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : Quaternion::identity();
}

}  // namespace

// ---- Box2D callbacks: they only record ----

class PhysicsWorld2D::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld2D& w) : w_(w) {}
  void BeginContact(b2Contact* contact) override { w_.OnBegin(*contact); }
  // Box2D also calls this while a touching fixture is destroyed or its body disabled, so both
  // colliders must still exist whenever fixtures go.
  void EndContact(b2Contact* contact) override {
    w_.tracker_.End(ColliderOf(contact->GetFixtureA())->GetInstanceID(),
                    ColliderOf(contact->GetFixtureB())->GetInstanceID());
  }

 private:
  PhysicsWorld2D& w_;
};

class PhysicsWorld2D::Filter : public b2ContactFilter {
 public:
  explicit Filter(PhysicsWorld2D& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return w_.ShouldCollide(a, b); }

 private:
  PhysicsWorld2D& w_;
};

// Members are built in declaration order: the callbacks store just a reference to this world and
// can exist before world_, while chunks_ needs *world_ ready.
PhysicsWorld2D::PhysicsWorld2D(Physics2D& physics, int sceneHandle, Vector2 gravity)
    : physics_(physics),
      handle_(sceneHandle),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      world_(std::make_unique<b2World>(ToB2(gravity))),
      chunks_(*world_) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
}

// Components may outlive the world, so their pointers into it are dropped before Box2D frees the
// bodies and fixtures. dirty_ is cleared along with them: the mark lists die here, and a flag left
// set would make MarkIn in a later world take the member for already listed.
PhysicsWorld2D::~PhysicsWorld2D() {
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->fixtures_.clear();
    c->chunk_ = -1;
    c->dirty_ = false;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->colliders_.clear();
    rb->dirty_ = false;
  }
  world_->SetContactListener(nullptr);  // freeing the world reports nothing
}

// Reads the layer stored on the collider, not the object's current one, so a layer change counts
// once SyncTransforms has stored it and refiltered the fixtures. TestOverlaps asks here too, since
// its queries do not pass through Box2D's filter.
bool PhysicsWorld2D::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
  const Collider2D* x = ColliderOf(a);
  const Collider2D* y = ColliderOf(b);
  return x && y && physics_.LayersCollide(SafeLayer(x->layer_), SafeLayer(y->layer_));
}

void PhysicsWorld2D::OnBegin(b2Contact& contact) {
  Collider2D* x = ColliderOf(contact.GetFixtureA());
  Collider2D* y = ColliderOf(contact.GetFixtureB());
  ContactSnapshot2D s;
  const b2Manifold* m = contact.GetManifold();
  // Sensor contacts carry no manifold points; their snapshot keeps its initial points and normal
  // and gets the velocities alone.
  if (m->pointCount > 0) {
    b2WorldManifold wm;
    contact.GetWorldManifold(&wm);
    s.pointCount = std::min(m->pointCount, 2);
    for (int i = 0; i < s.pointCount; ++i) {
      s.points[i] = FromB2(wm.points[i]);
      s.separations[i] = wm.separations[i];
    }
    s.normal = FromB2(wm.normal);
  }
  // Copied now because the solver may change both velocities before Reconcile runs at the end of
  // the step.
  s.velocityA = FromB2(contact.GetFixtureA()->GetBody()->GetLinearVelocity());
  s.velocityB = FromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocity());
  tracker_.Begin(*x, *y, s);
}

// ---- stepping ----

void PhysicsWorld2D::Teleport(Rigidbody2D& rb) {
  Transform* t = rb.transform_;
  BodyPose2D frame = BodyPose2D::Of(*t);
  rb.body_->SetTransform(frame.position, frame.angle);
  // SetTransform does not wake a body, so a sleeping one put down in mid-air would hang there.
  if (rb.body_->GetType() != b2_staticBody) rb.body_->SetAwake(true);
  // The two records are set together: the written pair keeps the next sync from seeing this as
  // another move, the synced pair keeps WriteBack from seeing it as motion of the body.
  rb.writtenPosition_ = t->position();
  rb.writtenRotation_ = t->rotation();
  rb.syncedPosition_ = FromB2(frame.position);
  rb.syncedAngle_ = frame.angle;
}

// dirtySlot_ remembers the index, so UnmarkIn finds the entry without a search; marking a member
// twice changes nothing.
template <class T>
void PhysicsWorld2D::MarkIn(std::vector<T*>& list, T& member) {
  if (member.dirty_) return;
  member.dirty_ = true;
  member.dirtySlot_ = list.size();
  list.push_back(&member);
}

// Nulls the entry instead of erasing it, which would shift the slots behind: taking B out of A, B,
// C leaves C still at index 2.
template <class T>
void PhysicsWorld2D::UnmarkIn(std::vector<T*>& list, T& member) {
  if (!member.dirty_) return;
  list[member.dirtySlot_] = nullptr;
  member.dirty_ = false;
}

// Flags and list are cleared before the caller handles the members, so one marked again during the
// sync lands in the emptied list and waits for the next sync.
template <class T>
void PhysicsWorld2D::TakeMarked(std::vector<T*>& list, std::vector<T*>& out) {
  out.clear();
  for (T* m : list)
    if (m) {
      m->dirty_ = false;
      out.push_back(m);
    }
  list.clear();
  // In the world's own order, as a walk over every member would meet them.
  std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->slot_ < b->slot_; });
}

void PhysicsWorld2D::MarkDirty(Collider2D& c) { MarkIn(dirtyColliders_, c); }
void PhysicsWorld2D::MarkDirty(Rigidbody2D& rb) { MarkIn(dirtyBodies_, rb); }
void PhysicsWorld2D::Unmark(Collider2D& c) { UnmarkIn(dirtyColliders_, c); }
void PhysicsWorld2D::Unmark(Rigidbody2D& rb) { UnmarkIn(dirtyBodies_, rb); }

void PhysicsWorld2D::Watch(Transform& t) {
  // The whole chain: one watched earlier may have been moved under unwatched ones since.
  for (Transform* up = &t; up; up = up->parent()) up->SetWatched(true);
}

void PhysicsWorld2D::SyncTransforms(Leavers* leavers) {
  if (dirtyBodies_.empty() && dirtyColliders_.empty()) return;
  TakeMarked(dirtyBodies_, syncBodies_);
  TakeMarked(dirtyColliders_, syncColliders_);
  // Bodies go first, so that the collider poses worked out below meet bodies that are already in
  // their new places.
  for (Rigidbody2D* rb : syncBodies_) {
    // Destroyed, or now in another scene, so its transform must no longer move anything here. Once
    // handed over in leavers it is not marked again, and the caller has to take it out.
    if (!rb->IsAlive() || rb->gameObject()->scene()->handle() != handle_) {
      if (leavers)
        (rb->IsAlive() ? leavers->movedBodies : leavers->bodies).push_back(rb);
      else
        MarkDirty(*rb);  // the step's own sync takes it out
      continue;
    }
    const Transform* t = rb->transform_;
    // A transform that differs from what this world last wrote or read was moved by someone else.
    if (!(t->position() == rb->writtenPosition_) || !(t->rotation() == rb->writtenRotation_))
      Teleport(*rb);
  }
  for (Collider2D* member : syncColliders_) {
    Collider2D& c = *member;
    if (!c.IsAlive() || c.gameObject()->scene()->handle() != handle_) {
      if (leavers)
        (c.IsAlive() ? leavers->movedColliders : leavers->colliders).push_back(&c);
      else
        MarkDirty(c);
      continue;
    }
    int layer = c.gameObject()->layer();
    if (layer != c.layer_) {
      if (SafeLayer(layer) != layer)
        Log::Error("[Physics2D] '" + c.GetName() + "' is on layer " + std::to_string(layer) +
                   ", outside 0..31; it collides as layer 0");
      // The raw value is stored, even one out of range, so that the next sync finds no difference
      // and does not log the error again.
      c.layer_ = layer;
      for (b2Fixture* f : c.fixtures_) f->Refilter();
      WakeAround(c);
    }
    const Transform* t = c.transform_;
    if (!c.body_) {
      // A static collider whose transforms read as they did: compare, don't compute.
      if (ChainAsBuilt(c)) continue;
    } else if (c.body_->transform_ == t) {
      // On the body's own object only scale (and mirroring) reach the shapes.
      if (!BodyPose2D::ShapeScaleOf(*t).NearlyEquals(c.builtPose_)) RebuildCollider(c);
      continue;
    }
    Affine2D pose;
    std::size_t key;
    bool under = BodyPose2D::ColliderPose(c, c.body_, pose, key);
    // Something in the chain above may have changed, so the body is looked up again. If it is the
    // same one, only the key is renewed; a different one goes through Reattach, which builds the
    // shapes anew, so nothing is left to compare.
    if (!under || key != c.chainKey_) {
      Rigidbody2D* body = FindBody(c);
      if (body != c.body_) {
        Reattach(c, body);
        continue;
      }
      c.chainKey_ = key;
    }
    // A chain can change and still give the same pose, as when a parent moves by 1 and the child
    // by -1. The fixtures then stay, and noting the new chain lets ChainAsBuilt succeed next time.
    if (!pose.NearlyEquals(c.builtPose_))
      RebuildCollider(c);
    else
      NoteChain(c);  // the shapes still fit this chain
  }
}

// builtDepth_ counts the whole chain, but no more than kKeptAncestors ancestors are stored.
void PhysicsWorld2D::NoteChain(Collider2D& c) {
  const Transform* t = c.transform_;
  c.builtLocal_ = {t->localPosition(), t->localRotation(), t->localScale()};
  c.builtDepth_ = 0;
  for (const Transform* up = t->parent(); up; up = up->parent(), ++c.builtDepth_) {
    if (c.builtDepth_ < Collider2D::kKeptAncestors) {
      c.builtAncestors_[c.builtDepth_] = up;
      c.builtAncestorLocals_[c.builtDepth_] = {up->localPosition(), up->localRotation(),
                                               up->localScale()};
    }
  }
}

// Compares local values, which avoids composing world poses. A chain deeper than kKeptAncestors
// gives false even when unchanged, and the sync then computes the full pose.
bool PhysicsWorld2D::ChainAsBuilt(const Collider2D& c) {
  using Pose = Collider2D::LocalPose;
  const Transform* t = c.transform_;
  if (!(Pose{t->localPosition(), t->localRotation(), t->localScale()} == c.builtLocal_))
    return false;
  int depth = 0;
  for (const Transform* up = t->parent(); up; up = up->parent(), ++depth) {
    if (depth >= Collider2D::kKeptAncestors || depth >= c.builtDepth_ ||
        up != c.builtAncestors_[depth] ||
        !(Pose{up->localPosition(), up->localRotation(), up->localScale()} ==
          c.builtAncestorLocals_[depth]))
      return false;
  }
  // Catches a chain that got shorter: built under two ancestors and now under one, the loop ends
  // at depth 1 against 2.
  return depth == c.builtDepth_;
}

void PhysicsWorld2D::PrepareBody(Rigidbody2D& rb, float dt) {
  // Most bodies are neither driven by a move nor held on an axis: don't touch Box2D's.
  if (!rb.movePosition_ && !rb.moveRotation_ &&
      !(rb.constraints_ & RigidbodyConstraints2D::FreezePosition))
    return;
  b2Body* b = rb.body_;
  // Box2D does not step a disabled body, so pending moves are dropped here and do not fire when it
  // is enabled later.
  if (!b->IsEnabled()) {
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    return;
  }
  // Velocity does not carry a static body, so the move is applied at once, and whichever of
  // position and angle was not asked for stays.
  if (b->GetType() == b2_staticBody) {
    if (rb.movePosition_ || rb.moveRotation_)
      b->SetTransform(rb.movePosition_ ? ToB2(*rb.movePosition_) : b->GetPosition(),
                      rb.moveRotation_ ? *rb.moveRotation_ : b->GetAngle());
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    return;
  }
  // A move becomes the velocity that covers the distance in one step: 0.1 units at a dt of 0.02
  // gives 5 units per second. Contacts are thus solved along the way. The body's own velocity is
  // put aside for FinishBody, so dt must not be zero here.
  if (rb.movePosition_ || rb.moveRotation_) {
    rb.heldVelocity_ = FromB2(b->GetLinearVelocity());
    rb.heldAngularVelocity_ = b->GetAngularVelocity();
    if (rb.movePosition_)
      b->SetLinearVelocity((1 / dt) * (ToB2(*rb.movePosition_) - b->GetPosition()));
    if (rb.moveRotation_) b->SetAngularVelocity((*rb.moveRotation_ - b->GetAngle()) / dt);
    b->SetAwake(true);
  }
  // Comes after the move so that the freeze wins: a move along a frozen axis has its velocity
  // zeroed.
  if (rb.constraints_ & RigidbodyConstraints2D::FreezePosition) {
    rb.frozenPosition_ = FromB2(b->GetPosition());
    b2Vec2 v = b->GetLinearVelocity();
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
    b->SetLinearVelocity(v);
  }
}

// Undoes what PrepareBody set up, under the same conditions, before the result reaches the
// transform. Restoring the held velocity comes before the freeze, which must also clear the frozen
// axis of that restored value.
void PhysicsWorld2D::FinishBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  const bool held = rb.movePosition_ || rb.moveRotation_ ||
                    (rb.constraints_ & RigidbodyConstraints2D::FreezePosition);
  if (held && b->IsEnabled() && b->GetType() != b2_staticBody) {
    if (rb.movePosition_) b->SetLinearVelocity(ToB2(rb.heldVelocity_));
    if (rb.moveRotation_) b->SetAngularVelocity(rb.heldAngularVelocity_);
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePosition) {
      // Contacts can push a body along a frozen axis during the step, so the position from before
      // it is put back.
      b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionX)
        p.x = rb.frozenPosition_.x, v.x = 0;
      if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionY)
        p.y = rb.frozenPosition_.y, v.y = 0;
      if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
  }
  WriteBack(rb);
}

void PhysicsWorld2D::WriteBack(Rigidbody2D& rb) {
  b2Vec2 p = rb.body_->GetPosition();
  float angle = rb.body_->GetAngle();
  // Sleeping and unmoved bodies end here, leaving their transforms untouched.
  if (FromB2(p) == rb.syncedPosition_ && angle == rb.syncedAngle_) return;
  Transform* t = rb.transform_;
  // The body and the shapes it carries stand where the transform goes now:
  // only what else hangs below it must hear of the move, if anything does.
  const bool watched = t->watched();
  const bool alone = t->children().empty();
  if (alone)
    t->SetWatched(false);
  else
    physics_.writing_ = &rb;
  t->SetPosition({p.x, p.y, t->position().z});
  // Only the change in angle is applied: from 0 to half pi radians turns the transform by 90
  // degrees. Normalizing keeps rounding from building up over many steps.
  if (angle != rb.syncedAngle_)  // turn about z, keeping any tilt the transform has
    t->SetRotation(Normalized(
        Quaternion::AngleAxis((angle - rb.syncedAngle_) * Mathf::Rad2Deg, Vector3::forward()) *
        t->rotation()));
  t->SetWatched(watched);
  physics_.writing_ = nullptr;
  rb.syncedPosition_ = FromB2(p);
  rb.syncedAngle_ = angle;
  // Read back from the transform, not taken from p: under a parent the value may return slightly
  // rounded, and the exact comparison in SyncTransforms would then teleport the body.
  rb.writtenPosition_ = t->position();
  rb.writtenRotation_ = t->rotation();
}

void PhysicsWorld2D::TestOverlaps() {
  // Box2D pairs nothing unless one side is dynamic; triggers still want to
  // hear about kinematic bodies passing through them and the like.
  std::vector<std::pair<Collider2D*, Collider2D*>> found;
  // Uses the poses from before the Box2D step. A pair may be found more than once, by several
  // fixtures or from both sides when two kinematic bodies meet.
  for (Rigidbody2D* rb : bodies_) {
    if (rb->type_ != RigidbodyType2D::Kinematic || !rb->body_->IsEnabled() || !rb->IsAlive())
      continue;
    for (Collider2D* c : rb->colliders_) {
      for (b2Fixture* f : c->fixtures_) {
        QueryCallback2D test([&](b2Fixture* g) {
          b2Body* gb = g->GetBody();
          // Returning true keeps the query going. Dynamic bodies are left to Box2D's own contacts,
          // and two solid shapes are no trigger overlap.
          if (gb == f->GetBody() || gb->GetType() == b2_dynamicBody) return true;
          if (!f->IsSensor() && !g->IsSensor()) return true;
          Collider2D* other = ColliderOf(g);
          if (!other || other == c || !other->IsAlive() || !ShouldCollide(f, g)) return true;
          if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                            gb->GetTransform()))
            found.emplace_back(c, other);
          return true;
        });
        world_->QueryAABB(&test, f->GetAABB(0));
      }
    }
  }
  tracker_.SetOverlaps(std::move(found));
}

void PhysicsWorld2D::Step(float dt) {
  for (Rigidbody2D* rb : bodies_) PrepareBody(*rb, dt);
  TestOverlaps();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  bool anyMoving = false;
  for (Rigidbody2D* rb : bodies_) {
    FinishBody(*rb);
    // One awake body that is not static is enough for Reconcile to be told that something is
    // moving.
    anyMoving |= rb->type_ != RigidbodyType2D::Static && rb->body_->IsAwake();
  }
  tracker_.Reconcile(handle_, physics_.dispatcher_.pending(), anyMoving);
}

void PhysicsWorld2D::CurrentContacts(const Collider2D& a, const Collider2D& b,
                                     std::vector<ContactPoint2D>& out) const {
  out.clear();
  // Walk the contacts of a moving body; the shared static one touches everything.
  const Collider2D& walker = a.body_ ? a : b;
  const Collider2D* other = &walker == &a ? &b : &a;
  bool walkerIsA = &walker == &a;
  for (b2Fixture* f : walker.fixtures_) {
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (!k->IsTouching() || k->GetManifold()->pointCount == 0) continue;
      bool fIsA = k->GetFixtureA() == f;
      // The list belongs to the body, so it also holds contacts of its other fixtures.
      if (!fIsA && k->GetFixtureB() != f) continue;
      b2Fixture* o = fIsA ? k->GetFixtureB() : k->GetFixtureA();
      if (ColliderOf(o) != other) continue;
      b2WorldManifold wm;
      k->GetWorldManifold(&wm);
      // Box2D's normal runs from its fixture A to B; turn it to run from `a` to `b`.
      bool flip = fIsA != walkerIsA;
      Vector2 n = flip ? -FromB2(wm.normal) : FromB2(wm.normal);
      for (int i = 0; i < k->GetManifold()->pointCount; ++i)
        out.push_back({FromB2(wm.points[i]), n, wm.separations[i]});
    }
  }
}

}  // namespace engine
