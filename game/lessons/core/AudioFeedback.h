#pragma once
// Short lesson sounds from the resource folder, played once on one shared
// source kept on "MathGame_Audio" across scenes. Clips load at every call.
//
//   AudioFeedback::PlaySuccess("MathGame/Common/Audio/success_pop", 1);
//   AudioFeedback::PlayGuide(level.guideAudio, 1);   // an empty path does nothing
//
// A spoken clip (guide line, number) "Folder/name" has its Chinese form in
// "Folder/zh/name"; PlayGuide takes that one while the language is Chinese
// and the plain one otherwise, whichever of the two forms it is given.
#include <string>
#include <string_view>

namespace engine {
class AudioSource;
}

namespace MathGame::Core {

class AudioFeedback {
 public:
  static void PlaySuccess(const std::string& resourcesPath, float volume);
  static void PlayFail(const std::string& resourcesPath, float volume);
  static void PlayGuide(const std::string& resourcesPath, float volume);
  // The spoken clip's path in the chosen language (as given when that
  // language has no clip of its own).
  static std::string InLanguage(const std::string& resourcesPath);
  static void PlayOneShot(const std::string& resourcesPath, float volume);
  // The shared source, made when missing.
  static engine::AudioSource* EnsureSource(std::string_view name = "MathGame_Audio");

 private:
  static bool Play(const std::string& resourcesPath, float volume);
};

}  // namespace MathGame::Core
