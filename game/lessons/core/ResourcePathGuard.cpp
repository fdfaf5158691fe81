#include "game/lessons/core/ResourcePathGuard.h"

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace MathGame::Core {
namespace {

// A missing lesson picture or sound is no fault of the engine's, so it is
// looked for first instead of letting the loader warn about it.
bool HasDescriptor(std::string_view path, const char* suffix) {
  auto file = engine::Resources::FileFor(path, suffix);
  return file && std::filesystem::exists(*file);
}

}  // namespace

bool ResourcePathGuard::Allow(std::string_view path, std::string_view owner) {
  if (path.empty()) return false;
  if (engine::Resources::IsAllowedPath(path)) return true;
  engine::Log::Error("[" + std::string(owner) + "] 资源路径越界，已拒绝: " + std::string(path));
  return false;
}

std::shared_ptr<engine::Sprite> ResourcePathGuard::LoadSprite(std::string_view path,
                                                              std::string_view owner) {
  if (!Allow(path, owner) || !HasDescriptor(path, ".sprite.json")) return nullptr;
  auto info = engine::Resources::LoadSprite(path);
  return info ? engine::Sprite::FromInfo(*info) : nullptr;
}

std::shared_ptr<engine::AudioClip> ResourcePathGuard::LoadClip(std::string_view path,
                                                               std::string_view owner) {
  if (!Allow(path, owner) || !HasDescriptor(path, ".audio.json")) return nullptr;
  auto info = engine::Resources::LoadAudioClip(path);
  return info ? engine::AudioClip::FromInfo(*info) : nullptr;
}

}  // namespace MathGame::Core
