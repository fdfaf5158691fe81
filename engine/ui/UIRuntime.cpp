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

// Listed as FindObjectsOfType would: objects get their instance ids in the
// order the engine adopts them, components in the order they are attached.
bool ListedBefore(const Component* a, const Component* b) {
  auto key = [](const Component* c) {
    return std::pair(c->gameObject()->GetInstanceID(), c->GetInstanceID());
  };
  return key(a) < key(b);
}

// The runtime of the engine last asked for, so setters marking layout dirty
// skip the service lookup.
Engine* cachedEngine = nullptr;
UIRuntime* cachedRuntime = nullptr;

}  // namespace

UIRuntime& UIRuntime::Get() {
  if (UIRuntime* ui = Find()) return *ui;
  return Engine::Current().Service<UIRuntime>();
}

UIRuntime* UIRuntime::Find() {
  Engine* engine = &Engine::Current();
  if (engine == cachedEngine && cachedRuntime) return cachedRuntime;
  UIRuntime* ui = engine->FindService<UIRuntime>();
  if (ui) {
    cachedEngine = engine;
    cachedRuntime = ui;
  }
  return ui;
}

void UIRuntime::MarkLayoutDirty() {
  if (!Engine::HasCurrent()) return;
  if (UIRuntime* ui = Find()) ui->layoutDirty_ = true;
}

UIRuntime::~UIRuntime() {
  if (cachedRuntime != this) return;
  cachedRuntime = nullptr;
  cachedEngine = nullptr;
}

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

void UIRuntime::Add(Canvas* canvas) {
  canvases_.insert(std::upper_bound(canvases_.begin(), canvases_.end(), canvas, ListedBefore),
                   canvas);
  layoutDirty_ = true;
}

void UIRuntime::Remove(Canvas* canvas) {
  std::erase(canvases_, canvas);
  layoutDirty_ = true;
}

void UIRuntime::Add(Component* component, ILayoutController* controller) {
  auto at = std::upper_bound(
      controllers_.begin(), controllers_.end(), component,
      [](const Component* c, const Controller& e) { return ListedBefore(c, e.component); });
  controllers_.insert(at, Controller{component, controller});
  layoutDirty_ = true;
}

void UIRuntime::Remove(Component* component) {
  std::erase_if(controllers_,
                [component](const Controller& e) { return e.component == component; });
  layoutDirty_ = true;
}

void UIRuntime::Update(bool force) {
  // A frame in which nothing layout reads changed leaves every rect where it is.
  std::uint64_t tree = Engine::Current().hierarchyVersion();
  bool changed = RootsChanged() || layoutDirty_ || tree != treeSeen_;
  if (!changed && !force) return;
  layoutDirty_ = false;
  treeSeen_ = tree;
  RunLayout();
  for (Canvas* canvas : canvases_)
    if (canvas->isActiveAndEnabled() && canvas->isRootCanvas())
      if (auto* rt = canvas->GetComponent<RectTransform>()) rt->SyncTree();
}

bool UIRuntime::RootsChanged() {
  // Few canvases: their inputs are compared every frame. A camera canvas
  // follows its camera, so it is placed again whatever changed.
  std::vector<RootInputs> now;
  for (Canvas* canvas : canvases_) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    now.push_back({canvas, static_cast<int>(canvas->renderMode()), canvas->pixelRect(),
                   canvas->scaleFactor()});
    if (canvas->renderMode() == RenderMode::ScreenSpaceCamera && canvas->worldCamera())
      if (auto* rt = canvas->GetComponent<RectTransform>()) rt->SyncChain();
  }
  if (now == roots_) return false;
  roots_ = std::move(now);
  return true;
}

void UIRuntime::RunLayout() {
  // Layout first (it moves rects), then every UI transform catches up.
  std::vector<RectTransform*> roots;
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    auto [c, ctrl] = controllers_[i];
    if (!c->isActiveAndEnabled() || !ctrl->LayoutInputsChanged()) continue;
    RectTransform* root = LayoutRoot(*c);
    if (root && std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  for (RectTransform* root : roots) LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  // What one rebuild sized may be what another controller reads: look again next frame.
  if (!roots.empty()) layoutDirty_ = true;
}

}  // namespace engine::ui
