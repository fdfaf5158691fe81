#pragma once
// Scenes of the platformer: its menu "KnightMenu", which the hub opens, and
// the game "KnightGame", which plays MainMenu::selectedLevel; with the tile
// and knight templates they use.
//
//   game::sidegames::platformer::Register();
//   engine::SceneManager::LoadScene("KnightGame");
#include <initializer_list>
#include <string_view>

namespace game::sidegames::platformer {

inline constexpr std::string_view kMenuScene = "KnightMenu";
inline constexpr std::string_view kGameScene = "KnightGame";

void Register();
// The game scene's objects (used by Register, and by tests with their own harness).
void BuildKnightGame();
// The menu scene's objects: its level grid, shops, panels and loading screen.
void BuildKnightMenu();
// The music (one of `tracks` under "sounds/KnightMusic_") and the sound effects.
void BuildKnightAudio(std::initializer_list<const char*> tracks);

}  // namespace game::sidegames::platformer
