#pragma once
// Marks a root canvas as taking pointer hits: the event system hit-tests the
// graphics of canvases whose raycaster is enabled, and no others.
//
//   canvasObject->AddComponent<engine::ui::GraphicRaycaster>();   // CreateCanvas adds one
//   canvasObject->GetComponent<engine::ui::GraphicRaycaster>()->SetEnabled(false);  // input off
#include "engine/core/Component.h"

namespace engine::ui {

class GraphicRaycaster : public Behaviour<GraphicRaycaster> {
 public:
  // Graphics facing away from the camera are skipped when set.
  bool ignoreReversedGraphics() const { return ignoreReversed_; }
  void SetIgnoreReversedGraphics(bool v) { ignoreReversed_ = v; }

 private:
  bool ignoreReversed_ = true;
};

}  // namespace engine::ui
