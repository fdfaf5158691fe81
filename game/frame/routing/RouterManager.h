#pragma once
// Changes scenes by route name, keeps the player's pose on the level maps and
// turns the older scenes' back objects into tap targets to the hub.
//
//   auto& router = Game::Routing::RouterManager::Instance();
//   if (router.HasRoute("MathGame")) router.Navigate("MathGame");
//   Game::Routing::RouterManager::EnterMainScene(1, {});
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"

namespace engine {
class Transform;
}

namespace Game::Routing {

struct AutoBindEntry {
  std::string objectName;
  std::string route;
  bool setColliderAsTrigger = true;
};

struct SavedTransform {
  engine::Vector3 position;
  engine::Quaternion rotation;
};

class RouterManager : public engine::Behaviour<RouterManager> {
 public:
  // Creates the router's object on first use.
  static RouterManager& Instance();
  // The router when one exists, without creating it.
  static RouterManager* Existing();
  // Creates the router right after the first scene has loaded.
  static void RegisterLaunchHook();

  void Register(std::string_view alias, std::string_view sceneName);
  void Unregister(std::string_view alias);
  std::optional<std::string> Resolve(std::string_view route) const;
  bool HasRoute(std::string_view route) const;
  static bool SceneExists(std::string_view) { return true; }
  void Navigate(std::string_view route);
  engine::Routine NavigateAsync(std::string route, engine::LoadSceneMode mode);
  const std::string& GetLastSceneName() const { return lastSceneName; }
  void SetLastSceneName(std::string_view sceneName);
  void RegisterPlayer(engine::Transform* player);
  static void EnterMainScene(int buildIndexOrMinusOne, std::string_view sceneName);

  engine::Event<const std::string&> BeforeNavigate;
  engine::Event<const std::string&> AfterNavigate;
  bool enableLog = false;
  std::vector<AutoBindEntry> autoBindEntries = {{"ButtonBackToWorlds", "_Mapa 1 Banana", true},
                                                {"ButtonBackToMain", "MainScene", true},
                                                {"CowBack", "MainScene", true}};
  std::string playerTag = "Player";
  std::vector<std::string> playerCandidateNames = {"Monkey", "Majmun", "Player", "MainCharacter"};
  std::map<std::string, SavedTransform> sceneToSavedPlayerPos;
  std::string lastSceneName;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Set by the first accepted EnterMainScene.
  inline static bool s_hasEnteredMain = false;

 private:
  void Log(const std::string& line) const;
  void Warn(const std::string& line) const;
  void OnSceneLoaded(engine::Scene& scene);
  void TryAutoBindBackButton();
  void TryAutoBindByConfig();
  void TrySavePlayerPosition(const std::string& sceneName);
  void TrySnapshotInitialPlayerPosition(const std::string& sceneName);
  void TryRestorePlayerPosition(const std::string& sceneName);
  engine::Routine DelayedRestore(std::string sceneName, SavedTransform saved);
  engine::Transform* FindPlayerTransform() const;

  inline static RouterManager* _instance = nullptr;
  std::map<std::string, std::string, std::less<>> aliasToScene;
  engine::Subscription<engine::Scene&, engine::LoadSceneMode> subscription_;  // dies with this
};

}  // namespace Game::Routing
