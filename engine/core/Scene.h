#pragma once
// A loaded scene: a name, a build index and the objects created in it.
//
//   engine::Scene& s = engine::SceneManager::GetActiveScene();
//   if (s.name() == "MainScene") for (auto* root : s.GetRootGameObjects()) ...
#include <string>
#include <vector>

namespace engine {

class GameObject;
class ObjectArena;

class Scene {
 public:
  enum class Kind { Normal, Persistent, Inert };

  Scene(std::string name, int buildIndex, Kind kind, int handle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  int handle() const { return handle_; }
  bool isLoaded() const { return loaded_; }
  Kind kind() const { return kind_; }
  // Objects in a live scene get their lifecycle calls; a scene being built
  // and the inert template store do not.
  bool IsLive() const { return kind_ != Kind::Inert && !building_; }
  std::vector<GameObject*> GetRootGameObjects() const;
  // Where objects and components created in this scene are allocated.
  ObjectArena& arena() const { return *arena_; }

 private:
  friend class SceneLoader;
  std::string name_;
  int buildIndex_;
  Kind kind_;
  int handle_;
  bool loaded_ = true;
  bool building_ = false;
  ObjectArena* arena_;  // closed, not freed, with the scene: its blocks may outlive it
};

}  // namespace engine
