#pragma once
// The record on the root of a terrain piece: its state in the chain, its slot
// markers by group, the levels it may appear in and which pieces may follow.
//
//   auto* p = piece->AddComponent<LevelPrefabProperties>();   // reads its slot groups on Awake
//   p->tipTerena = 2;  p->moguDaSeNakace = {1, 2};
//   if (p->slobodanTeren == 2) { /* free in the pool */ }
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::runner::level {

class SlotProperties;

class LevelPrefabProperties : public engine::Behaviour<LevelPrefabProperties> {
 public:
  int slobodanTeren = 2;  // 2 free, 0 in the chain, 1 just returned
  int enemies_Slots_Count = 0, environment_Slots_Count = 0, coins_Slots_Count = 0,
      special_Slots_Count = 0;
  std::vector<SlotProperties*> environmentsSlots, enemiesSlots, coinsSlots, specialSlots;
  int minimumLevel = 1, maximumLevel = 1000;
  int tipTerena = 0;
  std::vector<int> moguDaSeNakace;
  engine::Vector3 originalPosition;
  engine::Transform* tipSlota = nullptr;
  int brojUNizu = 0;

  // Bumped every time the piece joins the chain; members placed on it
  // remember the value, so a piece re-used later is not mistaken for the old.
  int chainSerial = 0;
  // The piece counter when it last joined the chain (-1: never), for the
  // least-recently-used fallback.
  int lastChained = -1;

  LevelPrefabProperties() = default;
  LevelPrefabProperties(const LevelPrefabProperties& other);  // a clone collects its own slots
  void Awake() override;

  engine::Transform* Border() const;  // the child "__GranicaDesno"
  // Joins the chain at `origin`: state 0, a new serial.
  void Chain(engine::Vector3 origin, int counter);

 private:
  void Collect(const char* group, std::vector<SlotProperties*>& into, int& count);
};

}  // namespace game::runner::level
