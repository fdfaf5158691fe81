/*
 * Plays lesson sounds by resource path through one source that survives scene changes. The public
 * calls all end in Play, which loads the clip and then fetches the source; they differ in how they
 * treat a failure and in whether the path is first turned into the chosen language.
 */
#include "game/lessons/core/AudioFeedback.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/assets/Resources.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/Phrases.h"
#include "game/lessons/core/ResourcePathGuard.h"

namespace MathGame::Core {

engine::AudioSource* AudioFeedback::EnsureSource(std::string_view name) {
  // The leading slash limits the search to root objects, so a child of the same name is not taken
  // for the shared source.
  engine::GameObject* obj = engine::GameObject::Find("/" + std::string(name));
  if (!obj) {
    obj = engine::GameObject::Create(std::string(name));
    engine::DontDestroyOnLoad(obj);
  }
  auto* source = obj->GetComponent<engine::AudioSource>();
  if (!source) source = obj->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  return source;
}

bool AudioFeedback::Play(const std::string& resourcesPath, float volume) {
  auto clip =
      resourcesPath.empty() ? nullptr : ResourcePathGuard::LoadClip(resourcesPath, "AudioFeedback");
  // Checked before EnsureSource, so a missing clip creates no audio object.
  if (!clip) return false;
  engine::AudioSource* source = EnsureSource();
  source->volume = std::clamp(volume, 0.0f, 1.0f);
  source->PlayOneShot(clip);
  return true;
}

void AudioFeedback::PlaySuccess(const std::string& resourcesPath, float volume) {
  if (!Play(resourcesPath, volume))
    engine::Log::Error("[AudioFeedback] 无法加载成功音效: " + resourcesPath);
}

void AudioFeedback::PlayFail(const std::string& resourcesPath, float volume) {
  if (!Play(resourcesPath, volume))
    engine::Log::Error("[AudioFeedback] 无法加载失败音效: " + resourcesPath);
}

// Unlike the success and fail sounds, a guide line that cannot be played logs no error here.
void AudioFeedback::PlayGuide(const std::string& resourcesPath, float volume) {
  Play(InLanguage(resourcesPath), volume);
}

// "Numbers/zh/num_" splits into "Numbers/zh/" and "num_"; the folder is cut back to "Numbers/",
// and "zh/" is put in again only for Chinese.
std::string AudioFeedback::InLanguage(const std::string& resourcesPath) {
  if (resourcesPath.empty()) return resourcesPath;
  const std::size_t slash = resourcesPath.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  std::string folder = resourcesPath.substr(0, name);
  // A lesson may name either form ("Numbers/zh/num_"): the chosen language decides.
  if (folder == "zh/" || folder.ends_with("/zh/")) folder.resize(folder.size() - 3);
  const bool chinese =
      game::frame::Phrases::IsChinese(game::frame::LanguageManager::chosenLanguage);
  std::string wanted = folder + (chinese ? "zh/" : "") + resourcesPath.substr(name);
  auto file = engine::Resources::FileFor(wanted, ".audio.json");
  // Falls back to the path as given, so a clip that exists in one form only can still play.
  return file && std::filesystem::exists(*file) ? wanted : resourcesPath;
}

void AudioFeedback::PlayOneShot(const std::string& resourcesPath, float volume) {
  Play(resourcesPath, volume);
}

}  // namespace MathGame::Core
