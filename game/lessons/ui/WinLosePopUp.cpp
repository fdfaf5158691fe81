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
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/net/PlayerProgressManager.h"

namespace MathGame::UI {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Transform;
using game::frame::StagesParser;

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

GameObject* DirectChild(Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  for (Transform* child : parent->children())
    if (child->gameObject()->name() == name && engine::ui::RectOf(child->gameObject()))
      return child->gameObject();
  return nullptr;
}

void SetSortingOfSprites(GameObject* root, int order) {
  if (!root) return;
  for (auto* r : root->GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->sortingOrder = order;
}

}  // namespace

void WinLosePopUp::Awake() {
  FindParts();
  InitializePlacementRoots();
  popupWinIsUI = HasUIGraphic(popupWinHolder.Get());
  popupLoseIsUI = HasUIGraphic(popupLoseHolder.Get());
  EnsureScreenCanvas();
  EnsureOverlayRoot();
  if (!useWorldLayout) {
    if (popupWinIsUI) AttachToParentAndCenter(popupWinHolder.Get());
    if (popupLoseIsUI) AttachToParentAndCenter(popupLoseHolder.Get());
  }
  ApplyFixedLayout();
  SetActiveSafe(popupWinHolder.Get(), false);
  SetActiveSafe(popupLoseHolder.Get(), false);
  SetActiveSafe(winEffectRoot.Get(), false);
  SetActiveSafe(winEffectPamfleti.Get(), false);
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
  if (!popupWinHolder) popupWinHolder = FindHere("Popup WIN HOLDER");
  if (!popupLoseHolder) popupLoseHolder = FindHere("Popup LOSE HOLDER");
  if (!winEffectRoot) winEffectRoot = FindHere("Level Finish Win Effect");
  if (!winEffectPamfleti && winEffectRoot)
    winEffectPamfleti = FindDeep(winEffectRoot->transform(), "Efekti PAMFLETI");
}

void WinLosePopUp::InitializePlacementRoots() {
  popupWinPlacementRoot = WrapForPlacementIfAnimated(popupWinHolder.Get());
  popupLosePlacementRoot = WrapForPlacementIfAnimated(popupLoseHolder.Get());
  winEffectPlacementRoot = WrapForPlacementIfAnimated(winEffectRoot.Get());
}

// An animator owns its object's pose, so placement goes to a wrapper around it.
Transform* WinLosePopUp::WrapForPlacementIfAnimated(GameObject* obj) {
  if (!obj) return nullptr;
  Transform* t = obj->transform();
  if (!obj->GetComponent<engine::Animator>()) return t;
  Transform* parent = t->parent();
  const std::string suffix = "__Placement";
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
  auto* canvas = Query::FirstComponent<engine::ui::Canvas>(
      Query::Inactive::Include, [](const engine::ui::Canvas& c) { return IsScreenSpace(c); });
  if (canvas) {
    if (!canvas->gameObject()->GetComponent<engine::ui::GraphicRaycaster>())
      canvas->gameObject()->AddComponent<engine::ui::GraphicRaycaster>();
    overlayCanvas = canvas;
    return;
  }
  GameObject* obj = engine::ui::CreateCanvas("WinLoseUI_Canvas");
  auto* scaler = obj->GetComponent<engine::ui::CanvasScaler>();
  scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  scaler->SetMatchWidthOrHeight(1);
  overlayCanvas = obj->GetComponent<engine::ui::Canvas>();
}

void WinLosePopUp::EnsureOverlayRoot() {
  if (!overlayCanvas) return;
  GameObject* root = DirectChild(overlayCanvas->transform(), "WinLoseOverlay");
  if (!root) {
    root = engine::ui::CreateUIObject("WinLoseOverlay", overlayCanvas->transform());
    StretchFull(root);
  }
  overlayRoot = root->transform();
  overlayCanvasGroup = root->GetComponent<engine::ui::CanvasGroup>();
  if (!overlayCanvasGroup) overlayCanvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
}

void WinLosePopUp::AttachToParentAndCenter(GameObject* holder) {
  if (!holder || !overlayRoot) return;
  holder->transform()->SetParent(overlayRoot.Get(), false);
  // A holder without a layout rectangle is drawn as it is, placed by its transform.
  if (auto* rect = engine::ui::RectOf(holder)) {
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 0});
  }
  holder->transform()->SetLocalScale(engine::Vector3::one());
  if (!overlayRoot->gameObject()->GetComponentInParent<engine::ui::GraphicRaycaster>(true))
    overlayRoot->gameObject()->AddComponent<engine::ui::GraphicRaycaster>();
}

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
  Transform* root = winEffectPlacementRoot ? winEffectPlacementRoot.Get()
                                           : (winEffectRoot ? winEffectRoot->transform() : nullptr);
  if (!root) return;
  root->SetLocalPosition(winEffect_Pos);
  root->SetLocalScale(winEffect_Scale);
  SetSortingOfSprites(winEffectRoot.Get(), worldSortingOrder + 1);
}

