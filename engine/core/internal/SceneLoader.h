#pragma once
// Engine-only: the loads and unloads SceneManager's requests turn into, and the
// special scenes (persistent objects, inert template storage).
//
//   SceneLoader::LoadNow(*SceneManager::Lookup(0), LoadSceneMode::Single);  // at launch
//   SceneLoader::ApplyPending();                                            // at frame end
//   obj->scene_ = &SceneLoader::CreationTarget();
#include "engine/core/SceneManager.h"

namespace engine {

class SceneLoader {
 public:
  static void ApplyPending();
  // Takes the entry by value: the builder may register scenes.
  static void LoadNow(SceneManager::Entry entry, LoadSceneMode mode);
  static void Unload(Scene& scene);
  static Scene& Persistent();
  // Where templates are built: its objects never run and queries never see them.
  static Scene& Inert();
  // The scene new objects go to: the one being built, else the active one.
  static Scene& CreationTarget();
};

}  // namespace engine
