/*
 * Each late update compares the content's active flag with the animator's state on layer 0 and
 * calls SetActive only when they differ.
 */
#include "game/maps/levelmap/PopupStateView.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game::maps {

void PopupStateView::LateUpdate() {
  engine::GameObject* body = content.Get();
  auto* animator = gameObject()->GetComponent<engine::Animator>();
  if (!body || !animator) return;
  bool open = animator->GetCurrentAnimatorStateInfo(0).IsName("OpenPopup");
  if (body->activeSelf() != open) body->SetActive(open);
}

}  // namespace game::maps
