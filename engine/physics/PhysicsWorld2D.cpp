#include "engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder2D.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
Vector2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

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

int SafeLayer(int layer) { return layer >= 0 && layer < Physics2D::LayerCount ? layer : 0; }

// A body takes its transform's position and z angle; what is left of the
// world rotation and scale (scale, mirroring) goes into its shapes.
struct BodyFrame {
  b2Vec2 position;
  float angle;
  Affine2D shapeScale;
};

BodyFrame FrameOf(const Transform& t) {
  Affine2D w = Affine2D::OfWorldLinear(t);
  float angle = (w.ex.x == 0 && w.ex.y == 0) ? 0 : std::atan2(w.ex.y, w.ex.x);
  Vector3 p = t.position();
  return {{p.x, p.y}, angle, Affine2D::Compose(Affine2D::Rotation(-angle), w)};
}

// The shape part alone; turning about z alone needs no trigonometry.
Affine2D ShapeScaleOf(const Transform& t) {
  Quaternion q = t.rotation();
  if (q.x == 0 && q.y == 0) {
    Vector3 s = t.lossyScale();
    float flip = s.x < 0 ? -1.0f : 1.0f;  // the body turns half a turn instead
    return Affine2D::Scale({s.x * flip, s.y * flip});
  }
  return FrameOf(t).shapeScale;
}

// Collider space -> body space; false when `body` is not on the collider's
// object or above it. `key` names the transforms walked, to notice reparenting.
bool ColliderPose(const Collider2D& c, const Rigidbody2D* body, Affine2D& pose, std::size_t& key) {
  Affine2D m;
  key = 1469598103934665603ull;
  const Transform* stop = body ? body->transform() : nullptr;
  for (const Transform* t = c.transform(); t; t = t->parent()) {
    key = (key ^ std::hash<const void*>{}(t)) * 1099511628211ull;
    if (t == stop) {
      pose = Affine2D::Compose(ShapeScaleOf(*t), m);
      return true;
    }
    m = Affine2D::Compose(Affine2D::OfLocal(*t), m);
  }
  pose = m;
  return stop == nullptr;
}

Quaternion Normalized(Quaternion q) {
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0 ? Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : Quaternion::identity();
}

template <class Fn>
class QueryFn : public b2QueryCallback {
 public:
  explicit QueryFn(Fn fn) : fn_(std::move(fn)) {}
  bool ReportFixture(b2Fixture* f) override { return fn_(f); }

 private:
  Fn fn_;
};

}  // namespace

// ---- Box2D callbacks: they only record ----

