/*
 * Fills a terrain piece's record from its own child objects when it awakes, and marks the piece as
 * taken when it is chained. Awake walks four named groups through Collect, which leaves each
 * marker with a slot record; Chain later moves the piece and stamps it with a new serial and the
 * caller's counter.
 */
#include "game/runner/level/LevelPrefabProperties.h"

#include "game/runner/level/SlotProperties.h"

namespace game::runner::level {

// Slots, counts and chain state stay at their defaults: the slot pointers belong to the source's
// children, and copying them would mix with what the clone's Awake appends.
LevelPrefabProperties::LevelPrefabProperties(const LevelPrefabProperties& other)
    : Behaviour(other),
      minimumLevel(other.minimumLevel),
      maximumLevel(other.maximumLevel),
      tipTerena(other.tipTerena),
      moguDaSeNakace(other.moguDaSeNakace) {}

void LevelPrefabProperties::Awake() {
  originalPosition = transform()->position();
  Collect("Enemies_Slots", enemiesSlots, enemies_Slots_Count);
  Collect("Environment_Slots", environmentsSlots, environment_Slots_Count);
  Collect("CoinsStart_Slots", coinsSlots, coins_Slots_Count);
  Collect("Special_Slots", specialSlots, special_Slots_Count);
  slobodanTeren = 2;
}

void LevelPrefabProperties::Collect(const char* group, std::vector<SlotProperties*>& into,
                                    int& count) {
  tipSlota = transform()->Find(group);
  if (!tipSlota) return;
  for (engine::Transform* child : tipSlota->children()) {
    auto* slot = child->gameObject()->GetComponent<SlotProperties>();
    // A marker without a record takes anything, always.
    if (!slot) slot = child->gameObject()->AddComponent<SlotProperties>();
    into.push_back(slot);
    ++count;
  }
}

engine::Transform* LevelPrefabProperties::Border() const {
  return transform()->Find("__GranicaDesno");
}

void LevelPrefabProperties::Chain(engine::Vector3 origin, int counter) {
  transform()->SetPosition(origin);
  slobodanTeren = 0;
  ++chainSerial;
  lastChained = counter;
}

}  // namespace game::runner::level
