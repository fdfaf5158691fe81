#include "game/lessons/core/ResourcePathGuard.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace MathGame::Core {

bool ResourcePathGuard::Allow(std::string_view path, std::string_view owner) {
  if (path.empty()) return false;
  if (engine::Resources::IsAllowedPath(path)) return true;
  engine::Log::Error("[" + std::string(owner) + "] 资源路径越界，已拒绝: " + std::string(path));
  return false;
}

std::shared_ptr<engine::Sprite> ResourcePathGuard::LoadSprite(std::string_view path,
                                                              std::string_view owner) {
  if (!Allow(path, owner)) return nullptr;
  auto info = engine::Resources::LoadSprite(path);
  return info ? engine::Sprite::FromInfo(*info) : nullptr;
}

std::shared_ptr<engine::AudioClip> ResourcePathGuard::LoadClip(std::string_view path,
                                                               std::string_view owner) {
  if (!Allow(path, owner)) return nullptr;
  auto info = engine::Resources::LoadAudioClip(path);
  return info ? engine::AudioClip::FromInfo(*info) : nullptr;
}

}  // namespace MathGame::Core
