#pragma once
// A menu carousel's position: the centred item `currentValue` in 0..maxValue.
// Swipes move it one item; a tap on an item can jump it there.
//
//   auto* swipe = row->AddComponent<SwipeControl>();  swipe->maxValue = 11;
//   swipe->currentValue = 11 - 4;               // centre the fifth item
//   swipe->Step(+1);                            // one item on, clamped
#include <algorithm>

#include "engine/core/Component.h"

namespace game::shop {

class SwipeControl : public engine::Behaviour<SwipeControl> {
 public:
  int currentValue = 0;
  int maxValue = 0;
  bool allowInput = true;

  void Step(int items) {
    if (!allowInput) return;
    currentValue = std::clamp(currentValue + items, 0, maxValue);
  }
};

}  // namespace game::shop
