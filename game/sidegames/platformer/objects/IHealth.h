#pragma once
// Anything a hit can strike; hit triggers and throwing stars look for it on
// the object they touch.
//
//   if (auto* h = dynamic_cast<IHealth*>(component)) h->Destroy();
#include "engine/core/GameObject.h"

namespace game::sidegames::platformer::objects {

class IHealth {
 public:
  virtual ~IHealth() = default;
  virtual void Destroy() = 0;

  // The first component of `object` that can be hit, or null.
  static IHealth* Of(const engine::GameObject& object) {
    for (const auto& c : object.components())
      if (auto* h = dynamic_cast<IHealth*>(c.get())) return h;
    return nullptr;
  }
};

}  // namespace game::sidegames::platformer::objects
