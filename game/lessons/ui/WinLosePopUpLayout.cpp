/*
 * Builds what the result popup needs around its holders and sets their poses. The Ensure steps
 * reuse what is already there and create the rest, and they build on each other: the canvas
 * carries the overlay root, which carries the blocker. The fixed layout writes configured poses to
 * the placement roots. The Normalize methods instead centre a UI holder on its parent and set
 * sprites and the effect by the main camera.
 */
#include "game/lessons/ui/WinLosePopUp.h"

// The popup's wake-up preparation and placement: wrappers for animated
// parts, the overlay canvas with its group and blocker, the event system,
// and the fixed or camera-relative poses of the holders and the effect.
#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Query.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"

namespace MathGame::UI {
namespace {

using engine::GameObject;
using engine::Transform;

void SetActiveSafe(GameObject* obj, bool active) {
  if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

// Everything but world space counts, whether the canvas is drawn over the screen or through a
// camera.
bool IsScreenSpace(const engine::ui::Canvas& c) {
  return c.renderMode() != engine::ui::RenderMode::WorldSpace;
}

// A full-screen rectangle: anchors at the corners, pivot at the centre.
void StretchFull(GameObject* obj) {
  auto* rect = engine::ui::RectOf(obj);
  if (!rect) return;
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
}

// Looks one level down and skips objects without a rectangle, so a plain object of the same name
// is not taken for a UI part.
GameObject* DirectChild(Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (Transform* child : parent->children())
    if (child->gameObject()->name() == name && engine::ui::RectOf(child->gameObject()))
      return child->gameObject();
  return nullptr;
}

void SetSortingOfSprites(GameObject* root, int order) {
  if (!root) return;
  // Inactive children are included, so parts that are switched on later are already in the right
  // order.
  for (auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->sortingOrder = order;
}

}  // namespace

// An animator owns its object's pose, so placement goes to a wrapper around it.
Transform* WinLosePopUp::WrapForPlacementIfAnimated(GameObject* obj) {
  if (!obj) return nullptr;
  Transform* t = obj->transform();
  // Without an animator nothing overwrites the pose, so the object can be placed directly.
  if (!obj->GetComponent<engine::Animator>()) return t;
  Transform* parent = t->parent();
  const std::string suffix = "__Placement";
  // A parent whose name ends in the suffix is an earlier wrapper. Returning it keeps repeated
  // calls from nesting wrappers.
  if (parent) {
    const std::string& name = parent->gameObject()->name();
    if (name.size() >= suffix.size() &&
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return parent;
  }
  GameObject* wrapper = GameObject::Create(obj->name() + suffix, parent);
  Transform* w = wrapper->transform();
  w->SetLocalPosition(t->localPosition());
  w->SetLocalRotation(t->localRotation());
  w->SetLocalScale(t->localScale());
  // Taken while the object still stands among its old siblings; after the move below, its index
  // would count inside the wrapper.
  w->SetSiblingIndex(t->GetSiblingIndex());
  const engine::Vector3 pos = t->localPosition();
  const engine::Quaternion rot = t->localRotation();
  const engine::Vector3 scale = t->localScale();
  t->SetParent(w, false);
  t->SetLocalPosition(pos);
  t->SetLocalRotation(rot);
  t->SetLocalScale(scale);
  return w;
}

void WinLosePopUp::EnsureScreenCanvas() {
  using engine::Query;
  // Any screen-space canvas of the scene will do, even an inactive one; a new one is made when
  // there is none.
  auto* canvas = Query::FirstComponent<engine::ui::Canvas>(
      Query::Inactive::Include, [](const engine::ui::Canvas& c) { return IsScreenSpace(c); });
  if (canvas) {
    // Without a raycaster the canvas would not pass clicks to its buttons.
    if (!canvas->gameObject()->GetComponent<engine::ui::GraphicRaycaster>())
      canvas->gameObject()->AddComponent<engine::ui::GraphicRaycaster>();
    overlayCanvas = canvas;
    return;
  }
  GameObject* obj = engine::ui::CreateCanvas("WinLoseUI_Canvas");
  auto* scaler = obj->GetComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  // A match of 1 scales by height alone: a screen 2160 pixels high gives a factor of 2, whatever
  // its width.
  scaler->SetMatchWidthOrHeight(1);
  overlayCanvas = obj->GetComponent<engine::ui::Canvas>();
}

void WinLosePopUp::EnsureOverlayRoot() {
  if (!overlayCanvas) return;
  GameObject* root = DirectChild(overlayCanvas->transform(), "WinLoseOverlay");
  if (!root) {
    root = engine::ui::CreateUIObject("WinLoseOverlay", overlayCanvas->transform());
    // Stretched only when newly made; an overlay already in the scene keeps its own rectangle.
    StretchFull(root);
  }
  overlayRoot = root->transform();
  overlayCanvasGroup = root->GetComponent<engine::ui::CanvasGroup>();
  if (!overlayCanvasGroup) overlayCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
}

// Moves a holder under the overlay root and centres it there at scale 1. A holder without a
// rectangle gets one first, since anchors have no meaning without it.
void WinLosePopUp::AttachToParentAndCenter(GameObject* holder) {
  if (!holder || !overlayRoot) return;
  holder->transform()->SetParent(overlayRoot.Get(), false);
  auto* rect = engine::ui::RectOf(holder);
  if (!rect) {
    rect = holder->AddComponent<engine::ui::RectTransform>();
    rect->SyncChain();
  }
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition({0, 0});
  holder->transform()->SetLocalScale(engine::Vector3::one());
  // The search goes upward from the overlay root, so a raycaster on the canvas is enough and no
  // second one is added.
  if (!overlayRoot->gameObject()->GetComponentInParent<engine::ui::GraphicRaycaster>(true))
    overlayRoot->gameObject()->AddComponent<engine::ui::GraphicRaycaster>();
}

// The holders' poses are relative to the popup. With the defaults, and the popup unrotated at the
// scene's top level, a holder directly below it ends at y = 0.35 * 3 = 1.05 and z = -10 + 5 = -5.
void WinLosePopUp::ApplyFixedLayout() {
  transform()->SetLocalPosition(winLosePopUp_Pos);
  transform()->SetLocalScale(winLosePopUp_Scale);
  for (Transform* root : {popupWinPlacementRoot.Get(), popupLosePlacementRoot.Get()}) {
    if (!root) continue;
    root->SetLocalPosition(popupHolder_Pos);
    root->SetLocalScale(popupHolder_Scale);
  }
}

void WinLosePopUp::ApplyFixedLayoutToEffect() {
  // Falls back to the effect itself when no placement root was set.
  Transform* root = winEffectPlacementRoot ? winEffectPlacementRoot.Get()
                                           : (winEffectRoot ? winEffectRoot->transform() : nullptr);
  if (!root) return;
  root->SetLocalPosition(winEffect_Pos);
  root->SetLocalScale(winEffect_Scale);
  // One above the popup's order, 5001 with the default, so the effect is drawn in front.
  SetSortingOfSprites(winEffectRoot.Get(), worldSortingOrder + 1);
}

void WinLosePopUp::NormalizePopupTransform(GameObject* holder, bool isUI) {
  if (!holder) return;
  // Keeps the popup readable and on screen: 0.9 stays as it is, 2 becomes 1.5.
  const float s = std::clamp(uiPopupScale, 0.3f, 1.5f);
  Transform* t = holder->transform();
  if (auto* rect = engine::ui::RectOf(holder); isUI && rect) {
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({popupHolder_Pos.x, popupHolder_Pos.y});
    // Read after the anchoring, so x and y keep the values it produced and only z is replaced.
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, popupHolder_Pos.z});
    t->SetLocalScale({s, s, s});
    return;
  }
  engine::Camera* cam = engine::Camera::main();
  // A UI holder without a rectangle is left alone, and a sprite holder needs a main camera to be
  // centred on.
  if (isUI || !cam) return;
  const engine::Vector3 c = cam->transform()->position();
  t->SetPosition({c.x, c.y, worldOverlayZ});
  t->SetLocalScale({s, s, s});
  if (auto* r = holder->GetComponentInChildren<engine::SpriteRenderer>(true))
    r->sortingOrder = worldSortingOrder;
}

void WinLosePopUp::NormalizeEffectTransform() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !winEffectRoot) return;
  const float h = cam->orthographic() ? 2 * cam->orthographicSize() : 10;
  const engine::Vector3 c = cam->transform()->position();
  Transform* t = winEffectRoot->transform();
  t->SetPosition({c.x, c.y + h * effectViewportOffset.y, worldOverlayZ});
  // The floor keeps the effect from vanishing when the percentage is 0.
  const float s = std::max(0.05f, h * std::clamp(effectViewportPercent, 0.0f, 1.0f));
  t->SetLocalScale({s, s, 1});
  SetSortingOfSprites(winEffectRoot.Get(), worldSortingOrder + 1);
}

// The blocker is a nearly transparent image over the whole overlay that catches taps meant for
// what lies behind. It starts switched off, and SetInteraction turns it on with a result.
void WinLosePopUp::EnsureBlocker() {
  if (!overlayRoot) return;
  GameObject* b = DirectChild(overlayRoot.Get(), "RaycastBlocker");
  if (!b) {
    b = engine::ui::CreateUIObject("RaycastBlocker", overlayRoot.Get());
    StretchFull(b);
    auto* image = b->AddComponent<engine::ui::Image>();
    image->SetColor({0, 0, 0, 0.001f});
    image->SetRaycastTarget(true);
  }
  blocker = b;
  SetActiveSafe(b, false);
}

void WinLosePopUp::EnsureEventSystem() {
  // An event system already in use is kept, so input is not handled twice.
  if (engine::ui::EventSystem::current()) return;
  GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
}

}  // namespace MathGame::UI
