#pragma once
// Shows a popup's content only while its holder's animator is in the opening
// state: the no-connection popup opens and closes by animator state alone.
//
//   holder->AddComponent<PopupStateView>()->content = popupBody;
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game::maps {

class PopupStateView : public engine::Behaviour<PopupStateView> {
 public:
  engine::Ref<engine::GameObject> content;
  void LateUpdate() override;
};

}  // namespace game::maps
