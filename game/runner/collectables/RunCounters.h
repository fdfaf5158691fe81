#pragma once
// What the level's collectables share: whether the monkey may still take
// anything, the coin's ring by count, and the run's score and HUD numbers.
//
//   if (MonkeyTakes(controller)) { PlayCoinSound(Manage::coinsCollected); AddPoints(10); }
namespace engine {
class TextMesh;
}
namespace game::frame {
class TextMeshEffects;
}
namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::collectables {

// A dead or finished monkey takes nothing.
bool MonkeyTakes(const player::MonkeyController2D* monkey);
// Third, first, second, third ... by the count before the coin.
void PlayCoinSound(int countBefore);
void AddPoints(int n);
void ShowNumber(engine::TextMesh* label, frame::TextMeshEffects* effects, int value);

}  // namespace game::runner::collectables