void WinLosePopUp::NormalizePopupTransform(GameObject* holder, bool isUI) {
  if (!holder) return;
  const float s = std::clamp(uiPopupScale, 0.3f, 1.5f);
  Transform* t = holder->transform();
  if (auto* rect = engine::ui::RectOf(holder); isUI && rect) {
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({popupHolder_Pos.x, popupHolder_Pos.y});
    engine::Vector3 p = t->localPosition();
    t->SetLocalPosition({p.x, p.y, popupHolder_Pos.z});
    t->SetLocalScale({s, s, s});
    return;
  }
  engine::Camera* cam = engine::Camera::main();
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
  const float s = std::max(0.05f, h * std::clamp(effectViewportPercent, 0.0f, 1.0f));
  t->SetLocalScale({s, s, 1});
  SetSortingOfSprites(winEffectRoot.Get(), worldSortingOrder + 1);
}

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
  if (engine::ui::EventSystem::current()) return;
  GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
}

void WinLosePopUp::WireButtons() {
  auto wire = [this](const char* name, void (WinLosePopUp::*action)()) {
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

void WinLosePopUp::AttachClick(GameObject* target, std::function<void()> action) {
  if (!target || !action) return;
  try {
    const bool underCanvas = target->GetComponentInParent<engine::ui::Canvas>(true) != nullptr;
    if (!underCanvas && !HasUIGraphic(target)) {
      auto* proxy = target->GetComponent<ClickProxy>();
      if (!proxy) proxy = target->AddComponent<ClickProxy>();
      proxy->onClick = std::move(action);
      EnsureCollider(target->transform());
      return;
    }
    // The target's own rectangle is the clickable area, drawn almost invisibly.
    auto* image = target->GetComponent<engine::ui::Image>();
    if (!image) image = target->AddComponent<engine::ui::Image>();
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
  if (!t || t->gameObject()->GetComponent<engine::Collider2D>()) return;
  GameObject* obj = t->gameObject();
  auto* r = obj->GetComponent<engine::SpriteRenderer>();
  if (!r) r = obj->GetComponentInChildren<engine::SpriteRenderer>(false);
  if (r) {
    engine::Vector2 size{1, 1};
    if (r->sprite) {
      const engine::Bounds b = r->sprite->bounds();
      size = {std::max(0.01f, b.size.x), std::max(0.01f, b.size.y)};
    }
    obj->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return;
  }
  // The world taps here are planar: a unit box stands for the unit cube.
  obj->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
}

void WinLosePopUp::SetInteraction(bool blocking) {
  if (auto* group = overlayCanvasGroup.Get()) {
    group->SetInteractable(blocking);
    group->SetBlocksRaycasts(blocking);
  }
  SetActiveSafe(blocker.Get(), blocking);
}

void WinLosePopUp::ShowWin() {
  SetActiveSafe(popupLoseHolder.Get(), false);
  if (popupWinHolder) {
    SetActiveSafe(popupWinHolder.Get(), true);
    popupWinHolder->transform()->SetAsLastSibling();
  }
  if (useWorldLayout)
    ApplyFixedLayout();
  else
    NormalizePopupTransform(popupWinHolder.Get(), popupWinIsUI);
  SetInteraction(!useWorldLayout || popupWinIsUI);
  DebugButtons("WIN");
  SetActiveSafe(winEffectRoot.Get(), true);
  SetActiveSafe(winEffectPamfleti.Get(), true);
  if (useWorldLayout)
    ApplyFixedLayoutToEffect();
  else
    NormalizeEffectTransform();
  StartRoutine(DefaultLightThreeStars());
  ReportFinishedMapLevel();
}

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

void WinLosePopUp::ReportFinishedMapLevel() {
  const auto kept = Core::MathGameCompletion::LastResult();
  const int stars = kept ? kept->stars : 3;
  const int points = kept ? kept->points : 0;
  const std::uint32_t timeMs = kept ? kept->timeMs : 0;
  game::net::PlayerProgressManager::Instance().RecordLevelComplete(
      static_cast<std::uint32_t>(std::max(0, StagesParser::currentMapId)),
      static_cast<std::uint32_t>(std::max(1, StagesParser::currStageIndex + 1)),
      static_cast<std::uint32_t>(std::max(0, stars)),
      static_cast<std::uint32_t>(std::max(0, points)), timeMs, 0);
}

int WinLosePopUp::StarsToLight() {
  const auto kept = Core::MathGameCompletion::LastResult();
  return kept ? std::clamp(kept->stars, 0, 3) : 3;
}

GameObject* WinLosePopUp::FindStarTransform(int number) {
  const std::string n = std::to_string(number);
  const std::string names[] = {"Stars Polja " + n, "Star" + n, "Star " + n};
  Transform* searchRoot = popupWinHolder ? popupWinHolder->transform() : transform();
  for (const auto& name : names)
    if (GameObject* found = FindDeep(searchRoot, name)) return found;
  if (searchRoot != transform())
    for (const auto& name : names)
      if (GameObject* found = FindHere(name)) return found;
  return nullptr;
}

engine::Routine WinLosePopUp::DefaultLightThreeStars() {
  const int lit = StarsToLight();
  for (int i = 1; i <= lit; ++i)
    co_await TryLightOneStar(FindStarTransform(i), i == 1 ? 0.0 : 0.15);
}

engine::Routine WinLosePopUp::TryLightOneStar(engine::Ref<GameObject> star, double delay) {
  if (!star) co_return;
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  if (!star) co_return;
  if (auto* anim = star->GetComponent<engine::Animation>()) {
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
  if (scene.empty()) scene = Core::MathGameCompletion::FallbackMapScene(StagesParser::currSetIndex);
  Navigate(scene);
}

void WinLosePopUp::RestartLevel() { Navigate(engine::SceneManager::GetActiveScene().name()); }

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
  if (scene.empty() || leaving_) return;
  leaving_ = true;  // a second tap while the door closes goes nowhere
  if (auto* door = game::frame::LoadingDoor::Instance()) {
    door->BeginTransitionTo(scene);
    return;
  }
  auto& router = Game::Routing::RouterManager::Instance();
  if (router.HasRoute(scene))
    router.Navigate(scene);
  else
    engine::SceneManager::LoadScene(scene);
}

std::string WinLosePopUp::ResolveCurrentWorldMapScene() {
  return Core::MathGameCompletion::ResolveCurrentWorldMapScene("[WinLosePopUp] ");
}

bool WinLosePopUp::ShowWinIfPresent() {
  auto* popup = engine::FindObjectOfType<WinLosePopUp>(false);
  if (!popup) return false;
  popup->ShowWin();
  return true;
}

}  // namespace MathGame::UI
