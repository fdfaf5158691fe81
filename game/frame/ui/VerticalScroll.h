#pragma once
// A list ("Items") dragged up and down with the pointer between two limits;
// on release it glides on, slowing, and a list left past a limit returns to it.
//
//   auto* scroll = list->AddComponent<VerticalScroll>();   // list has a child "Items"
//   scroll->upLimit = top->transform();  scroll->downLimit = bottom->transform();
//   scroll->canScroll = false;   // e.g. while a popup covers it
//
// The glide ends once the list is within kSettleTolerance of a limit, or,
// between the limits, once it has slowed below that tolerance per frame.
#include "engine/core/Component.h"

namespace game::frame {

class VerticalScroll : public engine::Behaviour<VerticalScroll> {
 public:
  static constexpr float kSettleTolerance = 0.001f;
  static constexpr float kMaxDragStep = 0.5f;    // per frame while held
  static constexpr float kMaxReturnStep = 1.0f;  // per frame back to a limit
  static constexpr float kGlideDecay = 0.92f;

  engine::Ref<engine::Transform> upLimit;
  engine::Ref<engine::Transform> downLimit;
  engine::Ref<engine::Transform> items;
  float upLimitY = 0;
  float downLimitY = 0;
  float startY = 0;
  float endY = 0;
  float offsetY = 0;
  bool canScroll = true;
  bool moved = false;
  bool released = false;

  void Start() override;
  void Update() override;

 private:
  void Glide();
};

}  // namespace game::frame
