// The enemy filler: a chance per slot from the difficulty, the missions'
// kinds forced in at their piece counts, copies when a member is busy.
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
using detail::ResetBaboon;
using engine::GameObject;

// Fills the piece slot by slot, pausing between slots. A slot that wins its roll may take an
// ordinary enemy or a due mission kind; one that loses can still receive a due mission kind.
engine::Routine LevelFactory::AddEnemies(LevelPrefabProperties* piece) {
  setInitialWeight(piece);
  if (piece->enemiesSlots.empty()) co_return;
  suzenaListaObjekata.clear();
  // Iterates over a copy, so a change to the piece's list during a pause cannot invalidate the
  // loop.
  const std::vector<SlotProperties*> slots = piece->enemiesSlots;
  for (size_t i = 0; i < slots.size(); ++i) {
    SlotProperties& slot = *slots[i];
    slotProperties = &slot;
    int b = engine::Random::Range(0, 100);
    // With b from 0 to 99, a chance of 30 succeeds for b from 70 up, thirty times in a hundred;
    // 100 always succeeds and 0 never does.
    if (slot.Verovatnoca >= 100 - b)
      FillEnemySlot(slot, piece);
    else
      ForcedOnlyEnemySlot(slot, piece);
    co_await engine::WaitForSeconds{0.05};
    for (const Kind& k : Kinds()) {
      if (!k.enemy) continue;
      // Refused or busy all through the piece: give this due piece up.
      if (i + 1 == slots.size() && *k.mark == 2 && Due(k)) *k.quota += *k.step;
      // A kind forced into this slot goes from 2 back to 0, which lets it be drawn or forced again
      // from the next slot on.
      if (*k.count == 2) AdjustProbabilityDueToMission(0, k.number);
    }
  }
}

void LevelFactory::ForcedOnlyEnemySlot(SlotProperties& slot, LevelPrefabProperties* piece) {
  GameObject* pool = enemyPool.Get();
  if (!HasMembers(pool)) return;
  bool open = true;
  for (const Kind& k : Kinds()) {
    if (!k.enemy || *k.count != 0) continue;
    suzenaListaObjekata.clear();
    // Read again for each kind, because a copy made for the previous kind has joined the pool.
    const std::vector<engine::Transform*> members = pool->transform()->children();
    for (engine::Transform* t : members)
      if (EntityProperties* m = Member(t)) ForcedEnemyCheck(k, *m, slot, piece, open);
    EnemyCreationTest(k, slot, piece, open);
  }
}

void LevelFactory::FillEnemySlot(SlotProperties& slot, LevelPrefabProperties* piece) {
  GameObject* pool = enemyPool.Get();
  if (!HasMembers(pool)) return;
  suzenaListaObjekata.clear();
  bool open = true;
  // The candidate list stores indices into this snapshot, so it must not be swapped for the live
  // child list, which grows when a copy is made.
  const std::vector<engine::Transform*> members = pool->transform()->children();
  for (int i = 0; i < static_cast<int>(members.size()); ++i) {
    EntityProperties* m = Member(members[i]);
    if (!m) continue;
    entityProperties = m;
    bool heldBack = false;
    for (const Kind& k : Kinds())
      if (k.enemy && k.type == m->Type && *k.count == 1) heldBack = true;
    if (heldBack) continue;
    for (const Kind& k : Kinds())
      if (k.enemy) ForcedEnemyCheck(k, *m, slot, piece, open);
    if (open && m->slobodanEntitet && m->minimumLevel <= level && slot.Accepts(m->Type))
      suzenaListaObjekata.push_back(i);
  }
  // Copies wait until the whole pool has been scanned: a busy member sets the flag to 2, but a
  // free one found later is used instead and sets it to 1.
  for (const Kind& k : Kinds())
    if (k.enemy) EnemyCreationTest(k, slot, piece, open);
  // A forced enemy has taken the slot, so candidates gathered before it are dropped.
  if (!open) return;
  if (!suzenaListaObjekata.empty()) {
    int j = engine::Random::Range(0, static_cast<int>(suzenaListaObjekata.size()));
    EntityProperties* m = Member(members[suzenaListaObjekata[j]]);
    suzenaListaObjekata.erase(suzenaListaObjekata.begin() + j);
    int x = engine::Random::Range(0, 100);
    // A second roll, against the drawn member's own chance. Failing it leaves the slot empty;
    // there is no redraw and no copy.
    if (m && x >= 100 - m->Verovatnoca) {
      m->PlaceAt(slot.transform()->position(), piece);
      ResetBaboon(*m);
    }
  } else if (!slot.availableEntities.empty()) {
    // Reached only when no pool member qualified: a type from the slot's own list is copied
    // without a further roll.
    int n = static_cast<int>(slot.availableEntities.size());
    PlaceEnemyCopy(slot.availableEntities[engine::Random::Range(0, n)], slot, piece);
  }
  // A slot that takes any type names no type to copy: it stays empty.
}

