#pragma once
// The logo that greets with a sound and spins once when something hits it.
//
//   auto* logo = engine::GameObject::Create("Logo");   // a trigger collider and an Animator
//   logo->AddComponent<RotateLogo>();                  // first child: the greeting's source
//   // 0.15 s after start the greeting plays; the first hit plays "RotateLogo_v2"
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::frame {

class RotateLogo : public engine::Behaviour<RotateLogo>, public engine::ContactReceiver2D {
 public:
  static void DeclareMethods(engine::MethodTable& t) { t.Add("PlaySound", &RotateLogo::PlaySound); }

  void Start() override;
  void PlaySound();
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::frame
