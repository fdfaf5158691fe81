/*
 * Keeps builder functions and the objects they made in two maps keyed by path, held by a service
 * of the current engine. Register replaces a builder and drops its old object, Load runs the
 * builder when no live object is stored, and Instantiate clones what Load returns.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/internal/EngineInternals.h"
#include "engine/core/internal/SceneLoader.h"

namespace engine {
namespace {

class TemplateStore final : public EngineService {
 public:
  std::map<std::string, Templates::Builder, std::less<>> builders;
  // An entry can outlive its object; Load then finds the reference empty and builds again.
  std::map<std::string, Ref<GameObject>, std::less<>> built;
};

TemplateStore& Store() { return Engine::Current().Service<TemplateStore>(); }

}  // namespace

void Templates::Register(std::string path, Builder builder) {
  auto& store = Store();
  // A template registered again (a scene that registers its own on each
  // load) is built anew; the old one is freed, not left in inert storage.
  if (auto old = store.built.find(path); old != store.built.end()) {
    if (GameObject* built = old->second.Get()) Destroy(built);
    store.built.erase(old);
  }
  store.builders[std::move(path)] = std::move(builder);
}

bool Templates::Exists(std::string_view path) { return Store().builders.count(path) > 0; }

GameObject* Templates::Load(std::string_view path) {
  auto& store = Store();
  if (auto it = store.built.find(path); it != store.built.end() && it->second)
    return it->second.Get();
  auto b = store.builders.find(path);
  if (b == store.builders.end()) {
    Log::Error("[Templates] No template is registered at '" + std::string(path) + "'");
    return nullptr;
  }
  // Built into inert storage: the template itself never runs.
  auto& state = EngineInternals::Scenes();
  // Saved rather than reset to null, because a builder may itself call Load, and the outer build
  // must then go on in its own target.
  Scene* outer = state.building;
  state.building = &SceneLoader::Inert();
  GameObject* root = nullptr;
  try {
    root = b->second();
  } catch (const std::exception& e) {
    Log::Error("[Templates] Building '" + std::string(path) + "' failed: " + e.what());
  }
  state.building = outer;
  // A builder that threw an exception caught above also ends here with a null root, so both errors
  // are logged. Nothing is stored, and the next Load tries again.
  if (!root) {
    Log::Error("[Templates] The builder of '" + std::string(path) + "' made no object");
    return nullptr;
  }
  store.built[std::string(path)] = Ref<GameObject>(root);
  return root;
}

GameObject* Templates::Instantiate(std::string_view path, Transform* parent) {
  GameObject* t = Load(path);
  return t ? engine::Instantiate(t, parent, false) : nullptr;
}

}  // namespace engine