void LevelFactory::ForcedEnemyCheck(const Kind& k, EntityProperties& m, SlotProperties& slot,
                                    LevelPrefabProperties* piece, bool& open) {
  if (*k.count != 0 || !Due(k) || m.Type != k.type) return;
  // The flying baboon may join a slot another kind was just forced into.
  if (k.number != 1 && !open) return;
  // A refusal marks the kind but leaves its quota alone, so it stays due for the piece's remaining
  // slots.
  if (!slot.Accepts(k.type)) {
    *k.mark = 2;
    return;
  }
  if (!m.slobodanEntitet) {
    *k.busy = 2;
    *k.mark = 2;
    return;
  }
  *k.busy = 1;
  // Sets the count to 2, which stops the remaining members of this kind from being forced into the
  // same slot.
  AdjustProbabilityDueToMission(2, k.number);
  *k.quota += *k.step;
  m.PlaceAt(slot.transform()->position(), piece);
  ResetBaboon(m);
  ++m.brojPojavljivanja;
  *k.mark = 1;
  open = false;
}

void LevelFactory::EnemyCreationTest(const Kind& k, SlotProperties& slot,
                                     LevelPrefabProperties* piece, bool& open) {
  // Copies only if a due kind's members were found busy and the slot is still open. The quota then
  // moves on just as it does for a pool member.
  if (*k.busy != 2 || !open || *k.count != 0 || !Due(k)) return;
  *k.count = 2;
  *k.quota += *k.step;
  PlaceEnemyCopy(k.type, slot, piece);
  *k.busy = 0;
  *k.mark = 1;
  open = false;
}

void LevelFactory::PlaceEnemyCopy(int type, SlotProperties& slot, LevelPrefabProperties* piece) {
  // Types count from 1, so type 3 uses entry 2; a type outside the list is logged and nothing is
  // placed.
  GameObject* tpl = type >= 1 && type <= static_cast<int>(enemiesForInstantiate.size())
                        ? enemiesForInstantiate[type - 1]
                        : nullptr;
  if (!tpl) {
    engine::Log::Error("[LevelFactory] no template for enemy type " + std::to_string(type));
    return;
  }
  // Parented to the enemy pool, so later scans treat the copy as an ordinary member.
  GameObject* copy = engine::Instantiate(tpl, slot.transform()->position(),
                                         engine::Quaternion::identity(), enemyPool->transform());
  // A template without the component gets one with the requested type; an existing component keeps
  // its own.
  auto* m = copy->GetComponent<EntityProperties>();
  if (!m) {
    m = copy->AddComponent<EntityProperties>();
    m->Type = type;
  }
  m->instanciran = true;
  // The copy was created at the slot's position, so it is only marked as placed, not moved.
  m->MarkPlaced(piece);
  ResetBaboon(*m);
}

}  // namespace game::runner::level
