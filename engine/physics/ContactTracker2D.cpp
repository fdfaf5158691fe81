/*
 * Keeps one record per touching collider pair and derives events by comparing what touches now
 * with what was last reported. Touch comes from two sources, a count of Box2D contacts and a flag
 * for overlaps the engine tested; either is enough. Begin, End and SetOverlaps only alter records,
 * Reconcile emits events and drops the pairs that have parted, and Forget does both for one
 * collider. Records hold raw collider pointers, so Forget has to run before a collider is freed.
 */
#include "engine/physics/ContactTracker2D.h"

#include <algorithm>
#include <iterator>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

std::uint64_t BodyId(const Collider2D& c) {
  return c.attachedRigidbody() ? c.attachedRigidbody()->GetInstanceID() : 0;
}

Vector2 VelocityOf(const Collider2D& c) {
  return c.attachedRigidbody() ? c.attachedRigidbody()->velocity() : Vector2{};
}

// Resting pairs report no stay, as sleeping bodies don't.
bool Moving(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedRigidbody();
  return rb && rb->bodyType() != RigidbodyType2D::Static && rb->IsAwake();
}

}  // namespace

// Finds or creates the pair's record. Since keys are ordered by id, ca and cb are matched to the
// key and not to the argument order: x with id 9 and y with id 4 give ca = y. Body ids are taken
// on creation only, so an exit names the same bodies as its enter.
ContactTracker2D::Pair& ContactTracker2D::Touch(Collider2D& x, Collider2D& y) {
  Key k = KeyOf(x.GetInstanceID(), y.GetInstanceID());
  auto [it, added] = pairs_.try_emplace(k);
  Pair& p = it->second;
  if (added) {
    p.ca = x.GetInstanceID() == k.a ? &x : &y;
    p.cb = p.ca == &x ? &y : &x;
    p.bodyA = BodyId(*p.ca);
    p.bodyB = BodyId(*p.cb);
  }
  return p;
}

void ContactTracker2D::Begin(Collider2D& x, Collider2D& y, const ContactSnapshot2D& snapshotXY) {
  Pair& p = Touch(x, y);
  // Only the first touch of a new pair sets the snapshot; further fixture pairs just raise the
  // count.
  if (!p.touching() && !p.entered && !p.begun) {
    p.snapshot = snapshotXY;
    if (p.ca != &x) {  // stored from a towards b
      p.snapshot.normal = -p.snapshot.normal;
      std::swap(p.snapshot.velocityA, p.snapshot.velocityB);
    }
  }
  ++p.contacts;
  p.begun = true;
  changed_ = true;
}

void ContactTracker2D::End(std::uint64_t x, std::uint64_t y) {
  auto it = pairs_.find(KeyOf(x, y));
  // An end for a pair already forgotten is ignored, and the count stops at 0: at -1 the next Begin
  // would bring it to 0 and the touch would go unseen. The record stays for Reconcile, so a pair
  // that parts and touches again before then reports no exit.
  if (it != pairs_.end() && it->second.contacts > 0) {
    --it->second.contacts;
    changed_ = true;
  }
}

void ContactTracker2D::SetOverlaps(std::vector<std::pair<Collider2D*, Collider2D*>> found) {
  std::vector<Key> keys;
  keys.reserve(found.size());
  for (auto& [x, y] : found) {
    Key k = KeyOf(x->GetInstanceID(), y->GetInstanceID());
    auto it = pairs_.find(k);
    if (it == pairs_.end() || !it->second.overlap) {
      Pair& p = Touch(*x, *y);
      // Overlap tests yield no contact points or normal, so this snapshot carries velocities
      // alone.
      if (!p.touching() && !p.entered) {
        p.snapshot = {};
        p.snapshot.velocityA = VelocityOf(*p.ca);
        p.snapshot.velocityB = VelocityOf(*p.cb);
      }
      p.overlap = true;
      p.begun = true;
      changed_ = true;
    }
    keys.push_back(k);
  }
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::vector<Key> gone;
  // Both lists have to be sorted and free of duplicates here. With old {A, B} and new {B, C} this
  // gives {A}, whose flag is dropped below; C was flagged in the loop above.
  std::set_difference(overlaps_.begin(), overlaps_.end(), keys.begin(), keys.end(),
                      std::back_inserter(gone));
  for (const Key& k : gone)
    if (auto it = pairs_.find(k); it != pairs_.end()) it->second.overlap = false;
  if (!gone.empty()) changed_ = true;
  overlaps_ = std::move(keys);
}

ContactEvent2D ContactTracker2D::Event(ContactEvent2D::Phase phase, bool trigger, int world,
                                       const Key& k, const Pair& p) {
  ContactEvent2D e;
  e.phase = phase;
  e.trigger = trigger;
  e.world = world;
  e.a = k.a;
  e.b = k.b;
  e.bodyA = p.bodyA;
  e.bodyB = p.bodyB;
  if (phase == ContactEvent2D::Phase::Enter) {
    e.hasSnapshot = true;
    e.snapshot = p.snapshot;
  }
  return e;
}

void ContactTracker2D::Reconcile(int world, std::vector<ContactEvent2D>& out, bool anyMoving) {
  using Phase = ContactEvent2D::Phase;
  if (!changed_ && !anyMoving) return;
  changed_ = false;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Key& k = it->first;
    Pair& p = it->second;
    bool trigger = p.ca->isTrigger() || p.cb->isTrigger();
    if (p.touching()) {
      if (!p.entered) {
        p.trigger = trigger;
        out.push_back(Event(Phase::Enter, trigger, world, k, p));
        p.entered = true;
      } else if (p.trigger != trigger) {  // a collider turned into a trigger or back
        // The exit goes out as the old kind and the enter as the new, so receivers get matched
        // calls: a solid pair turned trigger hears OnCollisionExit2D, then OnTriggerEnter2D.
        out.push_back(Event(Phase::Exit, p.trigger, world, k, p));
        p.trigger = trigger;
        out.push_back(Event(Phase::Enter, trigger, world, k, p));
      } else if (Moving(*p.ca) || Moving(*p.cb)) {
        out.push_back(Event(Phase::Stay, trigger, world, k, p));
      }
      p.begun = false;
      ++it;
      continue;
    }
    if (p.entered) {
      out.push_back(Event(Phase::Exit, p.trigger, world, k, p));
    } else if (p.begun) {  // touched and parted within one step
      out.push_back(Event(Phase::Enter, trigger, world, k, p));
      out.push_back(Event(Phase::Exit, trigger, world, k, p));
    }
    // With the record gone, a later touch starts over with a new snapshot and a new enter.
    it = pairs_.erase(it);
  }
}

void ContactTracker2D::Forget(const Collider2D& collider, int world,
                              std::vector<ContactEvent2D>& out) {
  std::uint64_t id = collider.GetInstanceID();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a != id && it->first.b != id) {
      ++it;
      continue;
    }
    // An exit is owed only where an enter was sent; a pair that began but was not yet reported
    // disappears without events.
    if (it->second.entered)
      out.push_back(
          Event(ContactEvent2D::Phase::Exit, it->second.trigger, world, it->first, it->second));
    it = pairs_.erase(it);
  }
  std::erase_if(overlaps_, [id](const Key& k) { return k.a == id || k.b == id; });
}

void ContactTracker2D::Clear() {
  pairs_.clear();
  overlaps_.clear();
  changed_ = false;
}

bool ContactTracker2D::Touching(std::uint64_t x, std::uint64_t y) const {
  auto it = pairs_.find(KeyOf(x, y));
  return it != pairs_.end() && it->second.touching();
}

}  // namespace engine
