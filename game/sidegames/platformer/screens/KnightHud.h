#pragma once
// The knight game's screen: hearts, score and currency labels, the pause,
// thunder and attack buttons, and the panels (pause, shop, free coins, game
// over, level complete, the coin box), wired to the scene's manager.
//
//   BuildKnightHud(canvas, *my);
namespace engine {
class GameObject;
}
namespace game::sidegames::platformer::state {
class MyManager;
}

namespace game::sidegames::platformer::screens {

void BuildKnightHud(engine::GameObject* canvas, state::MyManager& my);

}  // namespace game::sidegames::platformer::screens
