/*
 * Turns one frame of touch or mouse input into calls on UI handlers. Process picks the input
 * source; each pointer then gets its position and delta, a hit test, press and release, hover
 * changes and drag, in that order, and a released touch ends before the drag step. A
 * PointerEventData in pointers_ carries a pointer's state from frame to frame. The hit test walks
 * the root canvases in draw order, collects candidates and sorts them top-most first. Handlers run
 * in the middle of all this and may disable the system, so clearing pointers_ then waits until
 * Process is done.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/InputService.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIRuntime.h"

namespace engine::ui {
namespace {

// Deepest object that holds both, counting the objects themselves: for a parent and its child it
// is the parent. Null when either is null or they share no ancestor, which makes the hover code
// walk up to the top.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  if (!a || !b) return nullptr;
  for (Transform* ta = a->transform(); ta; ta = ta->parent())
    for (Transform* tb = b->transform(); tb; tb = tb->parent())
      if (ta == tb) return ta->gameObject();
  return nullptr;
}

// Whether graphics whose nearest canvas is `canvas` take hits: by its own
// raycaster, or its root's when it has none.
bool CanvasTakesHits(const Canvas& canvas, bool rootTakesHits) {
  // A nested canvas with a disabled raycaster switches its graphics off even when the root's is
  // on, and one with an enabled raycaster takes hits under a root that has none.
  auto* own = canvas.GetComponent<GraphicRaycaster>();
  if (!own) return rootTakesHits;
  return own->isActiveAndEnabled();
}

// A hit plus the keys needed to sort it against hits from other canvases.
struct Candidate {
  RaycastResult result;
  bool overlay;
  float cameraDepth;
  float rootDistance;
};

// Depth-first walk of one root canvas. drawIndex and out point to the caller's variables and are
// shared between root canvases, so draw places keep rising from one canvas to the next.
struct Walk {
  Vector2 point;
  const Camera* camera;
  bool ignoreReversed;
  bool rootTakesHits;
  float rootDistance;
  int* drawIndex;
  std::vector<Candidate>* out;

  void Visit(GameObject* go, bool canvasTakesHits) {
    if (!go->IsAlive() || !go->activeInHierarchy()) return;
    // The flag is passed by value, so a nested canvas changes it for its own subtree and leaves
    // its siblings alone.
    if (auto* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled())
      canvasTakesHits = CanvasTakesHits(*c, rootTakesHits);
    for (auto* g : go->GetComponents<Graphic>()) {
      if (!g->isActiveAndEnabled()) continue;
      // The place is taken before the raycast check, so a graphic that refuses hits still uses one
      // up. Children are visited after their parent and get higher places, which later sort above
      // it.
      int depth = (*drawIndex)++;
      if (canvasTakesHits && g->raycastTarget()) Test(*g, depth);
    }
    auto children = go->transform()->children();
    for (Transform* child : children) Visit(child->gameObject(), canvasTakesHits);
  }

  void Test(const Graphic& g, int depth) {
    Transform* t = g.transform();
    // A graphic facing along the view direction gives a dot product of 1. Turned 180 degrees about
    // its vertical axis it gives -1 and is skipped, as is one seen edge-on at 0.
    Vector3 facing = t->rotation() * Vector3::forward();
    Vector3 viewDir = camera ? camera->forward() : Vector3::forward();
    if (ignoreReversed && Vector3::Dot(facing, viewDir) <= 0) return;
    if (!g.Raycast(point, camera)) return;
    Candidate c;
    c.result.gameObject = g.gameObject();
    c.result.eventCamera = camera;
    c.result.depth = depth;
    c.result.sortingOrder = g.canvas() ? g.canvas()->effectiveSortingOrder() : 0;
    c.result.screenPosition = point;
    Vector3 world;
    // If the point can't be mapped into the world, the hit still counts but keeps its default
    // world position and distance.
    if (RectTransformUtility::ScreenPointToWorldPointInRectangle(g.rectTransform(), point, camera,
                                                                 world)) {
      c.result.worldPosition = world;
      if (camera) c.result.distance = Vector3::Distance(camera->transform()->position(), world);
    }
    c.overlay = camera == nullptr;
    // The 0 for overlays is never weighed against a camera's depth, because the overlay flag sorts
    // first.
    c.cameraDepth = camera ? camera->depth() : 0;
    c.rootDistance = rootDistance;
    out->push_back(c);
  }
};

}  // namespace

// ---- current ----

EventSystem* EventSystem::current() {
  // Null without an engine or a UI runtime, so callers must check the result.
  if (!Engine::HasCurrent()) return nullptr;
  auto* ui = Engine::Current().FindService<UIRuntime>();
  return ui ? ui->current() : nullptr;
}

void EventSystem::SetCurrent(EventSystem* system) {
  if (Engine::HasCurrent()) Engine::Current().Service<UIRuntime>().SetCurrent(system);
}

void EventSystem::OnEnable() { Engine::Current().Service<UIRuntime>().Register(this); }

void EventSystem::OnDisable() {
  Engine::Current().Service<UIRuntime>().Unregister(this);
  // A handler can disable the system while Process still holds a reference into pointers_.
  // Clearing the map here would leave that reference dangling, so it is put off to the end of
  // Process.
  if (processing_)
    clearAfterProcessing_ = true;
  else
    pointers_.clear();
}

void EventSystem::Start() {
  if (firstSelected_) SetSelectedGameObject(firstSelected_.Get());
}

// ---- selection ----

void EventSystem::SetSelectedGameObject(GameObject* go) {
  // Set while the handlers below run: a select or deselect handler that tries to change the
  // selection is refused with an error instead of recursing.
  if (selecting_) {
    Log::Error("[EventSystem] Attempting to select " + (go ? go->name() : std::string("nothing")) +
               " while already selecting an object.");
    return;
  }
  if (go == selected_.Get()) return;
  selecting_ = true;
  BaseEventData e;
  // Deselect handlers still see the old object as selected, select handlers already see the new
  // one. A null object on either side just gets no call.
  ExecuteEvents::Execute<IDeselectHandler>(selected_.Get(), [&](auto& h) { h.OnDeselect(e); });
  selected_ = go;
  ExecuteEvents::Execute<ISelectHandler>(go, [&](auto& h) { h.OnSelect(e); });
  selecting_ = false;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
  // Compares the select handler above the hit, not the hit itself, so pressing a child of the
  // selected object keeps the selection. Pressing empty space clears it.
  GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
  if (handler != selected_.Get()) SetSelectedGameObject(nullptr);
}

// ---- queries ----

bool EventSystem::IsPointerOverGameObject() const {
  for (auto& [id, data] : pointers_)
    if (data.pointerEnter) return true;
  // A released touch is already gone from pointers_, so its last hit is looked up here until the
  // next Process.
  for (auto& [id, over] : releasedOver_)
    if (over) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  if (auto it = pointers_.find(pointerId); it != pointers_.end() && it->second.pointerEnter)
    return true;
  auto it = releasedOver_.find(pointerId);
  return it != releasedOver_.end() && it->second;
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // The address stays valid while other pointers come and go, since map nodes don't move, but not
  // once this pointer is erased or the map is cleared.
  return it == pointers_.end() ? nullptr : &it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  PointerEventData data;
  data.position = screenPoint;
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  return results;
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) const {
  results.clear();
  std::vector<Candidate> found;
  int drawIndex = 0;
  for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
    // Nested canvases are reached by the walk from their root; starting from them too would report
    // their graphics twice.
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) continue;
    auto* raycaster = canvas->GetComponent<GraphicRaycaster>();
    // The walk runs even when this is false, because a nested canvas may have an enabled raycaster
    // of its own.
    bool rootTakesHits = raycaster && raycaster->isActiveAndEnabled();
    Camera* cam = canvas->eventCamera();
    if (cam && !cam->pixelRect().Contains(eventData.position)) continue;
    float rootDistance = 0;
    // Distance along the view direction, not straight-line: a camera at z -10 looking along +z
    // sees a canvas at z 5 at 15. Other render modes stay at 0 and are ordered by the remaining
    // keys.
    if (cam && canvas->renderMode() == RenderMode::WorldSpace)
      rootDistance = Vector3::Dot(canvas->transform()->position() - cam->transform()->position(),
                                  cam->forward());
    Walk walk{eventData.position,
              cam,
              raycaster ? raycaster->ignoreReversedGraphics() : true,
              rootTakesHits,
              rootDistance,
              &drawIndex,
              &found};
    walk.Visit(canvas->gameObject(), rootTakesHits);
  }
  // Tuples compare left to right, smallest first, so values where the higher one wins are negated.
  // Two overlay canvases with sorting orders 0 and 1 give 0 and -1 in the third place, and the
  // second canvas comes first.
  auto key = [](const Candidate& c) {
    return std::make_tuple(c.overlay ? 0 : 1, -c.cameraDepth, -c.result.sortingOrder,
                           c.rootDistance, -c.result.depth);
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
  for (auto& c : found) {
    c.result.index = static_cast<int>(results.size());
    results.push_back(c.result);
  }
}

void EventSystem::RaycastFirst(PointerEventData& data) const {
  std::vector<RaycastResult> results;
  RaycastAll(data, results);
  // Assigned on a miss as well, so last frame's hit doesn't linger.
  data.pointerCurrentRaycast = results.empty() ? RaycastResult{} : results.front();
}

// ---- processing ----

void EventSystem::Process() {
  if (!Engine::HasCurrent()) return;
  const InputService* input = Engine::Current().FindService<InputService>();
  // Cleared before the input check, so a release counts as over the UI for one frame only.
  releasedOver_.clear();
  if (!input) return;
  processing_ = true;
  // Touches take precedence: the mouse isn't processed in a frame that has one.
  if (!input->touches().empty()) {
    auto touches = input->touches();
    for (const Touch& t : touches) ProcessTouch(t);
  } else if (input->mousePresent()) {
    ProcessMouse(*input);
  }
  processing_ = false;
  if (clearAfterProcessing_) {
    pointers_.clear();
    clearAfterProcessing_ = false;
  }
}

void EventSystem::ProcessTouch(const Touch& touch) {
  bool pressed = touch.phase == TouchPhase::Began;
  bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  auto [it, created] = pointers_.try_emplace(touch.fingerId);
  PointerEventData& data = it->second;
  data.pointerId = touch.fingerId;
  // A finger can be first seen after its Began phase, and then has no earlier position to measure
  // from. Otherwise a move from (100,100) to (150,100) gives (50,0).
  data.delta = pressed || created ? Vector2::zero() : touch.position - data.position;
  data.position = touch.position;
  data.button = InputButton::Left;
  RaycastFirst(data);
  ProcessPressAndRelease(data, pressed, released);
  if (!released) {
    HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
    ProcessDrag(data);
    return;
  }
  // Up, click and drop have been sent by now. The hit is saved before the exit events, and the
  // erase comes last because data refers into the erased entry.
  releasedOver_[touch.fingerId] = data.pointerCurrentRaycast.gameObject;
  HandlePointerExitAndEnter(data, nullptr);
  pointers_.erase(touch.fingerId);
}

void EventSystem::ProcessMouse(const InputService& input) {
  PointerEventData& data = pointers_[PointerEventData::kMouseLeftId];
  data.pointerId = PointerEventData::kMouseLeftId;
  // The first mouse frame has no earlier position, so it reports no movement instead of a jump.
  data.delta = mouseSeen_ ? input.mousePosition() - data.position : Vector2::zero();
  mouseSeen_ = true;
  data.position = input.mousePosition();
  data.button = InputButton::Left;
  RaycastFirst(data);
  ProcessPressAndRelease(data, input.GetMouseButtonDown(0), input.GetMouseButtonUp(0));
  HandlePointerExitAndEnter(data, data.pointerCurrentRaycast.gameObject.Get());
  ProcessDrag(data);
}

// Press and release can both be true in one frame; the press part runs first, so the release finds
// the state it set up.
void EventSystem::ProcessPressAndRelease(PointerEventData& data, bool pressed, bool released) {
  GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
  if (pressed) {
    data.eligibleForClick = true;
    data.delta = Vector2::zero();
    data.dragging = false;
    // Set before the handlers run, so an OnInitializePotentialDrag handler can turn it off and
    // have the drag start on the first movement.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    // Runs before the down handlers, so a selection made by one of them isn't undone.
    DeselectIfSelectionChanged(over);
    // Sends enter ahead of down, even for a touch that had no hover before the press.
    if (data.pointerEnter.Get() != over) HandlePointerExitAndEnter(data, over);
    GameObject* pressedObj = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](auto& h) { h.OnPointerDown(data); });
    // An object with only a click handler still counts as pressed, otherwise its click could not
    // match at the release.
    if (!pressedObj) pressedObj = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    double now = Time::unscaledTime();
    // Measured from press to press on the same object. Mouse presses at 1.0, 1.2 and 1.6 s count
    // 1, 2 and 1, as the last gap of 0.4 s is over the limit.
    bool repeat =
        pressedObj && pressedObj == data.lastPress.Get() && now - data.clickTime < kDoubleClickTime;
    data.clickCount = repeat ? data.clickCount + 1 : 1;
    data.clickTime = now;
    data.pointerPress = pressedObj;
    data.rawPointerPress = over;
    // Looked up apart from the pressed object, so a press on a button inside a draggable parent
    // can still drag the parent.
    data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        data.pointerDrag.Get(), [&](auto& h) { h.OnInitializePotentialDrag(data); });
  }
  if (released) {
    // Read again because the press handlers above may have run since the first read.
    over = data.pointerCurrentRaycast.gameObject.Get();
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                              [&](auto& h) { h.OnPointerUp(data); });
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    GameObject* pressedObj = data.pointerPress.Get();
    if (pressedObj && pressedObj == clickHandler && data.eligibleForClick)
      ExecuteEvents::Execute<IPointerClickHandler>(pressedObj,
                                                   [&](auto& h) { h.OnPointerClick(data); });
    // Drop goes out before end-drag and before pointerDrag is cleared, so the drop handler can
    // still read what was dragged.
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](auto& h) { h.OnDrop(data); });
    data.eligibleForClick = false;
    // Null if a drag gave up the press, which makes the next press count as a first one.
    data.lastPress = data.pointerPress;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    if (data.pointerDrag && data.dragging)
      ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(),
                                              [&](auto& h) { h.OnEndDrag(data); });
    data.dragging = false;
    data.pointerDrag = nullptr;
  }
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  // After a mouse release pointerDrag is null, so the call that follows in the same frame stops
  // here.
  if (!data.IsPointerMoving() || !data.pointerDrag) return;
  if (!data.dragging) {
    float threshold = static_cast<float>(dragThreshold_);
    // Squared lengths avoid a root: with a threshold of 10, a move of (6,4) gives 52 against 100
    // and is no drag yet.
    bool far = (data.pressPosition - data.position).sqrMagnitude() >= threshold * threshold;
    if (!data.useDragThreshold || far) {
      ExecuteEvents::Execute<IBeginDragHandler>(data.pointerDrag.Get(),
                                                [&](auto& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  // The drag takes over from another pressed object, which gets its up now and no click later. On
  // later frames pointerPress is null and the same block sends nothing.
  if (data.pointerPress.Get() != data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                              [&](auto& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&](auto& h) { h.OnDrag(data); });
}

// Keeps data.hovered equal to the entered objects: the one under the pointer and its ancestors,
// with or without handlers.
void EventSystem::HandlePointerExitAndEnter(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.Get();
  if (old && old == target) return;
  if (!old || !target) {
    // Leave everything, innermost first: up from the old object, then whatever else was entered.
    auto hovered = std::move(data.hovered);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    data.hovered.clear();
    data.pointerEnter = nullptr;
    std::vector<GameObject*> order;
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent())
      for (auto& h : hovered)
        if (h.Get() == t->gameObject()) order.push_back(t->gameObject());
    // Picks up entered objects that are no longer above the old one, for instance after it was
    // destroyed or reparented.
    for (auto& h : hovered)
      if (h && std::find(order.begin(), order.end(), h.Get()) == order.end())
        order.push_back(h.Get());
    for (GameObject* go : order)
      ExecuteEvents::Execute<IPointerExitHandler>(go, [&](auto& x) { x.OnPointerExit(data); });
    if (!target) return;
    old = nullptr;
  }
  // Ancestors shared by both stay entered and hear nothing. From parent to child only the child
  // enters; from child to parent only the child exits.
  GameObject* common = CommonRoot(old, target);
  if (old) {
    for (Transform* t = old->transform(); t && t->gameObject() != common; t = t->parent()) {
      GameObject* go = t->gameObject();
      ExecuteEvents::Execute<IPointerExitHandler>(go, [&](auto& x) { x.OnPointerExit(data); });
      std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.Get() == go; });
    }
  }
  data.pointerEnter = target;
  for (Transform* t = target->transform(); t && t->gameObject() != common; t = t->parent()) {
    GameObject* go = t->gameObject();
    ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](auto& x) { x.OnPointerEnter(data); });
    data.hovered.emplace_back(go);
  }
}

}  // namespace engine::ui
