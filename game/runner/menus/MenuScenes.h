#pragma once
// The older runner menus as scenes: "MainMenu" (MainMenuManage),
// "MainMenuFull" (MainMenuManageFull) and "MainMenuSimple" (MainMenuManager).
//
//   game::runner::menus::Register();
//   engine::SceneManager::LoadScene(game::runner::menus::kMainMenuScene);
namespace game::runner::menus {

inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kMainMenuFullScene = "MainMenuFull";
inline constexpr const char* kMainMenuSimpleScene = "MainMenuSimple";

void Register();

}  // namespace game::runner::menus
