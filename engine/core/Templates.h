#pragma once
// Object templates (prefabs) registered by resource path and built by a
// builder function. Loading builds the template once into inert storage,
// where it gets no lifecycle calls; instantiating clones it into the scene.
//
//   engine::Templates::Register("Prefab/Common/PrivacyDialog", [] { return BuildDialog(); });
//   auto* dialog = engine::Templates::Instantiate("Prefab/Common/PrivacyDialog", canvas);
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

class Templates {
 public:
  using Builder = std::function<GameObject*()>;

  static void Register(std::string path, Builder builder);
  static bool Exists(std::string_view path);
  // The stored template (built on first use), or null with a logged error.
  static GameObject* Load(std::string_view path);
  static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
};

}  // namespace engine
