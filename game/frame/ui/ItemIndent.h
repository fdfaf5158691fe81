#pragma once
// An item of a VerticalScroll list that slides right as it nears the middle
// of the screen: up to 0.5 world units, by how far it is below the centre.
//
//   auto* item = engine::GameObject::Create("Level3", items);   // items under the scroll
//   item->AddComponent<ItemIndent>();
//   // each frame while the list can scroll: x eases toward startPosX + indent
#include "engine/core/Component.h"
#include "game/frame/ui/VerticalScroll.h"

namespace game::frame {

class ItemIndent : public engine::Behaviour<ItemIndent> {
 public:
  static constexpr float kBand = 2.5f;  // around the centre
  static constexpr float kMaxIndent = 0.5f;
  static constexpr float kMaxStep = 1.0f;  // per frame

  engine::Ref<VerticalScroll> parentScript;
  engine::Ref<engine::Transform> myTransform;
  float centerOfScreen = 0;
  float startPosX = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game::frame
