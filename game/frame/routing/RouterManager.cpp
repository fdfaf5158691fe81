/*
 * Loads scenes by route name and does the work around each change. Navigate records the scene
 * being left and the player's pose there, then resolves the alias, tells the listeners and
 * requests the load. When a scene arrives, OnSceneLoaded binds its back objects to
 * RouteClickHandler and brings back the pose kept under the scene's name. One router survives
 * scene changes, and the aliases and poses live in it, while the flag that lets EnterMainScene act
 * once is static and works without a router.
 */
#include "game/frame/routing/RouterManager.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Query.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/frame/privacy/Analytics.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/routing/RouteClickHandler.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"

namespace Game::Routing {
namespace {

std::string FormatPos(engine::Vector3 p) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

// Makes every collider on the object a trigger, not just the one returned. The result is null only
// when the object has none and none may be added.
engine::Collider2D* EnsureTriggerCollider(engine::GameObject* obj, bool addWhenMissing) {
  std::vector<engine::Collider2D*> colliders = obj->GetComponents<engine::Collider2D>();
  if (colliders.empty() && addWhenMissing)
    colliders.push_back(obj->AddComponent<engine::BoxCollider2D>());
  for (auto* collider : colliders) collider->SetIsTrigger(true);
  return colliders.empty() ? nullptr : colliders.front();
}

// Reuses a handler that is already there, so repeated binding adds no second one; the latest route
// replaces the earlier one.
RouteClickHandler* EnsureHandler(engine::GameObject* obj, const std::string& route) {
  auto* handler = obj->GetComponent<RouteClickHandler>();
  if (!handler) handler = obj->AddComponent<RouteClickHandler>();
  handler->route = route;
  return handler;
}

engine::GameObject* FindActiveByName(std::string_view name) {
  return engine::Query::FirstObject(
      engine::Query::Inactive::Skip,
      [name](const engine::GameObject& o) { return o.name() == name; });
}

// An island level map acts on these names itself, at the release: the way
// back to the worlds, the shop's back buttons and the backpack tab and items
// (whose names hold "Back" but must never leave the map).
bool IslandMapOwns(std::string_view name) {
  const std::string& scene = engine::SceneManager::GetActiveScene().name();
  // rfind with position 0 is a prefix test: "_Mapa 2 Savanna" passes, while a name with "_Mapa "
  // further in does not.
  if (scene.rfind("_Mapa ", 0) != 0) return false;
  return name == "ButtonBackToWorlds" || name.starts_with("ButtonBackShop") || name.starts_with("3BackPack") ||
         name.starts_with("BackPacks");
}

}  // namespace

RouterManager& RouterManager::Instance() {
  if (auto* existing = Existing()) return *existing;
  auto* obj = engine::GameObject::Create("RouterManager");
  auto* router = obj->AddComponent<RouterManager>();
  _instance = router;
  engine::DontDestroyOnLoad(obj);
  return *router;
}

// A router that has been destroyed counts as none, even while the pointer is still set.
RouterManager* RouterManager::Existing() {
  return _instance && _instance->IsAlive() ? _instance : nullptr;
}

void RouterManager::RegisterLaunchHook() {
  s_hasEnteredMain = false;  // per launch: a process may launch the game again
  engine::Engine::Current().AddLaunchHook(engine::LaunchPoint::AfterFirstScene, [] {
    auto& router = Instance();
    // The first scene's load notice can come before this router listens, so its back button is
    // bound directly here.
    router.TryAutoBindBackButton();
    router.OnEnable();
  });
}

void RouterManager::Awake() {
  // A second router removes itself and leaves the first in charge, so aliases and saved poses stay
  // in one place.
  if (Existing() && _instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::DontDestroyOnLoad(gameObject());
  TryAutoBindBackButton();
  TryAutoBindByConfig();
}

void RouterManager::OnEnable() {
  // A duplicate that is waiting for its destruction must not listen, or each scene load would be
  // handled twice.
  if (_instance != this) return;
  subscription_.Listen(
      engine::SceneManager::sceneLoaded(), this,
      [this](engine::Scene& scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
}

void RouterManager::OnDisable() { subscription_.Reset(); }

void RouterManager::OnDestroy() {
  OnDisable();
  // Only the router in charge clears the pointer; the end of a duplicate leaves it alone.
  if (_instance == this) _instance = nullptr;
}

void RouterManager::Log(const std::string& line) const {
  if (enableLog) engine::Log::Info(line);
}

void RouterManager::Warn(const std::string& line) const {
  if (enableLog) engine::Log::Warning(line);
}

// An empty alias or scene name is ignored, and registering an alias again replaces its scene.
void RouterManager::Register(std::string_view alias, std::string_view sceneName) {
  if (alias.empty() || sceneName.empty()) return;
  aliasToScene[std::string(alias)] = std::string(sceneName);
  Log("RouterManager.Register " + std::string(alias) + " => " + std::string(sceneName));
}

void RouterManager::Unregister(std::string_view alias) {
  auto it = aliasToScene.find(alias);
  if (it == aliasToScene.end()) return;
  aliasToScene.erase(it);
  Log("RouterManager.Unregister " + std::string(alias));
}

// Looks up one step only: with "home" registered for "MainScene", "home" gives "MainScene", and a
// name without an alias comes back as it is. An alias that points to another alias is not followed
// further.
std::optional<std::string> RouterManager::Resolve(std::string_view route) const {
  if (route.empty()) return std::nullopt;
  if (auto it = aliasToScene.find(route); it != aliasToScene.end()) return it->second;
  return std::string(route);
}

bool RouterManager::HasRoute(std::string_view route) const {
  if (route.empty()) return false;
  return aliasToScene.contains(route) || SceneExists(route);
}

void RouterManager::Navigate(std::string_view route) {
  lastSceneName = engine::SceneManager::GetActiveScene().name();
  // The pose must be read before the load, while the player of the scene being left still exists.
  // This and the line above run even when the route turns out to be empty.
  TrySavePlayerPosition(lastSceneName);
  auto target = Resolve(route);
  if (!target || target->empty()) {
    Warn("RouterManager.Navigate route not found: " + std::string(route));
    return;
  }
  const std::string scene = *target;
  // Listeners get the resolved scene name, not the alias, and run before the load is requested.
  BeforeNavigate.Invoke(scene);
  Log("RouterManager.Navigate -> " + scene);
  // The comparison is exact and uses the resolved name, so an alias for "All Maps" also focuses
  // the current world, while "all maps" does not.
  if (scene == "All Maps") {
    game::frame::StagesParser::worldToFocus = game::frame::StagesParser::currSetIndex;
    if (game::frame::PlaySounds::soundOn) game::frame::PlaySounds::Play_Button_GoBack();
    game::frame::StagesParser::vratioSeNaSvaOstrva = true;
  }
  engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Single);
  // Fires as soon as LoadScene returns; NavigateAsync fires it after its load operation has
  // finished.
  AfterNavigate.Invoke(scene);
}

// The route is taken by value because the routine can outlive the caller's string. Unlike
// Navigate, it leaves lastSceneName and the saved poses untouched.
engine::Routine RouterManager::NavigateAsync(std::string route, engine::LoadSceneMode mode) {
  auto target = Resolve(route);
  if (!target || target->empty()) {
    Warn("RouterManager.NavigateAsync route not found: " + route);
    co_return;
  }
  const std::string scene = *target;
  BeforeNavigate.Invoke(scene);
  Log("RouterManager.NavigateAsync -> " + scene);
  auto op = engine::SceneManager::LoadSceneAsync(scene, mode);
  co_await op;
  AfterNavigate.Invoke(scene);
}

void RouterManager::SetLastSceneName(std::string_view sceneName) {
  lastSceneName = std::string(sceneName);
  Log("RouterManager.SetLastSceneName -> " + lastSceneName);
}

// Stores the pose under the active scene whatever its name, replacing an earlier one; the next
// load of that scene restores it.
void RouterManager::RegisterPlayer(engine::Transform* player) {
  if (!player) return;
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  sceneToSavedPlayerPos[scene] = {player->position(), player->rotation()};
  Log(fmt::format("RouterManager.RegisterPlayer in '{}' @ {}", scene,
                  FormatPos(player->position())));
}

// Static, so it also works before a router exists; only the log lines need one.
void RouterManager::EnterMainScene(int buildIndexOrMinusOne, std::string_view sceneName) {
  auto* router = Existing();
  auto log = [router](const std::string& line, bool warn) {
    if (!router || !router->enableLog) return;
    warn ? engine::Log::Warning(line) : engine::Log::Info(line);
  };
  if (s_hasEnteredMain) {
    log("[RouterManager] EnterMainScene 已忽略：已进入或正在进入主场景", false);
    return;
  }
  // Set before the load begins, so a further call during the transition is ignored too.
  s_hasEnteredMain = true;
  game::frame::Analytics::Track("enter_main_scene", std::nullopt, "main_scene");
  std::string name(sceneName);
  // A given name wins over the index. With (1, {}) the index is turned into its scene name, so the
  // loading door, which needs a name, can be used.
  if (buildIndexOrMinusOne >= 0 && name.empty()) {
    if (const auto* entry = engine::SceneManager::Lookup(buildIndexOrMinusOne)) name = entry->name;
  }
  if (!name.empty() && game::frame::LoadingDoor::Instance()) {
    log("[RouterManager] EnterMainScene via LoadingDoor -> " + name, false);
    game::frame::LoadingDoor::Instance()->BeginTransitionTo(name);
    return;
  }
  if (!name.empty()) {
    log("[RouterManager] EnterMainScene LoadScene by name -> " + name, false);
    engine::SceneManager::LoadScene(name);
    return;
  }
  // Reached only when the index has no entry that gives a name.
  if (buildIndexOrMinusOne >= 0) {
    log("[RouterManager] EnterMainScene LoadScene by buildIndex -> " +
            std::to_string(buildIndexOrMinusOne),
        false);
    engine::SceneManager::LoadScene(buildIndexOrMinusOne);
    return;
  }
  log("[RouterManager] EnterMainScene 无有效目标，忽略", true);
  // Nothing was opened, so the flag is released and a later call with a real target can succeed.
  s_hasEnteredMain = false;
}

void RouterManager::OnSceneLoaded(engine::Scene& scene) {
  TryAutoBindBackButton();
  TryAutoBindByConfig();
  // The snapshot comes before the restore: on a first visit to a map it stores the scene's own
  // pose, and the restore then writes that same pose back and stops the body.
  TrySnapshotInitialPlayerPosition(scene.name());
  TryRestorePlayerPosition(scene.name());
}

void RouterManager::TryAutoBindBackButton() {
  auto* button = FindActiveByName("ButtonBackToWorlds");
  if (!button || IslandMapOwns(button->name())) return;
  EnsureTriggerCollider(button, true);
  EnsureHandler(button, "_Mapa 1 Banana");
  Log("RouterManager AutoBind: 'ButtonBackToWorlds' -> route '_Mapa 1 Banana'");
}

void RouterManager::TryAutoBindByConfig() {
  // An empty table ends the whole pass, including the name search for map scenes below.
  if (autoBindEntries.empty()) return;
  for (const auto& entry : autoBindEntries) {
    if (entry.objectName.empty() || entry.route.empty()) continue;
    auto* obj = FindActiveByName(entry.objectName);
    if (!obj || IslandMapOwns(obj->name())) continue;
    EnsureHandler(obj, entry.route);
    // The collider is touched only when the entry asks for it; the handler is attached either way.
    if (entry.setColliderAsTrigger) EnsureTriggerCollider(obj, true);
    Log("RouterManager AutoBind: '" + entry.objectName + "' -> route '" + entry.route + "'");
  }
  if (!engine::Strings::ContainsIgnoreCase(engine::SceneManager::GetActiveScene().name(), "Mapa"))
    return;
  // Unlike the table pass, this search also takes inactive objects, but only those that already
  // have a collider. The match is by part of the name, so "Background" counts because it holds
  // "Back".
  auto matches =
      engine::Query::Objects(engine::Query::Inactive::Include, [](const engine::GameObject& o) {
        if (!o.GetComponent<engine::Collider2D>() || IslandMapOwns(o.name())) return false;
        return engine::Strings::ContainsIgnoreCase(o.name(), "Back") ||
               engine::Strings::ContainsIgnoreCase(o.name(), "Cow");
      });
  for (auto* obj : matches) {
    // Runs after the table, so an object matched by both ends up with "MainScene".
    EnsureHandler(obj, "MainScene");
    EnsureTriggerCollider(obj, false);
    Log("RouterManager AutoBind(Fallback): '" + obj->name() + "' -> route 'MainScene'");
  }
}

// The tag is tried first. Without a tagged object, the first one whose name contains any candidate
// wins, so the order of the candidates gives no priority.
engine::Transform* RouterManager::FindPlayerTransform() const {
  if (!playerTag.empty())
    if (auto* tagged = engine::GameObject::FindWithTag(playerTag)) return tagged->transform();
  auto* player = engine::Query::FirstObject(
      engine::Query::Inactive::Include, [this](const engine::GameObject& o) {
        for (const auto& candidate : playerCandidateNames)
          if (engine::Strings::ContainsIgnoreCase(o.name(), candidate)) return true;
        return false;
      });
  return player ? player->transform() : nullptr;
}

void RouterManager::TrySavePlayerPosition(const std::string& sceneName) {
  if (sceneName.empty() || !engine::Strings::ContainsIgnoreCase(sceneName, "Mapa")) return;
  auto* player = FindPlayerTransform();
  if (!player) return;
  sceneToSavedPlayerPos[sceneName] = {player->position(), player->rotation()};
  Log(fmt::format("RouterManager.SavePlayerPos '{}' -> {}", sceneName,
                  FormatPos(player->position())));
}

void RouterManager::TrySnapshotInitialPlayerPosition(const std::string& sceneName) {
  // A pose that is already saved is kept; otherwise the scene's start pose would overwrite the
  // place where the player left.
  if (!engine::Strings::ContainsIgnoreCase(sceneName, "Mapa") ||
      sceneToSavedPlayerPos.contains(sceneName))
    return;
  auto* player = FindPlayerTransform();
  if (!player) return;
  sceneToSavedPlayerPos[sceneName] = {player->position(), player->rotation()};
  Log(fmt::format("RouterManager.SnapshotInitialPos '{}' = {}", sceneName,
                  FormatPos(player->position())));
}

void RouterManager::TryRestorePlayerPosition(const std::string& sceneName) {
  auto it = sceneToSavedPlayerPos.find(sceneName);
  if (it == sceneToSavedPlayerPos.end()) return;
  StartRoutine(DelayedRestore(sceneName, it->second));
}

engine::Routine RouterManager::DelayedRestore(std::string sceneName, SavedTransform saved) {
  // Waits one frame, so the saved pose is written over the one the scene gives its player at the
  // start.
  co_await engine::NextFrame{};
  // The player is looked up after the wait, since an object found before it could be gone by now.
  auto* player = FindPlayerTransform();
  if (!player) co_return;
  player->SetPosition(saved.position);
  player->SetRotation(saved.rotation);
  if (auto* body = player->gameObject()->GetComponent<engine::Rigidbody2D>()) {
    // Without this the body would carry its starting speed on and drift away from the restored
    // place.
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  Log(fmt::format("RouterManager.RestorePlayerPos '{}' <- {}", sceneName,
                  FormatPos(saved.position)));
}

}  // namespace Game::Routing
