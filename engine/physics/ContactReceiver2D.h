#pragma once
// Contact and trigger callbacks. A component that wants them inherits this
// beside its Behaviour; they reach the components of the collider's own object
// and of its rigidbody's object, after the physics step; a disabled component
// still hears them (so it can enable itself), an inactive object does not.
//
//   class Coin : public engine::Behaviour<Coin>, public engine::ContactReceiver2D {
//     void OnTriggerEnter2D(engine::Collider2D& other) override { if (other.CompareTag("Player"))
//     Collect(); }
//   };
namespace engine {

class Collider2D;
struct Collision2D;

class ContactReceiver2D {
 public:
  virtual ~ContactReceiver2D() = default;

  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
};

}  // namespace engine
