// Environment, coin and special slots: one chance per piece, a free member
// drawn per used slot; specials also force the missions' diamonds in and
// keep taken power-ups out.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelFactoryKind.h"
#include "game/runner/level/LevelPrefabProperties.h"
#include "game/runner/level/SlotProperties.h"

namespace game::runner::level {

using detail::HasMembers;
using detail::Member;
using engine::GameObject;

engine::Routine LevelFactory::AddEnvironment(LevelPrefabProperties* piece) {
  // Environment members have no appearance cap and are not counted, but they may be scaled.
  return FillGroup(piece->environmentsSlots, {environmentPool, false, false, true, false}, piece);
}

engine::Routine LevelFactory::addCoins(LevelPrefabProperties* piece) {
  // Coins are capped and counted, and keep their scale.
  return FillGroup(piece->coinsSlots, {coinsPool, true, true, false, false}, piece);
}

engine::Routine LevelFactory::AddSpecial(LevelPrefabProperties* piece) {
  // Specials use all four switches; the last adds the diamond and power-up rules.
  return FillGroup(piece->specialSlots, {specialPool, true, true, true, true}, piece);
}

// Slots and group are taken by value because the coroutine outlives the call that started it;
// references to the caller's temporaries would dangle after the first pause.
engine::Routine LevelFactory::FillGroup(std::vector<SlotProperties*> slots, Group group,
                                        LevelPrefabProperties* piece) {
  if (slots.empty()) co_return;
  suzenaListaObjekata.clear();
  // One roll serves all slots of the piece: at p = 60 each slot with a chance of at least 40 is
  // tried, so likelier slots fill whenever less likely ones do.
  int p = engine::Random::Range(0, 100);
  for (SlotProperties* slot : slots) {
    slotProperties = slot;
    if (slot->Verovatnoca >= 100 - p && HasMembers(group.pool.Get()))
      FillGroupSlot(*slot, group, piece);
    co_await engine::WaitForSeconds{0.05};
    if (group.special)
      for (const Kind& k : Kinds())
        if (!k.enemy && *k.count == 2) AdjustProbabilityDueToMission(0, k.number);
  }
  if (!group.special) co_return;
  co_await engine::WaitForSeconds{0.5};
  // The first run over a piece with special slots ends by releasing the held-back kinds of all
  // active missions, enemies included. It happens once per builder.
  if (prviPrefab) {
    prviPrefab = false;
    AdjustProbabilityDueToMission(0, 0);
  }
}

void LevelFactory::FillGroupSlot(SlotProperties& slot, const Group& group,
                                 LevelPrefabProperties* piece) {
  // The fillers run side by side and share this list. It holds only within one slot, being rebuilt
  // and used up with no pause in between.
  suzenaListaObjekata.clear();
  bool open = true;
  const std::vector<engine::Transform*> members = group.pool->transform()->children();
  for (int i = 0; i < static_cast<int>(members.size()); ++i) {
    EntityProperties* m = Member(members[i]);
    if (!m) continue;
    entityProperties = m;
    if (group.special) {
      bool heldBack = false;
      for (const Kind& k : Kinds())
        if (!k.enemy && k.type == m->Type && *k.count == 1) heldBack = true;
      // A held-back diamond can be neither forced nor drawn.
      if (heldBack) continue;
      ForceDiamonds(*m, slot, piece, open);
      // Once a diamond has been forced in, the other members are passed over, as the slot is
      // taken.
      if (!open || PowerUpExcluded(*m->gameObject())) continue;
    }
    if (m->slobodanEntitet && m->minimumLevel <= level && slot.Accepts(m->Type))
      suzenaListaObjekata.push_back(i);
  }
  // Runs after the scan, when it is settled whether a due diamond had a free member or only busy
  // ones.
  if (group.special) CreateDiamonds(slot, open);
  if (open) PlaceDrawn(members, slot, group, piece);
}

void LevelFactory::PlaceDrawn(const std::vector<engine::Transform*>& members, SlotProperties& slot,
                              const Group& group, LevelPrefabProperties* piece) {
  if (suzenaListaObjekata.empty()) return;
  int j = engine::Random::Range(0, static_cast<int>(suzenaListaObjekata.size()));
  EntityProperties* m = Member(members[suzenaListaObjekata[j]]);
  suzenaListaObjekata.erase(suzenaListaObjekata.begin() + j);
  int x = engine::Random::Range(0, 100);
  // A chance of 100 always passes and 0 never does; a failed roll leaves the slot empty.
  if (!m || x < 100 - m->Verovatnoca) return;
  // A cap of 0 means no limit. The cap is tested after the draw, so drawing a used-up member costs
  // the slot its chance.
  if (group.capped && m->maxBrojPojavljivanja != 0 &&
      m->brojPojavljivanja >= m->maxBrojPojavljivanja)
    return;
  if (group.scales && m->DozvoljenoSkaliranje) {
    // Scales from the stored original, not the current size, so repeated use does not add up: an
    // original x of 1 gives between 1 and 2 on all three axes.
    float s = engine::Random::Range(m->originalScale.x, 2 * m->originalScale.x);
    m->transform()->SetLocalScale({s, s, s});
  }
  m->PlaceAt(slot.transform()->position(), piece);
  if (group.counts) ++m->brojPojavljivanja;
}

// Blue, then red, then green; only blue asks whether the slot takes it.
void LevelFactory::ForceDiamonds(EntityProperties& m, SlotProperties& slot,
                                 LevelPrefabProperties* piece, bool& open) {
  for (const Kind& k : Kinds()) {
    if (k.enemy || !open) continue;
    if (!Due(k) || *k.count != 0 || m.Type != k.type) continue;
    if (k.number == 5 && !slot.Accepts(6)) continue;
    // A busy member only raises the flag; the scan goes on, and a later free member of the same
    // type can still be forced in.
    if (!m.slobodanEntitet) {
      *k.busy = 2;
      continue;
    }
    *k.busy = 1;
    // The count goes to 2 and the quota moves on before placing, so the kind is no longer due for
    // this slot; AddSpecial's run sets the count back to 0 after its pause.
    AdjustProbabilityDueToMission(2, k.number);
    *k.quota += *k.step;
    m.PlaceAt(slot.transform()->position(), piece);
    ++m.brojPojavljivanja;
    open = false;
  }
}

// A due diamond whose members were all busy: a copy outside the pool, which
// recycling never touches.
void LevelFactory::CreateDiamonds(SlotProperties& slot, bool& open) {
  for (const Kind& k : Kinds()) {
    if (k.enemy || *k.busy != 2 || !open || *k.count != 0 || !Due(k)) continue;
    // The template list is ordered red, blue, green, so blue, though first in the kind table, uses
    // index 1.
    GameObject* tpl = k.templateIndex < static_cast<int>(specialsForInstantiate.size())
                          ? specialsForInstantiate[k.templateIndex]
                          : nullptr;
    if (!tpl) {
      engine::Log::Error("[LevelFactory] no template for diamond type " + std::to_string(k.type));
      // Count, quota and slot stay untouched, so the kind remains due and the slot can still take
      // a drawn member.
      continue;
    }
    *k.count = 2;
    *k.quota += *k.step;
    engine::Instantiate(tpl, slot.transform()->position(), engine::Quaternion::identity());
    *k.busy = 0;
    open = false;
  }
}

bool LevelFactory::PowerUpExcluded(const GameObject& member) const {
  const std::string& n = member.name();
  // Keeps the three power-ups out of the opening piece, which is filled while the counter is 1.
  bool early = brojacPrefaba < 2;
  // Matches part of the name, so a suffix such as "(Clone)" does no harm, but renaming a pool
  // object can switch its rule off.
  if (n.find("Magnet") != std::string::npos) return magnetCollected || early;
  if (n.find("DoubleCoins") != std::string::npos) return doubleCoinsCollected || early;
  if (n.find("Shield") != std::string::npos) return shieldCollected || early;
  return false;
}

}  // namespace game::runner::level
