/*
 * Closes a door over the screen, changes the scene and opens the door on a scene that has just
 * loaded. BeginTransitionTo starts CloseThenLoad, which waits for PlayClose and then passes the
 * target to the router or, if there is no route, to SceneManager. Opening isn't part of that
 * chain: the sceneLoaded event starts it, so it also follows loads this class didn't ask for.
 * ShouldOperate gates both halves by scene name, and waits, animation and glides use unscaled
 * time, so a paused game can still change scenes.
 */
#include "game/frame/routing/LoadingDoor.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/frame/routing/RouterManager.h"

namespace game::frame {
namespace {

constexpr float kGlideSeconds = 0.5f;

// Without a router, or without a route of that name, the target is taken as a scene name.
void ChangeSceneNow(std::string_view target) {
  auto* router = Game::Routing::RouterManager::Existing();
  if (router && router->HasRoute(target))
    router->Navigate(target);
  else
    engine::SceneManager::LoadScene(target);
}

// Prefers the main camera, then takes the first active one. On null the door is left where it is.
engine::Camera* FindCamera() {
  if (auto* cam = engine::Camera::main()) return cam;
  for (auto* cam : engine::Camera::allCameras())
    if (cam->isActiveAndEnabled()) return cam;
  return nullptr;
}

std::string FormatPos(engine::Vector3 p) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

}  // namespace

// Does no search: null means that no live door has registered in Awake.
LoadingDoor* LoadingDoor::Instance() {
  return instance_ && instance_->IsAlive() ? instance_ : nullptr;
}

void LoadingDoor::Awake() {
  // The first live door stays. A second one destroys its whole game object and never registers.
  if (Instance() && instance_ != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
}

void LoadingDoor::OnEnable() {
  subscription_.Listen(
      engine::SceneManager::sceneLoaded(), this,
      [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void LoadingDoor::OnDisable() { subscription_.Reset(); }

void LoadingDoor::OnDestroy() {
  // The listener captures this, so the subscription must be gone before the object is.
  OnDisable();
  if (instance_ == this) instance_ = nullptr;
}

// Silent when enableLog is off. The refusal in BeginTransitionTo goes straight to the engine log
// and is shown either way.
void LoadingDoor::Log(const std::string& line) const {
  if (enableLog) engine::Log::Info(line);
}

void LoadingDoor::Warn(const std::string& line) const {
  if (enableLog) engine::Log::Warning(line);
}

// An empty onlyInScene allows every scene; otherwise the name must match exactly.
bool LoadingDoor::ShouldOperate(std::string_view sceneName) const {
  return onlyInScene.empty() || sceneName == onlyInScene;
}

void LoadingDoor::BeginTransitionTo(std::string_view routeOrScene) {
  if (!ShouldOperate(engine::SceneManager::GetActiveScene().name())) {
    ChangeSceneNow(routeOrScene);
    return;
  }
  // A second request would close the door again and ask for a scene twice.
  if (transitioning_) {
    engine::Log::Warning("[LoadingDoor] Transition already running, ignored -> " +
                         std::string(routeOrScene));
    return;
  }
  // Set before the routine starts, so a second call in the same frame is already refused.
  transitioning_ = true;
  // The routine gets its own string, because the caller's view may be gone by the time the wait
  // ends.
  StartRoutine(CloseThenLoad(std::string(routeOrScene)));
}

engine::Routine LoadingDoor::CloseThenLoad(std::string routeOrScene) {
  Log("[LoadingDoor] Begin transition -> " + routeOrScene);
  co_await PlayClose();
  // Looked up after the wait, so no router pointer is held while the routine is suspended.
  auto* router = Game::Routing::RouterManager::Existing();
  if (router && router->HasRoute(routeOrScene)) {
    Log("[LoadingDoor] Navigate via Router -> " + routeOrScene);
    router->Navigate(routeOrScene);
  } else {
    Log("[LoadingDoor] LoadScene directly -> " + routeOrScene);
    engine::SceneManager::LoadScene(routeOrScene);
  }
  // Lets a door that outlives the scene change take the next request.
  transitioning_ = false;
}

engine::Routine LoadingDoor::PlayClose() {
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  Log("[LoadingDoor] PlayClose called, current scene: " + scene + ", onlyInScene: " + onlyInScene);
  // Returning here skips the wait as well, so CloseThenLoad goes on to load at once.
  if (!ShouldOperate(scene)) {
    Warn("[LoadingDoor] PlayClose blocked - scene restriction: " + scene + " != " + onlyInScene);
    co_return;
  }
  // Must come before the alignment, which also corrects the animator's depth and enables it.
  SetAnimatorIfMissing();
  if (alignToCameraCenter) AlignToCameraCenter();
  if (forceRendererTop) ApplyRendererSorting();
  if (disableOverlayCanvasesOnClose) SetOverlayCanvasesActive(false);
  // Started, not awaited: the 0.5 s glide runs beside the closing animation and ends within the
  // default closeWait of 0.8 s.
  if (enableLongScreenAdaptation) StartRoutine(AnimateDoorToOutside());
  auto* animator = doorAnimator.Get();
  if (animator && !closeStateName.empty()) {
    Log("[LoadingDoor] Playing close animation: " + closeStateName);
    animator->Play(closeStateName, 0, 0);
  } else {
    Warn(fmt::format("[LoadingDoor] PlayClose failed - doorAnimator: {}, closeStateName: '{}'",
                     animator != nullptr, closeStateName));
  }
  // Reached without an animator too, so the scene change is delayed by the same time. Zero or less
  // skips the wait.
  if (closeWait > 0) co_await engine::WaitForSecondsRealtime{closeWait};
}

void LoadingDoor::OnSceneLoaded(engine::Scene& scene) {
  if (!ShouldOperate(scene.name())) return;
  Log("[LoadingDoor] Scene loaded -> " + scene.name() + ", play OPEN");
  // Also switches on overlay canvases that the new scene was built with inactive.
  if (disableOverlayCanvasesOnClose) SetOverlayCanvasesActive(true);
  if (alignToCameraCenter) AlignToCameraCenter();
  if (forceRendererTop) ApplyRendererSorting();
  StartRoutine(PlayOpen());
}

engine::Routine LoadingDoor::PlayOpen() {
  SetAnimatorIfMissing();
  // On a new door the animator may still be unknown during OnSceneLoaded's pass; this pass comes
  // after the lookup and can correct it.
  if (alignToCameraCenter) AlignToCameraCenter();
  if (forceRendererTop) ApplyRendererSorting();
  if (enableLongScreenAdaptation) StartRoutine(AnimateDoorToCenter());
  if (auto* animator = doorAnimator.Get(); animator && !openStateName.empty())
    animator->Play(openStateName, 0, 0);
  // Stays true for openWait, whether or not an animation was found to play.
  opening_ = true;
  if (openWait > 0) co_await engine::WaitForSecondsRealtime{openWait};
  opening_ = false;
}

// An animator that is already assigned is kept. Unscaled time is set on each call, so the door
// still moves at time scale 0.
void LoadingDoor::SetAnimatorIfMissing() {
  if (!doorAnimator) doorAnimator = gameObject()->GetComponentInChildren<engine::Animator>(false);
  if (auto* animator = doorAnimator.Get())
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  else
    Warn("[LoadingDoor] Animator not assigned nor found in children.");
}

// Distance from the camera. With a near plane of 0.3 and zOffset 1 it is 1.3, and a zero or
// negative zOffset still leaves the door 0.01 beyond the plane. Without useCameraNearDepth the
// door's own z counts: door at 0 and camera at -10 give 10. Only the alignment pushes a too small
// value past the near plane.
float LoadingDoor::DoorDepth(const engine::Camera& camera, bool forAlign) const {
  const float nearPlane = camera.nearClipPlane();
  if (useCameraNearDepth) return std::max(nearPlane + zOffset, nearPlane + 0.01f);
  const float depth = transform()->position().z - camera.transform()->position().z;
  if (!forAlign) return depth;
  return depth > nearPlane ? depth : nearPlane + 0.1f;
}

void LoadingDoor::AlignToCameraCenter() {
  auto* camera = FindCamera();
  if (!camera) return;
  engine::Vector3 pos = camera->ViewportToWorldPoint({0.5f, 0.5f, DoorDepth(*camera, true)});
  // The max keeps a height of 0 from dividing by zero.
  const float ratio = static_cast<float>(engine::Screen::width()) /
                      static_cast<float>(std::max(1, engine::Screen::height()));
  // 1024x768 gives 1.33, so the door starts at the offset; 1920x1080 gives 1.78 and it starts in
  // the centre.
  if (enableLongScreenAdaptation && ratio < 1.5f) {
    pos.x += longScreenXOffset;
    pos.y += longScreenYOffset;
    Log(fmt::format("[LoadingDoor] 长屏幕适配：宽高比={:.2f}, 调整门位置到屏幕外", ratio));
  }
  transform()->SetPosition(pos);
  if (auto* animator = doorAnimator.Get()) {
    auto* t = animator->transform();
    // A negative local z would put the walls off the depth chosen above.
    if (t->localPosition().z < -0.01f) {
      auto local = t->localPosition();
      local.z = 0;
      t->SetLocalPosition(local);
    }
    if (!animator->enabled()) animator->SetEnabled(true);
  }
  for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(true);
  Log("[LoadingDoor] AlignToCameraCenter -> " + FormatPos(pos));
}

void LoadingDoor::ApplyRendererSorting() {
  // Inactive children are included, so a part switched on later already has the right sorting.
  for (auto* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
    r->sortingLayerName = sortingLayerName;
    r->sortingOrder = sortingOrder;
    r->material().renderQueue = 5000;
  }
}

void LoadingDoor::SetOverlayCanvasesActive(bool active) {
  // Rebuilt on each call, so opening acts on the canvases of the scenes loaded now, not on those
  // hidden at closing. The list is complete before the first SetActive.
  _overlayCanvasesBuffer.clear();
  // Only the loaded scenes' own: a canvas kept across scenes (the developer's
  // log console) keeps the state its owner gave it.
  for (auto* canvas : engine::FindObjectsOfType<engine::ui::Canvas>(true)) {
    const engine::Scene* scene = canvas->gameObject()->scene();
    if (canvas->renderMode() == engine::ui::RenderMode::ScreenSpaceOverlay &&
        !(scene && scene->kind() == engine::Scene::Kind::Persistent))
      _overlayCanvasesBuffer.emplace_back(canvas);
  }
  for (auto& canvas : _overlayCanvasesBuffer)
    if (auto* c = canvas.Get()) c->gameObject()->SetActive(active);
  Log(fmt::format("[LoadingDoor] Overlay canvases setActive={}, count={}", active,
                  _overlayCanvasesBuffer.size()));
}

// Brings the door in from the offset on narrow screens; on wide ones it is already at the centre.
engine::Routine LoadingDoor::AnimateDoorToCenter() {
  return Glide({0, 0, 0}, "[LoadingDoor] 门已移动到屏幕中心");
}

// Applies the offset at any screen ratio, so on a wide screen the door glides from the centre to 2
// units below it with the default values.
engine::Routine LoadingDoor::AnimateDoorToOutside() {
  return Glide({longScreenXOffset, longScreenYOffset, 0}, "[LoadingDoor] 门已移动到屏幕外");
}

// Needs the main camera and doesn't fall back to another as the alignment does. Start and target
// are fixed once, so a camera that moves during the glide isn't followed.
engine::Routine LoadingDoor::Glide(engine::Vector3 offset, std::string doneLine) {
  auto* camera = engine::Camera::main();
  if (!camera) co_return;
  engine::Vector3 target = camera->ViewportToWorldPoint({0.5f, 0.5f, DoorDepth(*camera, false)});
  // Without near depth the glide changes only x and y, apart from the offset's z of 0.
  if (!useCameraNearDepth) target.z = transform()->position().z;
  target = target + offset;
  const engine::Vector3 start = transform()->position();
  float elapsed = 0;
  while (elapsed < kGlideSeconds) {
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::Time::unscaledDeltaTime());
    float t = std::clamp(elapsed / kGlideSeconds, 0.0f, 1.0f);
    // Eases in and out: a quarter of the time covers about 0.16 of the way, half the time exactly
    // half.
    t = t * t * (3 - 2 * t);
    transform()->SetPosition(start + (target - start) * t);
  }
  // Ends on the exact target, free of rounding from the last step.
  transform()->SetPosition(target);
  Log(doneLine);
}

}  // namespace game::frame
