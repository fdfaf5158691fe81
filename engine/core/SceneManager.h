#pragma once
// Scenes registered by name and build index, each with a builder that creates
// its objects. Loads take effect at the end of the frame.
//
//   engine::SceneManager::Register("MainScene", 1, [](engine::Scene&) { BuildHub(); });
//   engine::SceneManager::LoadScene("MainScene");
//   auto op = engine::SceneManager::LoadSceneAsync("MathGame");  co_await op;
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load; awaitable in a routine.
class SceneLoadOperation {
 public:
  bool IsDone() const { return isDone; }
  float progress = 0;  // 0.9 while waiting for activation, 1 when done
  bool isDone = false;
  bool allowSceneActivation = true;
  Event<SceneLoadOperation&> completed;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  // Refused (false, with an error naming both scenes) when the name or the
  // build index is already registered: nothing is ever replaced.
  static bool Register(std::string name, int buildIndex, Builder builder);
  static bool IsRegistered(std::string_view name);
  static int sceneCountInBuildSettings();
  // The registered scenes' names, in the order they were registered.
  static std::vector<std::string> RegisteredNames();

  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(
      std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(
      int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void UnloadScene(std::string_view name);

  static Scene& GetActiveScene();
  static bool SetActiveScene(Scene& scene);
  static int sceneCount();  // loaded scenes, without the persistent one
  static Scene* GetSceneAt(int index);
  static Scene* GetSceneByName(std::string_view name);

  // After the new scene's Awake/OnEnable calls and before its Starts.
  static Event<Scene&, LoadSceneMode>& sceneLoaded();
  static Event<Scene&>& sceneUnloaded();

  // A registered scene.
  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  static const Entry* Lookup(std::string_view name);
  static const Entry* Lookup(int buildIndex);

 private:
  // The operation of an async load; null for a plain load or an unknown scene.
  static std::shared_ptr<SceneLoadOperation> Queue(const Entry* entry, LoadSceneMode mode,
                                                   const std::string& what, bool async);
};

}  // namespace engine
