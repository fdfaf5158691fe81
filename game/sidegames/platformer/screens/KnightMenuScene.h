#pragma once
// The castle's menu scene "KnightMenu": its level grid, shops, panels and
// loading screen, made when the scene loads.
//
//   engine::SceneManager::Register("KnightMenu", 40, [](engine::Scene&) { BuildKnightMenu(); });

namespace game::sidegames::platformer::screens {

void BuildKnightMenu();

}  // namespace game::sidegames::platformer::screens
