#pragma once
// The UI's per-engine state: the event systems (one current), the pointer
// stage it adds to the input, and the canvas update at the end of every
// frame: layout where its inputs changed, then every UI transform brought
// up to date with its rect.
//
//   auto& ui = engine::Engine::Current().Service<engine::ui::UIRuntime>();
//   ui.UpdateCanvases();   // what Canvas::ForceUpdateCanvases does
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"

namespace engine::ui {

class EventSystem;

class UIRuntime final : public EngineService {
 public:
  // The current engine's, created on first use (canvases and layout call it when enabled).
  static UIRuntime& Get();

  void Register(EventSystem* system);
  void Unregister(EventSystem* system);
  EventSystem* current();
  void SetCurrent(EventSystem* system);

  void UpdateCanvases();
  void OnEndOfFrame() override { UpdateCanvases(); }

 private:
  std::vector<Ref<EventSystem>> systems_;
  Ref<EventSystem> current_;
  bool stageAdded_ = false;
};

}  // namespace engine::ui
