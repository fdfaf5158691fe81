/*
 * Keeps Box2D's bodies and fixtures matched to the components that joined the world. A collider
 * belongs to the nearest live rigidbody at or above its transform, or else to a shared static
 * body, and Attach and Detach make and break that link. Fixtures are replaced, not edited: a
 * rebuild destroys them, takes the pose again and creates new ones. ApplyMass has to follow a
 * change of fixtures on a rigidbody, because Box2D then recomputes the mass from the shapes. Where
 * a collider changes body or leaves, ForgetPairs settles its contacts as well.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BodyPose2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixtureCallbacks2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder2D.h"

// Bodies and colliders joining and leaving the world, their fixtures and
// mass, and the settings that reach Box2D at once.

namespace engine {
namespace {

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

}  // namespace

// ---- joining and leaving ----

Rigidbody2D* PhysicsWorld2D::FindBody(const Collider2D& c) const {
  // The search starts at the collider's own object. A destroyed rigidbody may still be registered,
  // so it is passed over and the walk goes on upwards.
  for (const Transform* t = c.transform(); t; t = t->parent()) {
    auto it = bodyByTransform_.find(t);
    if (it != bodyByTransform_.end() && it->second->IsAlive()) return it->second;
  }
  return nullptr;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  Transform* t = rb.transform();
  // The second body is refused before any of its fields are set, so it never enters bodies_ or the
  // map.
  if (bodyByTransform_.count(t)) {
    Log::Error("[Rigidbody2D] '" + rb.GetName() +
               "' has more than one Rigidbody2D; only the first simulates");
    return;
  }
  BodyPose2D frame = BodyPose2D::Of(*t);
  b2BodyDef def;
  def.type = ToB2(rb.type_);
  def.position = frame.position;
  def.angle = frame.angle;
  def.linearVelocity = ToB2(rb.velocity_);
  // The component holds degrees per second and Box2D radians: 180 becomes about 3.14. RemoveBody
  // converts back.
  def.angularVelocity = rb.angularVelocity_ / Mathf::Rad2Deg;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation();
  def.enabled = rb.simulated_;
  def.userData.pointer = rb.GetInstanceID();
  rb.body_ = world_->CreateBody(&def);
  rb.transform_ = t;
  rb.world_ = this;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  bodyByTransform_[t] = &rb;
  // Starting with these records equal to the transform keeps the first sync from teleporting the
  // body and the first write-back from writing without motion.
  rb.writtenPosition_ = t->position();
  rb.writtenRotation_ = t->rotation();
  rb.syncedPosition_ = FromB2(frame.position);
  rb.syncedAngle_ = frame.angle;
  Watch(*t);
  ApplyMass(rb);
  // Colliders already below it now belong to it.
  for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->world_ == this && c->body_ != &rb && FindBody(*c) == &rb) Reattach(*c, &rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  Unmark(rb);
  // A copy, since the body's own list is cleared below while these colliders still need a new
  // home.
  std::vector<Collider2D*> held = rb.colliders_;
  for (Collider2D* c : held) {
    // Must come before DestroyBody, which frees the fixtures itself and would leave the colliders
    // with dangling pointers.
    DestroyFixtures(*c);
    c->body_ = nullptr;
    ForgetPairs(*c);
  }
  rb.colliders_.clear();
  // Saved on the component because AddBody starts from these values, so a body that leaves and
  // joins again keeps its motion.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
  world_->DestroyBody(rb.body_);
  // Erased before the colliders are attached again; otherwise FindBody could return this same body
  // if it was merely disabled.
  auto it = bodyByTransform_.find(rb.transform());
  if (it != bodyByTransform_.end() && it->second == &rb) bodyByTransform_.erase(it);
  // The last body fills the gap: removing slot 1 of A, B, C, D puts D there, and D's slot_ must
  // follow.
  if (rb.slot_ < bodies_.size() && bodies_[rb.slot_] == &rb) {
    bodies_[rb.slot_] = bodies_.back();
    bodies_[rb.slot_]->slot_ = rb.slot_;
    bodies_.pop_back();
  }
  rb.body_ = nullptr;
  rb.world_ = nullptr;
  rb.movePosition_.reset();
  rb.moveRotation_.reset();
  // Colliders that stay go to the next body up, or become static.
  for (Collider2D* c : held)
    if (c->world_ == this && c->IsAlive() && c->enabled() && c->gameObject()->activeInHierarchy())
      Attach(*c, FindBody(*c));
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
  c.world_ = this;
  c.transform_ = c.transform();
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  c.layer_ = c.gameObject()->layer();
  Watch(*c.transform());
  Attach(c, FindBody(c));
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
  // The mark goes first, so that no later sync meets a collider that has left.
  Unmark(c);
  Detach(c);
  ForgetPairs(c);
  if (c.slot_ < colliders_.size() && colliders_[c.slot_] == &c) {
    colliders_[c.slot_] = colliders_.back();
    colliders_[c.slot_]->slot_ = c.slot_;
    colliders_.pop_back();
  }
  c.world_ = nullptr;
}

// Expects a collider without fixtures or body link, as Detach leaves it; otherwise it would be
// listed twice on the body. body_ is set first because CreateFixtures picks its target by it.
void PhysicsWorld2D::Attach(Collider2D& c, Rigidbody2D* body) {
  c.body_ = body;
  if (body) body->colliders_.push_back(&c);
  BodyPose2D::ColliderPose(c, body, c.builtPose_, c.chainKey_);
  CreateFixtures(c);
  if (body) ApplyMass(*body);
}

void PhysicsWorld2D::Detach(Collider2D& c) {
  DestroyFixtures(c);
  if (Rigidbody2D* body = c.body_) {
    std::erase(body->colliders_, &c);
    c.body_ = nullptr;
    if (body->body_) ApplyMass(*body);
  }
}

// Contacts are forgotten between the two halves, so the pairs made with the old body end and those
// with the new one begin afresh.
void PhysicsWorld2D::Reattach(Collider2D& c, Rigidbody2D* body) {
  Detach(c);
  ForgetPairs(c);
  Attach(c, body);
}

void PhysicsWorld2D::RebuildCollider(Collider2D& c) {
  // Told before the fixtures go, since destroying them sends contact ends to the tracker through
  // the listener.
  tracker_.ShapesChanged();
  DestroyFixtures(c);
  BodyPose2D::ColliderPose(c, c.body_, c.builtPose_, c.chainKey_);
  CreateFixtures(c);
  if (c.body_) ApplyMass(*c.body_);
}

void PhysicsWorld2D::ForgetPairs(Collider2D& c) {
  tracker_.Forget(c, handle_, physics_.dispatcher_.pending());
}

void PhysicsWorld2D::CreateFixtures(Collider2D& c) {
  // Noted even when no shape comes out, so an unchanged static collider without usable shapes is
  // not rebuilt by each sync that looks at it.
  NoteChain(c);
  ShapeBuilder2D shapes(c.builtPose_);
  if (!c.BuildShapes(shapes) || shapes.shapes().empty()) {
    if (!c.reportedBadShape_)
      Log::Error("[" + c.TypeName() + "] '" + c.GetName() +
                 "' has no area or no usable points; it takes no part in physics until fixed");
    // Reported once, until a build succeeds and clears the flag.
    c.reportedBadShape_ = true;
    return;
  }
  c.reportedBadShape_ = false;
  // A collider without a rigidbody stands on the static body of its neighbourhood.
  if (!c.body_) c.chunk_ = chunks_.Take(c.builtPose_.origin);
  b2Body* target = c.body_ ? c.body_->body_ : chunks_.body(c.chunk_);
  const PhysicsMaterial2D surface = c.material_ ? *c.material_ : PhysicsMaterial2D{};
  b2FixtureDef def;
  // At density 1 the shapes' mass is their area; ApplyMass later scales it to the rigidbody's
  // mass.
  def.density = 1;
  def.friction = surface.friction;
  def.restitution = surface.bounciness;
  def.isSensor = c.isTrigger_;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  for (auto& shape : shapes.shapes()) {
    def.shape = shape.get();
    c.fixtures_.push_back(target->CreateFixture(&def));
  }
  WakeAround(c);  // sleeping bodies don't look for new ground by themselves
}

void PhysicsWorld2D::WakeAround(Collider2D& c) {
  if (c.fixtures_.empty()) return;
  b2Body* target = c.fixtures_.front()->GetBody();
  if (target->GetType() != b2_staticBody) {
    target->SetAwake(true);
    return;
  }
  // Fixtures of a disabled body have no boxes in the tree, so GetAABB below must not be reached.
  if (!target->IsEnabled()) return;
  // One walk of the tree over all of the collider's shapes (a tile chunk has
  // hundreds); a body wakes where its tree box meets one of theirs, as a
  // query per shape would find it.
  struct Wake {
    const b2BroadPhase& tree;
    const std::vector<b2Fixture*>& mine;
    bool QueryCallback(int32 proxy) {
      b2Body* body = static_cast<b2FixtureProxy*>(tree.GetUserData(proxy))->fixture->GetBody();
      if (body->GetType() != b2_dynamicBody) return true;
      const b2AABB& box = tree.GetFatAABB(proxy);
      for (b2Fixture* f : mine)
        if (b2TestOverlap(f->GetAABB(0), box)) {
          body->SetAwake(true);
          break;
        }
      return true;
    }
  } wake{world_->GetContactManager().m_broadPhase, c.fixtures_};
  // The joined box finds candidates in one query, and the test per shape drops those in the gaps:
  // with shapes at x = 0 and x = 10, a small body at 5 is visited but sleeps on.
  b2AABB all = c.fixtures_.front()->GetAABB(0);
  for (b2Fixture* f : c.fixtures_) all.Combine(f->GetAABB(0));
  wake.tree.Query(&wake, all);
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
  // A chunk_ of 0 or more means the fixtures stand on a shared static body, whose place has to be
  // given back through chunks_.
  if (c.chunk_ >= 0) {
    chunks_.Release(c.chunk_, c.fixtures_);
    c.chunk_ = -1;
    return;
  }
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  c.fixtures_.clear();
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  b->SetFixedRotation(rb.freezeRotation());
  if (b->GetType() != b2_dynamicBody) return;
  // Shapes give the centre and the spread; the body's own mass sets the scale.
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  // Box2D's inertia is about the body's origin, so the part due to the centre's offset is taken
  // off before scaling and added back with the new mass. With shape mass 4, centre at distance 1,
  // inertia 6 and rb.mass_ 2, the central part is (6 - 4) * 0.5 = 1 and the result 1 + 2 * 1 = 3.
  float r2 = b2Dot(md.center, md.center);
  float centralI = md.mass > 0 ? (md.I - md.mass * r2) * (rb.mass_ / md.mass) : 0;
  md.mass = rb.mass_;
  md.I = centralI + md.mass * r2;
  b->SetMassData(&md);
}

void PhysicsWorld2D::BodySettingsChanged(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  b->SetLinearDamping(rb.drag_);
  b->SetAngularDamping(rb.angularDrag_);
  b->SetGravityScale(rb.gravityScale_);
  ApplyMass(rb);
}

void PhysicsWorld2D::BodyTypeChanged(Rigidbody2D& rb) {
  rb.body_->SetType(ToB2(rb.type_));
  // SetType makes Box2D recompute the mass from the shapes, so the rigidbody's own mass is set
  // again.
  ApplyMass(rb);
  for (Collider2D* c : rb.colliders_) ForgetPairs(*c);
}

void PhysicsWorld2D::SimulatedChanged(Rigidbody2D& rb) {
  // Disabling drops the body's contacts in Box2D, and the loop below settles their pairs in the
  // tracker.
  rb.body_->SetEnabled(rb.simulated_);
  if (rb.simulated_)
    rb.body_->SetAwake(true);
  else
    for (Collider2D* c : rb.colliders_) ForgetPairs(*c);
}

// Refiltering marks existing contacts to be checked again at the next step, where ShouldCollide
// reads the new matrix.
void PhysicsWorld2D::LayerMatrixChanged() {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
  // Refiltering wakes nobody; a sleeping body must meet what it may touch now.
  // (Contacts that end wake their bodies by themselves.)
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
}

}  // namespace engine
