/*
 * Shows the win or lose result of a lesson and leads the player out of the scene. Awake finds the
 * parts, notes which holders are made of UI graphics, prepares canvas and layout, hides everything
 * and connects the buttons. ShowWin and ShowLose then swap the holders, place the one on show and
 * set the blocker. ShowWin also keeps the result for the star count, starts the star routine and
 * reports the level as finished. The button handlers all end in Navigate, whose flag lets one
 * departure through.
 */
#include "game/lessons/core/LessonNavigation.h"
#include "game/lessons/ui/WinLosePopUp.h"

#include <algorithm>
#include <exception>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "game/frame/store/StagesParser.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/lessons/core/MathGameManager.h"

namespace MathGame::UI {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Transform;
using game::frame::StagesParser;

// Depth first, with the start object itself included; among equal names the first one met wins.
GameObject* FindDeep(Transform* t, const std::string& name) {
  if (!t) return nullptr;
  if (t->gameObject()->name() == name) return t->gameObject();
  for (Transform* child : t->children())
    if (GameObject* found = FindDeep(child, name)) return found;
  return nullptr;
}

void SetActiveSafe(GameObject* obj, bool active) {
  if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

bool HasUIGraphic(GameObject* obj) {
  return obj && obj->GetComponentInChildren<engine::ui::Graphic>(true);
}

}  // namespace

// The order matters. The later steps read the parts found first, the overlay root needs the
// canvas, and both the holders' move and the blocker need the overlay root.
void WinLosePopUp::Awake() {
  FindParts();
  InitializePlacementRoots();
  popupWinIsUI = HasUIGraphic(popupWinHolder.Get());
  popupLoseIsUI = HasUIGraphic(popupLoseHolder.Get());
  EnsureScreenCanvas();
  EnsureOverlayRoot();
  // In the world layout the holders keep their place in the hierarchy; otherwise UI holders move
  // under the overlay root.
  if (!useWorldLayout) {
    if (popupWinIsUI) AttachToParentAndCenter(popupWinHolder.Get());
    if (popupLoseIsUI) AttachToParentAndCenter(popupLoseHolder.Get());
  }
  ApplyFixedLayout();
  SetActiveSafe(popupWinHolder.Get(), false);
  SetActiveSafe(popupLoseHolder.Get(), false);
  SetActiveSafe(winEffectRoot.Get(), false);
  SetActiveSafe(winEffectPamfleti.Get(), false);
  // The overlay stays visible but lets taps through until a result is shown.
  if (auto* group = overlayCanvasGroup.Get()) {
    group->SetAlpha(1);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  EnsureBlocker();
  EnsureEventSystem();
  WireButtons();
}

GameObject* WinLosePopUp::FindHere(const std::string& name) const {
  return FindDeep(transform(), name);
}

void WinLosePopUp::FindParts() {
  // A reference that is already set wins over the search by name.
  if (!popupWinHolder) popupWinHolder = FindHere("Popup WIN HOLDER");
  if (!popupLoseHolder) popupLoseHolder = FindHere("Popup LOSE HOLDER");
  if (!winEffectRoot) winEffectRoot = FindHere("Level Finish Win Effect");
  if (!winEffectPamfleti && winEffectRoot)
    winEffectPamfleti = FindDeep(winEffectRoot->transform(), "Efekti PAMFLETI");
}

void WinLosePopUp::InitializePlacementRoots() {
  // Without an animator the placement root is the holder itself, so the layout code can write to
  // it either way.
  popupWinPlacementRoot = WrapForPlacementIfAnimated(popupWinHolder.Get());
  popupLosePlacementRoot = WrapForPlacementIfAnimated(popupLoseHolder.Get());
  winEffectPlacementRoot = WrapForPlacementIfAnimated(winEffectRoot.Get());
}

void WinLosePopUp::WireButtons() {
  auto wire = [this](const char* name, void (WinLosePopUp::*action)()) {
    // The handler holds a reference instead of a bare this, so a click that arrives after the
    // popup is gone does nothing.
    engine::Ref<WinLosePopUp> self = this;
    AttachClick(FindHere(name), [self, action] {
      if (self) (self.Get()->*action)();
    });
  };
  wire("Button Mapa_Win", &WinLosePopUp::ReturnToMap);
  wire("Button Mapa_Failed", &WinLosePopUp::ReturnToMap);
  wire("Button Restart_Win", &WinLosePopUp::RestartLevel);
  wire("Button Restart_Failed", &WinLosePopUp::RestartLevel);
  wire("Button Next_Win", &WinLosePopUp::NextLevel);
  wire("Button Home_Failed", &WinLosePopUp::GoHome);
}

// Chooses between two click routes. A target outside any canvas and without a UI graphic gets a
// collider and a ClickProxy; all others get an Image and a Button. A missing target or an empty
// action is ignored, so a scene may lack some of the buttons.
void WinLosePopUp::AttachClick(GameObject* target, std::function<void()> action) {
  if (!target || !action) return;
  try {
    const bool underCanvas = target->GetComponentInParent<engine::ui::Canvas>(true) != nullptr;
    if (!underCanvas && !HasUIGraphic(target)) {
      auto* proxy = target->GetComponent<ClickProxy>();
      if (!proxy) proxy = target->AddComponent<ClickProxy>();
      // A second call replaces the action here, whereas the Button route below adds one more
      // listener.
      proxy->onClick = std::move(action);
      EnsureCollider(target->transform());
      return;
    }
    // The target's own rectangle is the clickable area, drawn almost invisibly.
    auto* image = target->GetComponent<engine::ui::Image>();
    if (!image) image = target->AddComponent<engine::ui::Image>();
    // This also recolours an Image the target already had.
    image->SetColor({0, 0, 0, 0.0039f});
    image->SetRaycastTarget(true);
    auto* button = target->GetComponent<engine::ui::Button>();
    if (!button) button = target->AddComponent<engine::ui::Button>();
    button->onClick.AddListener(std::move(action));
  } catch (const std::exception& e) {
    Log::Info(std::string("[WinLosePopUp] AttachClick error: ") + e.what());
  }
}

void WinLosePopUp::EnsureCollider(Transform* t) {
  if (!t) return;
  GameObject* obj = t->gameObject();
  // A collider already on the object, 2D or 3D, is kept with its own size.
  if (obj->GetComponent<engine::Collider2D>() || obj->GetComponent<engine::Collider>()) return;
  auto* r = obj->GetComponent<engine::SpriteRenderer>();
  // The sprite may belong to a child, but the collider goes on the object itself, next to its
  // ClickProxy.
  if (!r) r = obj->GetComponentInChildren<engine::SpriteRenderer>(false);
  if (r) {
    engine::Vector2 size{1, 1};
    if (r->sprite) {
      const engine::Bounds b = r->sprite->bounds();
      // The floor keeps the box from becoming flat: a sprite of 2 by 0 gives 2 by 0.01.
      size = {std::max(0.01f, b.size.x), std::max(0.01f, b.size.y)};
    }
    obj->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return;
  }
  obj->AddComponent<engine::BoxCollider>()->size = engine::Vector3::one();
}

// The canvas group and the blocker switch together, so the overlay accepts input exactly while it
// holds back what lies behind it.
void WinLosePopUp::SetInteraction(bool blocking) {
  if (auto* group = overlayCanvasGroup.Get()) {
    group->SetInteractable(blocking);
    group->SetBlocksRaycasts(blocking);
  }
  SetActiveSafe(blocker.Get(), blocking);
}

void WinLosePopUp::ShowWin() { ShowWin(Core::MathGameCompletion::CurrentResult()); }

void WinLosePopUp::ShowWin(const Core::MathGameCompletion::Result& result) {
  // Stored before the star routine starts, because StarsToLight reads it there.
  shown_ = result;
  SetActiveSafe(popupLoseHolder.Get(), false);
  if (popupWinHolder) {
    SetActiveSafe(popupWinHolder.Get(), true);
    // As last sibling under the overlay, the holder is drawn over the blocker and its buttons stay
    // reachable.
    popupWinHolder->transform()->SetAsLastSibling();
  }
  if (useWorldLayout)
    ApplyFixedLayout();
  else
    NormalizePopupTransform(popupWinHolder.Get(), popupWinIsUI);
  // A sprite holder in the world layout is clicked through colliders, so the overlay stays open
  // for it; in the other cases the overlay takes the input.
  SetInteraction(!useWorldLayout || popupWinIsUI);
  DebugButtons("WIN");
  SetActiveSafe(winEffectRoot.Get(), true);
  SetActiveSafe(winEffectPamfleti.Get(), true);
  if (useWorldLayout)
    ApplyFixedLayoutToEffect();
  else
    NormalizeEffectTransform();
  StartRoutine(DefaultLightThreeStars());
  Core::MathGameCompletion::ReportFinishedMapLevel(result);
}

// Mirrors ShowWin, but stores no result, lights no stars and reports nothing. The win effect is
// switched off in case it was on.
void WinLosePopUp::ShowLose() {
  SetActiveSafe(popupWinHolder.Get(), false);
  if (popupLoseHolder) {
    SetActiveSafe(popupLoseHolder.Get(), true);
    popupLoseHolder->transform()->SetAsLastSibling();
  }
  if (useWorldLayout)
    ApplyFixedLayout();
  else
    NormalizePopupTransform(popupLoseHolder.Get(), popupLoseIsUI);
  SetInteraction(!useWorldLayout || popupLoseIsUI);
  DebugButtons("LOSE");
  SetActiveSafe(winEffectRoot.Get(), false);
  SetActiveSafe(winEffectPamfleti.Get(), false);
}

void WinLosePopUp::DebugButtons(const char* phase) {
  try {
    for (const char* name : {"Mapa_Win", "Restart_Win", "Next_Win"})
      if (!FindHere(std::string("Button ") + name))
        Log::Info(std::string("[WinLosePopUp][") + phase + "] " + name + ": MISSING");
  } catch (...) {
  }
}

// Limits the count to the three stars there are: 5 gives 3 and -1 gives 0.
int WinLosePopUp::StarsToLight() const { return std::clamp(shown_.stars, 0, 3); }

// Accepts three spellings, for star 2 "Stars Polja 2", "Star2" and "Star 2". They are tried in
// this order inside the win holder first and then in the whole popup.
GameObject* WinLosePopUp::FindStarTransform(int number) {
  const std::string n = std::to_string(number);
  const std::string names[] = {"Stars Polja " + n, "Star" + n, "Star " + n};
  Transform* searchRoot = popupWinHolder ? popupWinHolder->transform() : transform();
  for (const auto& name : names)
    if (GameObject* found = FindDeep(searchRoot, name)) return found;
  // Without a win holder the first pass has already covered the whole popup.
  if (searchRoot != transform())
    for (const auto& name : names)
      if (GameObject* found = FindHere(name)) return found;
  return nullptr;
}

// Each star is awaited before the next one starts, so the delays add up. A star that is not found
// ends its step at once and costs no delay.
engine::Routine WinLosePopUp::DefaultLightThreeStars() {
  const int lit = StarsToLight();
  for (int i = 1; i <= lit; ++i)
    co_await TryLightOneStar(FindStarTransform(i), i == 1 ? 0.0 : 0.15);
}

engine::Routine WinLosePopUp::TryLightOneStar(engine::Ref<GameObject> star, double delay) {
  if (!star) co_return;
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  // The star may have been destroyed during the wait.
  if (!star) co_return;
  if (auto* anim = star->GetComponent<engine::Animation>()) {
    // A failing animation must not keep the star from being switched on below.
    try {
      anim->Play();
    } catch (...) {
    }
  }
  SetActiveSafe(star.Get(), true);
  SetActiveSafe(FindDeep(star->transform(), "Star Vatromet"), true);
}

void WinLosePopUp::ReturnToMap() {
  std::string scene = ResolveCurrentWorldMapScene();
  // When no map scene can be resolved, the current set index picks a fallback.
  if (scene.empty()) scene = Core::MathGameCompletion::FallbackMapScene(StagesParser::currSetIndex);
  Navigate(scene);
}

void WinLosePopUp::RestartLevel() { Navigate(engine::SceneManager::GetActiveScene().name()); }

// After the last sub-level this leads to the island map, otherwise to the level selection. Without
// a manager the position is unknown, and the level selection is used as well.
void WinLosePopUp::NextLevel() {
  Log::Info("[WinLosePopUp] 点击下一关按钮");
  auto* manager = engine::FindObjectOfType<Core::MathGameManager>(false);
  if (!manager) {
    Log::Warning("[WinLosePopUp] 未找到 MathGameManager，执行默认跳转逻辑 (LevelSelection)");
    Navigate("LevelSelection");
    return;
  }
  if (manager->IsCurrentSubLevelEnd()) {
    Log::Info("[WinLosePopUp] 判定为最后一关 (IsCurrentSubLevelEnd=true)，跳转至大地图");
    ReturnToMap();
    return;
  }
  Log::Info("[WinLosePopUp] 判定非最后一关，跳转至子关卡选择 (LevelSelection)");
  Navigate("LevelSelection");
}

void WinLosePopUp::GoHome() { Navigate(homeSceneName); }

void WinLosePopUp::Navigate(const std::string& scene) {
  // An empty name returns before the flag is set, so another button can still leave the scene.
  if (scene.empty() || leaving_) return;
  leaving_ = true;  // a second tap while the door closes goes nowhere
  MathGame::Core::LessonNavigation::Open(scene);
}

std::string WinLosePopUp::ResolveCurrentWorldMapScene() {
  return Core::MathGameCompletion::ResolveCurrentWorldMapScene("[WinLosePopUp] ");
}

bool WinLosePopUp::ShowWinIfPresent(const Core::MathGameCompletion::Result& result) {
  auto* popup = engine::FindObjectOfType<WinLosePopUp>(false);
  if (!popup) return false;
  popup->ShowWin(result);
  return true;
}

}  // namespace MathGame::UI
