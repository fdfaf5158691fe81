#pragma once
// What the level's collectables share: whether the monkey may take a coin,
// the coin's ring by count, the "+N" over a coin reward and the HUD
// numbers. The run's counters themselves go through Manage::AddCoins/AddPoints.
//
//   if (MonkeyTakesCoins(controller)) { PlayCoinSound(Manage::coinsCollected); Manage::AddPoints(10); }
//   ShowCoinsReward(bag->Find("+3CoinsHolder"), 7);  Manage::AddCoins(7);
#include "engine/anim/Animator.h"

namespace engine {
class TextMesh;
class Transform;
}
namespace game::frame {
class TextMeshEffects;
}
namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::collectables {

// A dead monkey takes no coin; a finished one still collects the run-off's.
bool MonkeyTakesCoins(const player::MonkeyController2D* monkey);
// Third, first, second, third ... by the count before the coin.
void PlayCoinSound(int countBefore);
// Writes "+n" on both texts of the holder's "+3Coins" label (switching them
// on when `show`), then fades the holder's animator from `from`.
void ShowCoinsReward(engine::Transform* holder, int n, bool show = false,
                     float from = engine::Animator::kCurrentTime);
void ShowNumber(engine::TextMesh* label, frame::TextMeshEffects* effects, int value);

}  // namespace game::runner::collectables
