#pragma once
// Keeps every path that a lesson file names inside the built-in resource
// folder: a path the engine's path rules refuse is logged by the caller's
// class name and treated as missing, so the caller goes on with its fallback.
//
//   if (!ResourcePathGuard::Allow(path, "AudioFeedback")) return nullptr;
//   auto sprite = ResourcePathGuard::LoadSprite(path, "CountWithin10");  // null when missing
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
class AudioClip;
}  // namespace engine

namespace MathGame::Core {

class ResourcePathGuard {
 public:
  // False, with the error "[owner] 资源路径越界，已拒绝: " + path, for a path
  // that would leave the resource folder; an empty path is simply false.
  static bool Allow(std::string_view path, std::string_view owner);
  // The sprite or clip at `path`, or null when refused or missing (no
  // placeholder: callers decide what a missing picture means).
  static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view path, std::string_view owner);
  static std::shared_ptr<engine::AudioClip> LoadClip(std::string_view path, std::string_view owner);
};

}  // namespace MathGame::Core
