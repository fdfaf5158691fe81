#pragma once
// 3D trigger callbacks: a component that wants them inherits this beside its
// Behaviour. They reach the components of both objects (and of a body's
// object) after the fixed step in which the overlap began or ended.
//
//   class Zone : public engine::Behaviour<Zone>, public engine::ContactReceiver {
//     void OnTriggerEnter(engine::Collider& other) override { Take(other.gameObject()); }
//   };
namespace engine {

class Collider;

class ContactReceiver {
 public:
  virtual ~ContactReceiver() = default;
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
