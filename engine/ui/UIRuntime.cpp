#include "engine/ui/UIRuntime.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/InputService.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

bool HasEnabledController(const GameObject* go) {
  for (auto& c : go->components())
    if (c->isActiveAndEnabled() && dynamic_cast<ILayoutController*>(c.get())) return true;
  return false;
}

// Up from the controller while the parent is laid out by a controller too:
// a change inside a group may change the group's own size.
RectTransform* LayoutRoot(Component& controller) {
  RectTransform* root = controller.GetComponent<RectTransform>();
  while (root) {
    RectTransform* parent = root->parentRect();
    if (!parent || !HasEnabledController(parent->gameObject())) break;
    root = parent;
  }
  return root;
}

}  // namespace

UIRuntime& UIRuntime::Get() { return Engine::Current().Service<UIRuntime>(); }

void UIRuntime::Register(EventSystem* system) {
  if (!stageAdded_) {
    stageAdded_ = true;
    Engine::Current().Service<InputService>().AddPointerStage([this] {
      if (EventSystem* es = current()) es->Process();
    });
  }
  if (EventSystem* first = current(); first && first != system)
    Log::Warning("[EventSystem] More than one event system is enabled; " + first->name() +
                 " stays current");
  std::erase_if(systems_, [system](const Ref<EventSystem>& r) { return !r || r.Get() == system; });
  systems_.emplace_back(system);
}

void UIRuntime::Unregister(EventSystem* system) {
  std::erase_if(systems_, [system](const Ref<EventSystem>& r) { return !r || r.Get() == system; });
  if (current_.Get() == system) current_ = nullptr;
}

void UIRuntime::SetCurrent(EventSystem* system) { current_ = system; }

EventSystem* UIRuntime::current() {
  if (EventSystem* c = current_.Get(); c && c->isActiveAndEnabled()) return c;
  for (auto& r : systems_)
    if (EventSystem* s = r.Get(); s && s->isActiveAndEnabled()) {
      current_ = s;
      return s;
    }
  return nullptr;
}

void UIRuntime::UpdateCanvases() {
  // Layout first (it moves rects), then every UI transform catches up.
  std::vector<RectTransform*> roots;
  for (ILayoutController* ctrl : FindObjectsOfType<ILayoutController>()) {
    auto* c = dynamic_cast<Component*>(ctrl);
    if (!c || !c->isActiveAndEnabled() || !ctrl->LayoutInputsChanged()) continue;
    RectTransform* root = LayoutRoot(*c);
    if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  for (RectTransform* root : roots) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  for (Canvas* canvas : FindObjectsOfType<Canvas>())
    if (canvas->isRootCanvas())
      if (auto* rt = canvas->GetComponent<RectTransform>()) rt->SyncTree();
}

}  // namespace engine::ui