class PhysicsWorld2D::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsWorld2D& w) : w_(w) {}
  void BeginContact(b2Contact* contact) override { w_.OnBegin(*contact); }
  void EndContact(b2Contact* contact) override {
    w_.tracker_.End(contact->GetFixtureA()->GetUserData().pointer,
                    contact->GetFixtureB()->GetUserData().pointer);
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

PhysicsWorld2D::PhysicsWorld2D(Physics2D& physics, int sceneHandle, Vector2 gravity)
    : physics_(physics),
      handle_(sceneHandle),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)),
      world_(std::make_unique<b2World>(ToB2(gravity))) {
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
  b2BodyDef def;
  def.type = b2_staticBody;
  staticBody_ = world_->CreateBody(&def);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  for (Collider2D* c : colliders_) {
    c->world_ = nullptr;
    c->body_ = nullptr;
    c->fixtures_.clear();
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->world_ = nullptr;
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  world_->SetContactListener(nullptr);  // freeing the world reports nothing
}

Collider2D* PhysicsWorld2D::ColliderOf(b2Fixture* f) const {
  return physics_.FindCollider(f->GetUserData().pointer);
}

bool PhysicsWorld2D::ShouldCollide(b2Fixture* a, b2Fixture* b) const {
  const Collider2D* x = ColliderOf(a);
  const Collider2D* y = ColliderOf(b);
  return x && y && physics_.LayersCollide(SafeLayer(x->layer_), SafeLayer(y->layer_));
}

void PhysicsWorld2D::OnBegin(b2Contact& contact) {
  Collider2D* x = ColliderOf(contact.GetFixtureA());
  Collider2D* y = ColliderOf(contact.GetFixtureB());
  if (!x || !y) return;
  ContactSnapshot2D s;
  const b2Manifold* m = contact.GetManifold();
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
  s.velocityA = FromB2(contact.GetFixtureA()->GetBody()->GetLinearVelocity());
  s.velocityB = FromB2(contact.GetFixtureB()->GetBody()->GetLinearVelocity());
  tracker_.Begin(*x, *y, s);
}

// ---- joining and leaving ----

Rigidbody2D* PhysicsWorld2D::FindBody(const Collider2D& c) const {
  for (const Transform* t = c.transform(); t; t = t->parent()) {
    auto it = bodyByTransform_.find(t);
    if (it != bodyByTransform_.end() && it->second->IsAlive()) return it->second;
  }
  return nullptr;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
  Transform* t = rb.transform();
  if (bodyByTransform_.count(t)) {
    Log::Error("[Rigidbody2D] '" + rb.GetName() +
               "' has more than one Rigidbody2D; only the first simulates");
    return;
  }
  BodyFrame frame = FrameOf(*t);
  b2BodyDef def;
  def.type = ToB2(rb.type_);
  def.position = frame.position;
  def.angle = frame.angle;
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = rb.angularVelocity_ / Mathf::Rad2Deg;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation();
  def.enabled = rb.simulated_;
  def.userData.pointer = rb.GetInstanceID();
  rb.body_ = world_->CreateBody(&def);
  rb.world_ = this;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  bodyByTransform_[t] = &rb;
  rb.writtenPosition_ = t->position();
  rb.writtenRotation_ = t->rotation();
  rb.syncedPosition_ = FromB2(frame.position);
  rb.syncedAngle_ = frame.angle;
  ApplyMass(rb);
  // Colliders already below it now belong to it.
  for (Collider2D* c : rb.gameObject()->GetComponentsInChildren<Collider2D>())
    if (c->world_ == this && c->body_ != &rb && FindBody(*c) == &rb) Reattach(*c, &rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
  std::vector<Collider2D*> held = rb.colliders_;
  for (Collider2D* c : held) {
    DestroyFixtures(*c);
    c->body_ = nullptr;
    ForgetPairs(*c);
  }
  rb.colliders_.clear();
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * Mathf::Rad2Deg;
  world_->DestroyBody(rb.body_);
  auto it = bodyByTransform_.find(rb.transform());
  if (it != bodyByTransform_.end() && it->second == &rb) bodyByTransform_.erase(it);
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
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  c.layer_ = c.gameObject()->layer();
  Attach(c, FindBody(c));
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
  Detach(c);
  ForgetPairs(c);
  if (c.slot_ < colliders_.size() && colliders_[c.slot_] == &c) {
    colliders_[c.slot_] = colliders_.back();
    colliders_[c.slot_]->slot_ = c.slot_;
    colliders_.pop_back();
  }
  c.world_ = nullptr;
}

void PhysicsWorld2D::Attach(Collider2D& c, Rigidbody2D* body) {
  c.body_ = body;
  if (body) body->colliders_.push_back(&c);
  ColliderPose(c, body, c.builtPose_, c.chainKey_);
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

void PhysicsWorld2D::Reattach(Collider2D& c, Rigidbody2D* body) {
  Detach(c);
  ForgetPairs(c);
  Attach(c, body);
}

void PhysicsWorld2D::RebuildCollider(Collider2D& c) {
  DestroyFixtures(c);
  ColliderPose(c, c.body_, c.builtPose_, c.chainKey_);
  CreateFixtures(c);
  if (c.body_) ApplyMass(*c.body_);
}

void PhysicsWorld2D::ForgetPairs(Collider2D& c) {
  tracker_.Forget(c, handle_, physics_.dispatcher_.pending());
}

void PhysicsWorld2D::CreateFixtures(Collider2D& c) {
  const Transform* t = c.transform();
  c.builtLocal_ = {t->localPosition(), t->localRotation(), t->localScale()};
  ShapeBuilder2D shapes(c.builtPose_);
  if (!c.BuildShapes(shapes) || shapes.shapes().empty()) {
    if (!c.reportedBadShape_)
      Log::Error("[" + c.TypeName() + "] '" + c.GetName() +
                 "' has no area or no usable points; it takes no part in physics until fixed");
    c.reportedBadShape_ = true;
    return;
  }
  c.reportedBadShape_ = false;
  b2Body* target = c.body_ ? c.body_->body_ : staticBody_;
  const PhysicsMaterial2D surface = c.material_ ? *c.material_ : PhysicsMaterial2D{};
  b2FixtureDef def;
  def.density = 1;
  def.friction = surface.friction;
  def.restitution = surface.bounciness;
  def.isSensor = c.isTrigger_;
  def.userData.pointer = c.GetInstanceID();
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
  if (!target->IsEnabled()) return;
  QueryFn wake([](b2Fixture* g) {
    if (g->GetBody()->GetType() == b2_dynamicBody) g->GetBody()->SetAwake(true);
    return true;
  });
  for (b2Fixture* f : c.fixtures_) world_->QueryAABB(&wake, f->GetAABB(0));
}

void PhysicsWorld2D::DestroyFixtures(Collider2D& c) {
  if (c.fixtures_.empty()) return;
  b2Body* target = c.fixtures_.front()->GetBody();
  for (b2Fixture* f : c.fixtures_) target->DestroyFixture(f);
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
  ApplyMass(rb);
  for (Collider2D* c : rb.colliders_) ForgetPairs(*c);
}

void PhysicsWorld2D::SimulatedChanged(Rigidbody2D& rb) {
  rb.body_->SetEnabled(rb.simulated_);
  if (rb.simulated_)
    rb.body_->SetAwake(true);
  else
    for (Collider2D* c : rb.colliders_) ForgetPairs(*c);
}

void PhysicsWorld2D::LayerMatrixChanged() {
  for (Collider2D* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
  // Refiltering wakes nobody; a sleeping body must meet what it may touch now.
  // (Contacts that end wake their bodies by themselves.)
  for (Rigidbody2D* rb : bodies_)
    if (rb->body_->GetType() != b2_staticBody) rb->body_->SetAwake(true);
}

// ---- stepping ----

void PhysicsWorld2D::Teleport(Rigidbody2D& rb) {
  Transform* t = rb.transform();
  BodyFrame frame = FrameOf(*t);
  rb.body_->SetTransform(frame.position, frame.angle);
  if (rb.body_->GetType() != b2_staticBody) rb.body_->SetAwake(true);
  rb.writtenPosition_ = t->position();
  rb.writtenRotation_ = t->rotation();
  rb.syncedPosition_ = FromB2(frame.position);
  rb.syncedAngle_ = frame.angle;
}

void PhysicsWorld2D::SyncTransforms(Leavers* leavers) {
  for (Rigidbody2D* rb : bodies_) {
    if (!rb->IsAlive() || rb->gameObject()->scene()->handle() != handle_) {
      if (leavers) (rb->IsAlive() ? leavers->movedBodies : leavers->bodies).push_back(rb);
      continue;
    }
    const Transform* t = rb->transform();
    if (!(t->position() == rb->writtenPosition_) || !(t->rotation() == rb->writtenRotation_))
      Teleport(*rb);
  }
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider2D& c = *colliders_[i];
    if (!c.IsAlive() || c.gameObject()->scene()->handle() != handle_) {
      if (leavers) (c.IsAlive() ? leavers->movedColliders : leavers->colliders).push_back(&c);
      continue;
    }
    int layer = c.gameObject()->layer();
    if (layer != c.layer_) {
      if (SafeLayer(layer) != layer)
        Log::Error("[Physics2D] '" + c.GetName() + "' is on layer " + std::to_string(layer) +
                   ", outside 0..31; it collides as layer 0");
      c.layer_ = layer;
      for (b2Fixture* f : c.fixtures_) f->Refilter();
      WakeAround(c);
    }
    const Transform* t = c.transform();
    if (!c.body_ && !t->parent()) {
      // Most static colliders sit at the root and never move: compare, don't compute.
      if (t->localPosition() == c.builtLocal_.position &&
          t->localRotation() == c.builtLocal_.rotation && t->localScale() == c.builtLocal_.scale)
        continue;
    } else if (c.body_ && c.body_->transform() == t) {
      // On the body's own object only scale (and mirroring) reach the shapes.
      if (!ShapeScaleOf(*t).NearlyEquals(c.builtPose_)) RebuildCollider(c);
      continue;
    }
    Affine2D pose;
    std::size_t key;
    bool under = ColliderPose(c, c.body_, pose, key);
    if (!under || key != c.chainKey_) {
      Rigidbody2D* body = FindBody(c);
      if (body != c.body_) {
        Reattach(c, body);
        continue;
      }
      c.chainKey_ = key;
    }
    if (!pose.NearlyEquals(c.builtPose_)) RebuildCollider(c);
  }
}

void PhysicsWorld2D::PrepareBody(Rigidbody2D& rb, float dt) {
  b2Body* b = rb.body_;
  if (!b->IsEnabled()) {
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    return;
  }
  if (b->GetType() == b2_staticBody) {
    if (rb.movePosition_ || rb.moveRotation_)
      b->SetTransform(rb.movePosition_ ? ToB2(*rb.movePosition_) : b->GetPosition(),
                      rb.moveRotation_ ? *rb.moveRotation_ : b->GetAngle());
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    return;
  }
  if (rb.movePosition_ || rb.moveRotation_) {
    rb.heldVelocity_ = FromB2(b->GetLinearVelocity());
    rb.heldAngularVelocity_ = b->GetAngularVelocity();
    if (rb.movePosition_)
      b->SetLinearVelocity((1 / dt) * (ToB2(*rb.movePosition_) - b->GetPosition()));
    if (rb.moveRotation_) b->SetAngularVelocity((*rb.moveRotation_ - b->GetAngle()) / dt);
    b->SetAwake(true);
  }
  if (rb.constraints_ & RigidbodyConstraints2D::FreezePosition) {
    rb.frozenPosition_ = FromB2(b->GetPosition());
    b2Vec2 v = b->GetLinearVelocity();
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
    b->SetLinearVelocity(v);
  }
}

void PhysicsWorld2D::FinishBody(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (b->IsEnabled() && b->GetType() != b2_staticBody) {
    if (rb.movePosition_) b->SetLinearVelocity(ToB2(rb.heldVelocity_));
    if (rb.moveRotation_) b->SetAngularVelocity(rb.heldAngularVelocity_);
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    if (rb.constraints_ & RigidbodyConstraints2D::FreezePosition) {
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
  if (FromB2(p) == rb.syncedPosition_ && angle == rb.syncedAngle_) return;
  Transform* t = rb.transform();
  t->SetPosition({p.x, p.y, t->position().z});
  if (angle != rb.syncedAngle_)  // turn about z, keeping any tilt the transform has
    t->SetRotation(Normalized(
        Quaternion::AngleAxis((angle - rb.syncedAngle_) * Mathf::Rad2Deg, Vector3::forward()) *
        t->rotation()));
  rb.syncedPosition_ = FromB2(p);
  rb.syncedAngle_ = angle;
  rb.writtenPosition_ = t->position();
  rb.writtenRotation_ = t->rotation();
}

void PhysicsWorld2D::TestOverlaps() {
  // Box2D pairs nothing unless one side is dynamic; triggers still want to
  // hear about kinematic bodies passing through them and the like.
  std::vector<std::pair<Collider2D*, Collider2D*>> found;
  for (Rigidbody2D* rb : bodies_) {
    if (rb->type_ != RigidbodyType2D::Kinematic || !rb->body_->IsEnabled() || !rb->IsAlive())
      continue;
    for (Collider2D* c : rb->colliders_) {
      for (b2Fixture* f : c->fixtures_) {
        QueryFn test([&](b2Fixture* g) {
          b2Body* gb = g->GetBody();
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
  for (Rigidbody2D* rb : bodies_) FinishBody(*rb);
  tracker_.Reconcile(handle_, physics_.dispatcher_.pending());
}

void PhysicsWorld2D::CurrentContacts(const Collider2D& a, const Collider2D& b,
                                     std::vector<ContactPoint2D>& out) const {
  out.clear();
  // Walk the contacts of a moving body; the shared static one touches everything.
  const Collider2D& walker = a.body_ ? a : b;
  std::uint64_t otherId = (&walker == &a ? b : a).GetInstanceID();
  bool walkerIsA = &walker == &a;
  for (b2Fixture* f : walker.fixtures_) {
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
      b2Contact* k = e->contact;
      if (!k->IsTouching() || k->GetManifold()->pointCount == 0) continue;
      bool fIsA = k->GetFixtureA() == f;
      if (!fIsA && k->GetFixtureB() != f) continue;
      b2Fixture* o = fIsA ? k->GetFixtureB() : k->GetFixtureA();
      if (o->GetUserData().pointer != otherId) continue;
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
