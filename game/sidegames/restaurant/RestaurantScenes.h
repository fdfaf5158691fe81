#pragma once
// The restaurant's scenes: the round "Game-dine", with its seats, counter,
// clock and money texts, pause and end panels and the customer templates;
// and the menus around it (RestaurantMenuScenes).
//
//   game::sidegames::restaurant::Register();
//   engine::SceneManager::LoadScene("Game-dine");
namespace game::sidegames::restaurant {

// The restaurant's build indices: Game-dine, then its menu scenes in turn.
inline constexpr int kFirstBuildIndex = 80;

void Register();
// The round scene's objects (used by Register, and by tests with their own harness).
void BuildGameDine();

}  // namespace game::sidegames::restaurant
