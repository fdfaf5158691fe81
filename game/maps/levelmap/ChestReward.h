#pragma once
// The reward of a bonus chest: chosen by world from the power-ups owned least,
// granted once when the child collects it.
//
//   ChestReward reward;
//   reward.Choose(StagesParser::currSetIndex);   // fills the three slots
//   reward.Grant();                              // adds them, stores "PowerUps", empties the slots
namespace game::maps {

class ChestReward {
 public:
  // Slot kinds: 0 none, 1 magnets, 2 double coins, 3 shields.
  int reward1Type = 0, reward2Type = 0, reward3Type = 0;
  int kolicinaReward1 = 0, kolicinaReward2 = 0, kolicinaReward3 = 0;

  void Choose(int world);
  void Grant();

 private:
  static void Add(int type, int amount);
};

}  // namespace game::maps
