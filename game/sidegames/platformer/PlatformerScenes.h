#pragma once
// Scenes of the platformer: its menu "KnightMenu", which the hub opens.
//
//   game::sidegames::platformer::Register();
//   engine::SceneManager::LoadScene("KnightMenu");
namespace game::sidegames::platformer {

void Register();

}  // namespace game::sidegames::platformer
