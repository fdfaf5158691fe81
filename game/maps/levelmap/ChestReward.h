#pragma once
// The reward of a bonus chest: chosen by world from the power-ups owned least
// (the fourth chest gives the first outfit item not owned yet), granted once
// when the child collects it.
//
//   ChestReward reward;
//   reward.Choose(StagesParser::currSetIndex, StagesParser::bonusID);  // fills the three slots
//   slot1->sprite = IconOf(reward.reward1Type);
//   reward.Grant();   // adds them, stores "PowerUps", empties the slots
#include <string>

namespace game::maps {

class ChestReward {
 public:
  // Slot kinds: 0 none, 1 magnets, 2 double coins, 3 shields, 4 the fourth chest's item.
  int reward1Type = 0, reward2Type = 0, reward3Type = 0;
  int kolicinaReward1 = 0, kolicinaReward2 = 0, kolicinaReward3 = 0;
  // "Glava", "Majica", "Ledja" or "PowerUps"; the item's index, -1 none.
  std::string cetvrtiKovcegNagrada;
  int indexNagradeZaCetvrtiKovceg = -1;

  void Choose(int world, int bonusId = 0);
  void Grant();
  // The path under "_GUI" of the shop icon a slot of this kind shows; "" for none.
  static std::string IconOf(int type);

 private:
  void IspitajItem();
  void DajMuItem();
  static void Add(int type, int amount);
};

}  // namespace game::maps
