/*
 * Plays a delayed greeting from the first child's audio source and, on the first trigger contact,
 * switches off its own collider and starts the spin.
 */
#include "game/frame/ui/RotateLogo.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"

namespace game::frame {

// Invoke finds the method by this name through DeclareMethods, so the two strings must change
// together.
void RotateLogo::Start() { Invoke("PlaySound", 0.15); }

void RotateLogo::PlaySound() {
  const auto& children = transform()->children();
  if (children.empty()) return;
  if (auto* source = children.front()->gameObject()->GetComponent<engine::AudioSource>())
    source->Play();
}

void RotateLogo::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
  if (auto* own = GetComponent<engine::Collider2D>()) own->SetEnabled(false);  // spins once
  if (auto* animator = GetComponent<engine::Animator>()) animator->Play("RotateLogo_v2");
}

}  // namespace game::frame
