#pragma once
// Hands contact and trigger events to the ContactReceiver2D components of each
// collider's object and of its rigidbody's object, outside the physics step.
// A callback may create, disable or destroy anything: events it causes are
// queued and delivered in the same pass, after the ones already waiting.
//
//   ContactDispatcher2D dispatcher(physics);
//   dispatcher.pending().push_back(event);   // from the tracker, after the step
//   dispatcher.Deliver();
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker2D.h"

namespace engine {

class Collider2D;
class Physics2D;

class ContactDispatcher2D {
 public:
  explicit ContactDispatcher2D(Physics2D& physics) : physics_(physics) {}

  std::vector<ContactEvent2D>& pending() { return pending_; }
  void Deliver();
  void Clear() { pending_.clear(); }

 private:
  void DeliverSide(const ContactEvent2D& e, bool sideA);

  Physics2D& physics_;
  std::vector<ContactEvent2D> pending_;
  bool delivering_ = false;
  std::vector<ContactPoint2D> scratch_;
};

}  // namespace engine
