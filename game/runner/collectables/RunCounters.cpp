/*
 * Holds the small rules and displays that coin pickups share. The functions keep no state: callers
 * pass in the count, the label or the monkey, and missing objects are skipped.
 */
#include "game/runner/collectables/RunCounters.h"

#include <string>

#include "engine/render/TextMesh.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/player/MonkeyController2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game::runner::collectables {

using frame::PlaySounds;
using State = player::MonkeyController2D::State;

bool MonkeyTakesCoins(const player::MonkeyController2D* monkey) {
  return monkey && monkey->state != State::wasted;
}

void PlayCoinSound(int countBefore) {
  if (!PlaySounds::soundOn) return;
  // The test for 3 comes first, so 3 and 9 give the third ring although they are odd. From 0 the
  // rings run 3rd, 1st, 2nd, 3rd, 2nd, 1st, then repeat.
  if (countBefore % 3 == 0) PlaySounds::Play_CollectCoin_3rd();
  else if (countBefore % 2 == 1) PlaySounds::Play_CollectCoin();
  else PlaySounds::Play_CollectCoin_2nd();
}

void ShowCoinsReward(engine::Transform* holder, int n, bool show, float from) {
  if (!holder) return;
  const std::string label = "+" + std::to_string(n);
  // The names are fixed paths; the text shown is `n`, so 7 gives "+7" under "+3Coins".
  for (const char* path : {"+3Coins", "+3Coins/+3CoinsShadow"})
    if (engine::Transform* t = holder->Find(path))
      if (auto* text = t->gameObject()->GetComponent<engine::TextMesh>()) {
        text->text = label;
        if (show) text->SetEnabled(true);
      }
  if (auto* a = holder->gameObject()->GetComponent<engine::Animator>()) a->Play("FadeOutCoins", 0, from);
}

void ShowNumber(engine::TextMesh* label, frame::TextMeshEffects* effects, int value) {
  if (label) label->text = std::to_string(value);
  if (effects) effects->RefreshTextOutline(false, true, true);
}

}  // namespace game::runner::collectables
