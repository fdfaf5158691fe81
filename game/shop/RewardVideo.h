#pragma once
// The reward video of the watch-video card. The game carries no video
// service, so its built-in stand-in plays: it shows nothing, ends at once
// and pays its reward through the coins' door, online or not.
//
//   RewardVideo::Watch(StagesParser::watchVideoReward);   // the new total
namespace game::shop {

class RewardVideo {
 public:
  // Plays the stand-in, raises WatchVideoProperties::odgledanVideo and pays
  // `reward` coins (none when not above 0); returns the coins held then.
  static int Watch(int reward);
};

}  // namespace game::shop
