/*
 * Marks the reward video as watched and, for a reward above zero, plays the coin sound if sound is
 * on and pays through ShopMoney.
 */
#include "game/shop/RewardVideo.h"

#include <string>

#include "engine/core/Log.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/shop/ShopMoney.h"
#include "game/shop/WatchVideoProperties.h"

namespace game::shop {

int RewardVideo::Watch(int reward) {
  engine::Log::Info("[RewardVideo] the built-in stand-in plays and pays " + std::to_string(reward) +
                    " coins");
  WatchVideoProperties::odgledanVideo = true;
  // The watched flag is already up here; only sound, ServerUpdate and payment are skipped.
  if (reward <= 0) return frame::StagesParser::currentMoney;
  if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_CollectCoin();
  frame::StagesParser::ServerUpdate = 1;
  return ShopMoney::Add(reward);
}

}  // namespace game::shop
