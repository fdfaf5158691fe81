/*
 * Keeps a list of colliders and answers sphere and ray queries by testing each usable one in turn.
 * On a fixed step, OverlappingPairs gathers the overlaps that involve a trigger, OnFixedStep
 * compares them with touching_ from the step before, and Tell passes each difference to the
 * receivers on both sides.
 */
#include "engine/physics3d/Physics.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PointerHitTester.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/ContactReceiver.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine {
namespace {

bool Usable(const Collider* c) {
  return c && c->IsAlive() && c->isActiveAndEnabled() && c->gameObject()->activeInHierarchy();
}

}  // namespace

Physics::Physics() {
  // Installs a ray tester only where there is none, and remembers doing so, so that the destructor
  // resets only its own.
  if (!PointerHitTester::rayInstalled()) {
    ownsRayTester_ = true;
    PointerHitTester::InstallRay([](const Ray& ray, float maxDistance, int mask) {
      std::vector<GameObject*> hits;
      // The hits stay nearest first. A layer passes when its bit is set in mask: layer 3 needs the
      // bit of value 8.
      for (const RaycastHit& hit : RaycastAll(ray, maxDistance))
        if ((1 << hit.collider->gameObject()->layer()) & mask)
          hits.push_back(hit.collider->gameObject());
      return hits;
    });
  }
}

Physics::~Physics() {
  if (ownsRayTester_) PointerHitTester::ResetRay();
}

Physics& Physics::Instance() { return Engine::Current().Service<Physics>(); }

// A second Add of the same collider changes nothing, so queries report it once.
void Physics::Add(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end())
    colliders_.push_back(c);
}

void Physics::Remove(Collider* c) {
  std::erase(colliders_, c);
  // Its pairs go too, so touching_ holds no pointer to a removed collider. The next step then
  // finds no ended overlap to tell, and a collider added again enters afresh.
  std::erase_if(touching_, [c](const Pair& p) { return p.first == c || p.second == c; });
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::span<Collider*> results) {
  int n = 0;
  for (Collider* c : Instance().colliders_) {
    // A full span ends the search: results holds the first matches in the order of colliders_, not
    // the nearest ones.
    if (n == static_cast<int>(results.size())) break;
    if (Usable(c) && c->OverlapsSphere(center, radius)) results[n++] = c;
  }
  return n;
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius) {
  std::vector<Collider*> found;
  for (Collider* c : Instance().colliders_)
    if (Usable(c) && c->OverlapsSphere(center, radius)) found.push_back(c);
  return found;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
  std::vector<RaycastHit> hits;
  for (Collider* c : Instance().colliders_)
    if (Usable(c))
      if (auto t = c->Raycast(ray, maxDistance)) hits.push_back({c, *t});
  // Stable, so hits at equal distance keep the order of colliders_.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance;
  });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance) {
  auto hits = RaycastAll(ray, maxDistance);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

// A sphere on either side leaves the test to the other volume's OverlapsSphere. Two boxes meet
// when, on each axis, their centres are no farther apart than their half extents added up, so
// touching counts: halves 1 and 2 meet at distance 3.
bool Physics::Touch(const Collider& a, const Collider& b) {
  if (auto* s = dynamic_cast<const SphereCollider*>(&b))
    return a.OverlapsSphere(s->WorldCenter(), s->WorldRadius());
  if (auto* s = dynamic_cast<const SphereCollider*>(&a))
    return b.OverlapsSphere(s->WorldCenter(), s->WorldRadius());
  auto* x = dynamic_cast<const BoxCollider*>(&a);
  auto* y = dynamic_cast<const BoxCollider*>(&b);
  if (!x || !y) return false;
  const Vector3 d = x->WorldCenter() - y->WorldCenter();
  const Vector3 h = x->WorldHalfExtents() + y->WorldHalfExtents();
  return std::abs(d.x) <= h.x && std::abs(d.y) <= h.y && std::abs(d.z) <= h.z;
}

std::vector<Physics::Pair> Physics::OverlappingPairs() const {
  // Each volume's body is looked up once per pass, not once per pair.
  struct Entry {
    Collider* collider;
    const Rigidbody* body;
  };
  std::vector<Entry> triggers, others;
  for (Collider* c : colliders_) {
    if (!Usable(c)) continue;
    const Entry e{c, c->attachedRigidbody()};
    if (c->isTrigger) triggers.push_back(e);
    // Triggers join this list as well, so that two triggers can meet.
    others.push_back(e);
  }
  std::vector<Pair> found;
  for (const Entry& t : triggers) {
    for (const Entry& o : others) {
      if (o.collider == t.collider || o.collider->gameObject() == t.collider->gameObject())
        continue;
      if (!o.body && !t.body) continue;  // two bodiless volumes never meet
      if (o.body && o.body == t.body) continue;
      // The loops reach two triggers both ways round. Only the order with the lower address first
      // is kept, which also gives the pair the same key in touching_ on every step.
      if (o.collider->isTrigger && o.collider < t.collider) continue;  // two triggers: one pair
      if (Touch(*t.collider, *o.collider)) found.emplace_back(t.collider, o.collider);
    }
  }
  return found;
}

void Physics::Tell(Collider& self, Collider& other, bool enter) {
  // Held as Refs because a callback may destroy a later receiver or the other collider; both are
  // looked up again before each call.
  std::vector<Ref<Component>> receivers;
  auto collect = [&receivers](GameObject* go) {
    for (auto& c : go->components())
      if (dynamic_cast<ContactReceiver*>(c.get())) receivers.emplace_back(c.get());
  };
  collect(self.gameObject());
  // When the body sits on the collider's own object, its components are already collected and must
  // not be told twice.
  if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != self.gameObject())
    collect(rb->gameObject());
  Ref<Collider> otherRef(&other);
  for (auto& r : receivers) {
    Component* c = r.Get();
    Collider* o = otherRef.Get();
    if (!c || !o || !c->gameObject()->activeInHierarchy()) continue;
    auto* receiver = dynamic_cast<ContactReceiver*>(c);
    enter ? receiver->OnTriggerEnter(*o) : receiver->OnTriggerExit(*o);
  }
}

void Physics::OnFixedStep(double) {
  // Record first, then tell: receivers may move, add or destroy volumes.
  std::set<Pair> now;
  for (const Pair& p : OverlappingPairs()) now.insert(p);
  std::vector<std::pair<Pair, bool>> events;
  for (const Pair& p : now)
    if (!touching_.contains(p)) events.push_back({p, true});
  for (const Pair& p : touching_)
    if (!now.contains(p)) events.push_back({p, false});
  // Stored before any callback runs, so that a Remove made from one edits the new set and is not
  // overwritten afterwards.
  touching_ = std::move(now);
  for (const auto& [pair, enter] : events) {
    Ref<Collider> a(pair.first), b(pair.second);
    if (a && b) Tell(*a, *b, enter);
    // Tested again, since the first Tell may have destroyed either collider.
    if (a && b) Tell(*b, *a, enter);
  }
}

}  // namespace engine
