#pragma once
// The developer scenes (the gateway and quiz panels, the story harness) and
// the console with its gesture. All of it exists only with the setting
// "developerMode" on: otherwise no scene is registered and no hook runs.
//
//   engine::Settings::Set("developerMode", true);
//   game::devtools::Register();  engine::SceneManager::LoadScene("AuthTestScene");
#include <string_view>

namespace game::devtools {

inline constexpr std::string_view kAuthTestScene = "AuthTestScene";
inline constexpr std::string_view kQuizTestScene = "QuizTestScene";
inline constexpr std::string_view kStoryPlayerTestScene = "StoryPlayerTestScene";

void Register();

// Builders, refusing (with a logged error) when developer mode is off.
void BuildAuthTestScene();
void BuildQuizTestScene();
void BuildStoryPlayerTestScene();

}  // namespace game::devtools
