#pragma once
// The kit's way to change level: a scene by name, at the end of the frame.
//
//   engine::platformer::SceneLoader::LoadScene("KnightGame");
#include <string_view>

namespace engine::platformer {

class SceneLoader {
 public:
  static void LoadScene(std::string_view name);
};

}  // namespace engine::platformer
