#pragma once
// Which collider pairs of one world touch, and what changed since the last
// step. Box2D's listener and the engine's own overlap tests only record here;
// after the step, Reconcile turns the record into enter, stay and exit events
// in a stable order (by the pair's instance ids).
//
//   tracker.Begin(a, b, snapshot);  ...  tracker.End(a, b);    // during the step
//   tracker.Reconcile(world, events);                           // after it
//   tracker.Forget(*removed, world, events);                    // a collider left
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct ContactSnapshot2D {
  int pointCount = 0;
  Vector2 points[2];
  float separations[2] = {0, 0};
  Vector2 normal;  // from collider a towards collider b
  Vector2 velocityA, velocityB;
};

struct ContactEvent2D {
  enum class Phase : std::uint8_t { Enter, Stay, Exit };
  Phase phase = Phase::Enter;
  bool trigger = false;
  int world = 0;                       // scene handle
  std::uint64_t a = 0, b = 0;          // collider instance ids, a < b
  std::uint64_t bodyA = 0, bodyB = 0;  // their rigidbodies when the pair began (0: none)
  bool hasSnapshot = false;            // set on enter
  ContactSnapshot2D snapshot;
};

class ContactTracker2D {
 public:
  struct Key {
    std::uint64_t a, b;
    auto operator<=>(const Key&) const = default;
  };

  // Box2D contacts; one collider pair may have several (one per fixture pair).
  void Begin(Collider2D& x, Collider2D& y, const ContactSnapshot2D& snapshotXY);
  void End(std::uint64_t x, std::uint64_t y);
  // This step's engine-tested overlaps (pairs Box2D leaves out).
  void SetOverlaps(std::vector<std::pair<Collider2D*, Collider2D*>> found);

  // `anyMoving`: some body of the world is awake, so touching pairs may owe a
  // stay. Without that and without a change since the last call, there is
  // nothing to walk.
  void Reconcile(int world, std::vector<ContactEvent2D>& out, bool anyMoving = true);
  // A collider's shapes were made again (it may have turned into a trigger).
  void ShapesChanged() { changed_ = true; }
  void Forget(const Collider2D& collider, int world, std::vector<ContactEvent2D>& out);
  void Clear();

  bool Touching(std::uint64_t x, std::uint64_t y) const;
  template <class Fn>
  void ForEachTouching(std::uint64_t collider, Fn&& fn) const {
    for (auto& [key, pair] : pairs_)
      if ((key.a == collider || key.b == collider) && pair.touching())
        fn(key.a == collider ? *pair.cb : *pair.ca);
  }

 private:
  struct Pair {
    Collider2D* ca = nullptr;  // both stay valid: a collider leaving the world is forgotten
    Collider2D* cb = nullptr;
    std::uint64_t bodyA = 0, bodyB = 0;
    int contacts = 0;
    bool overlap = false;
    bool entered = false;  // enter sent, exit still owed
    bool begun = false;    // touched during this step
    bool trigger = false;  // the kind the enter was sent as
    ContactSnapshot2D snapshot;
    bool touching() const { return contacts > 0 || overlap; }
  };
  static Key KeyOf(std::uint64_t x, std::uint64_t y) { return x < y ? Key{x, y} : Key{y, x}; }
  Pair& Touch(Collider2D& x, Collider2D& y);
  static ContactEvent2D Event(ContactEvent2D::Phase phase, bool trigger, int world, const Key& k,
                              const Pair& p);

  std::map<Key, Pair> pairs_;
  std::vector<Key> overlaps_;  // sorted
  bool changed_ = false;       // a pair began, ended or changed since the last Reconcile
};

}  // namespace engine
