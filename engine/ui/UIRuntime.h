#pragma once
// The UI's per-engine state: the event systems (one current), the pointer
// stage it adds to the input, the enabled canvases and layout controllers,
// and the canvas update at the end of every frame. The update does work only
// when something layout reads may have changed (a rect, a layout or text
// setting, the object tree, the screen or a canvas's scale): then layout runs
// where its inputs changed and every UI transform catches up with its rect.
//
//   auto& ui = engine::ui::UIRuntime::Get();
//   engine::ui::UIRuntime::MarkLayoutDirty();   // from a setter layout depends on
//   ui.UpdateCanvases();                         // what Canvas::ForceUpdateCanvases does
#include <cstdint>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"

namespace engine {
class Component;
}

namespace engine::ui {

class Canvas;
class EventSystem;
class ILayoutController;

class UIRuntime final : public EngineService {
 public:
  // The current engine's, created on first use (canvases and layout call it when enabled).
  static UIRuntime& Get();
  // The current engine's if it has one; never creates it.
  static UIRuntime* Find();
  // Something layout reads changed: the next canvas update checks the layout.
  static void MarkLayoutDirty();
  ~UIRuntime() override;

  void Register(EventSystem* system);
  void Unregister(EventSystem* system);
  EventSystem* current();
  void SetCurrent(EventSystem* system);

  // Between OnEnable and OnDisable, in the order FindObjectsOfType lists them.
  void Add(Canvas* canvas);
  void Remove(Canvas* canvas);
  void Add(Component* component, ILayoutController* controller);
  void Remove(Component* component);

  // Always checks everything, whatever was marked.
  void UpdateCanvases() { Update(true); }
  void OnEndOfFrame() override { Update(false); }

 private:
  struct Controller {
    Component* component;
    ILayoutController* controller;
  };
  // What a root canvas's rect and placement come from.
  struct RootInputs {
    Canvas* canvas;
    int mode;
    Rect pixels;
    float scale;
    bool operator==(const RootInputs&) const = default;
  };
  void Update(bool force);
  bool RootsChanged();
  void RunLayout();

  std::vector<Ref<EventSystem>> systems_;
  Ref<EventSystem> current_;
  bool stageAdded_ = false;
  std::vector<Canvas*> canvases_;
  std::vector<Controller> controllers_;
  std::vector<RootInputs> roots_;
  bool layoutDirty_ = true;
  std::uint64_t treeSeen_ = 0;  // the engine's hierarchy version at the last check
};

}  // namespace engine::ui
