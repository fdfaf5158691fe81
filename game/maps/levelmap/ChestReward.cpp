#include "game/maps/levelmap/ChestReward.h"

#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"

namespace game::maps {

using frame::StagesParser;

namespace {
constexpr int kMagnets = 1, kDoubleCoins = 2, kShields = 3;
}

void ChestReward::Choose(int world) {
  int m = StagesParser::powerup_magnets, c = StagesParser::powerup_doublecoins,
      s = StagesParser::powerup_shields;
  reward1Type = reward2Type = reward3Type = 0;
  kolicinaReward1 = kolicinaReward2 = kolicinaReward3 = 0;
  if (world <= 0) {
    // The kind owned least.
    int kind = c < m ? kDoubleCoins : kMagnets;
    if (s < (kind == kDoubleCoins ? c : m)) kind = kShields;
    reward1Type = kind;
    kolicinaReward1 = 1;
  } else if (world <= 2) {
    if (c < m) {
      reward1Type = kDoubleCoins;
      reward2Type = s < m ? kShields : kMagnets;
    } else {
      reward1Type = kMagnets;
      reward2Type = c < s ? kDoubleCoins : kShields;
    }
    kolicinaReward1 = kolicinaReward2 = 1;
  } else {
    reward1Type = kMagnets;
    reward2Type = kDoubleCoins;
    reward3Type = kShields;
    kolicinaReward1 = kolicinaReward2 = kolicinaReward3 = 1;
  }
}

void ChestReward::Add(int type, int amount) {
  if (type == kMagnets) StagesParser::powerup_magnets += amount;
  if (type == kDoubleCoins) StagesParser::powerup_doublecoins += amount;
  if (type == kShields) StagesParser::powerup_shields += amount;
}

void ChestReward::Grant() {
  Add(reward1Type, kolicinaReward1);
  Add(reward2Type, kolicinaReward2);
  Add(reward3Type, kolicinaReward3);
  engine::PlayerPrefs::SetString("PowerUps", std::to_string(StagesParser::powerup_doublecoins) +
                                                 "#" + std::to_string(StagesParser::powerup_magnets) +
                                                 "#" + std::to_string(StagesParser::powerup_shields));
  engine::PlayerPrefs::Save();
  // Emptied so a second collect (button and back key) grants nothing more.
  reward1Type = reward2Type = reward3Type = 0;
  kolicinaReward1 = kolicinaReward2 = kolicinaReward3 = 0;
}

}  // namespace game::maps
