#pragma once
// Who counts as the player for the knowledge objects: a collider whose object
// is tagged "Player" or carries the platformer kit's character.
//
//   void OnTriggerEnter2D(engine::Collider2D& other) override {
//     if (ViveradovUdiri::IsPlayerContact(other)) StartPuzzle();
//   }
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/platformer/Character.h"

namespace ViveradovUdiri {

inline bool IsPlayerContact(const engine::Collider2D& other) {
  const engine::GameObject* obj = other.gameObject();
  return obj && (obj->CompareTag("Player") || obj->GetComponent<engine::platformer::Character>());
}

}  // namespace ViveradovUdiri
