// The reposition runs: a free piece appended at the chain's end, then the next
// unfilled piece filled, spread over about 1.5 s of game time.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelPrefabProperties.h"

namespace game::runner::level {

using engine::WaitForSeconds;

namespace {

bool Eligible(const LevelPrefabProperties& p, const std::vector<int>& successors, int level) {
  if (successors.empty()) return p.tipTerena != -10;
  bool listed = std::find(successors.begin(), successors.end(), p.tipTerena) != successors.end();
  return listed && p.minimumLevel <= level && level <= p.maximumLevel;
}

}  // namespace

void LevelFactory::Reposition() {
  ++pendingRepositions_;
  if (!repositionRunning_) StartRoutine(RepositionQueue());
}

// One pick at a time: two runs must never choose the same free piece.
engine::Routine LevelFactory::RepositionQueue() {
  repositionRunning_ = true;
  while (pendingRepositions_ > 0) {
    --pendingRepositions_;
    co_await RepositionAndFillStuffCoroutine();
  }
  repositionRunning_ = false;
}

LevelPrefabProperties* LevelFactory::PickPiece() {
  suzenaListaTerena.clear();
  const auto& children = terrainPool->transform()->children();
  for (int i = 0; i < static_cast<int>(children.size()); ++i) {
    auto* p = children[i]->gameObject()->GetComponent<LevelPrefabProperties>();
    if (!p) continue;
    if (p->slobodanTeren == 1) {
      p->slobodanTeren = 2;
    } else if (p->slobodanTeren == 2 && Eligible(*p, TereniKojiMoguDaDodju, level)) {
      suzenaListaTerena.push_back(i);
    }
  }
  if (suzenaListaTerena.empty()) return LeastRecentlyUsedPiece();
  int k = suzenaListaTerena[engine::Random::Range(0, static_cast<int>(suzenaListaTerena.size()))];
  return children[k]->gameObject()->GetComponent<LevelPrefabProperties>();
}

// No piece fits the rules: rather than leave a hole, reuse the piece that has
// been out of the chain longest (a piece in the chain may be on screen).
LevelPrefabProperties* LevelFactory::LeastRecentlyUsedPiece() const {
  LevelPrefabProperties* best = nullptr;
  for (engine::Transform* child : terrainPool->transform()->children()) {
    auto* p = child->gameObject()->GetComponent<LevelPrefabProperties>();
    if (!p || p->slobodanTeren == 0) continue;
    if (!best || p->lastChained < best->lastChained) best = p;
  }
  if (best)
    engine::Log::Warning("[LevelFactory] no piece may follow here; reusing \"" + best->name() +
                         "\"");
  else
    engine::Log::Error("[LevelFactory] no free terrain piece left to append");
  return best;
}

void LevelFactory::AppendPiece(LevelPrefabProperties* piece) {
  ++brojacPrefaba;
  piece->Chain(GranicaDesno->position(), brojacPrefaba);
  GranicaDesno = piece->Border();
  if (auto* c = GranicaDesno ? GranicaDesno->gameObject()->GetComponent<engine::Collider2D>()
                             : nullptr)
    c->SetEnabled(true);
  TereniKojiMoguDaDodju = piece->moguDaSeNakace;
}

engine::Routine LevelFactory::RepositionAndFillStuffCoroutine() {
  co_await WaitForSeconds{0.25};
  engine::Ref<LevelPrefabProperties> picked = PickPiece();
  co_await WaitForSeconds{0.1};
  if (trebaFinish || !picked || !GranicaDesno) co_return;
  AppendPiece(picked.Get());
  co_await WaitForSeconds{0.1};
  prefaboviUIgri.push_back(picked.Get());
  float t = aktivnoVreme ? aktivnoVreme() : 0;
  vremeTriggeraNovogPrefaba = t;
  // A long gap since the last append leaves one piece empty, but never
  // skips past the last piece of the chain.
  int last = static_cast<int>(prefaboviUIgri.size()) - 1;
  if (t - vremeTriggeraPoslednjegPrefaba >= 15 && aktivniPrefabUIgri < last) ++aktivniPrefabUIgri;
  vremeTriggeraPoslednjegPrefaba = t;
  LevelPrefabProperties* target = NextToFill();
  if (!target) co_return;
  StartRoutine(AddEnemies(target));
  co_await WaitForSeconds{0.35};
  StartRoutine(AddEnvironment(target));
  co_await WaitForSeconds{0.35};
  co_await WaitForSeconds{0.35};
  StartRoutine(AddSpecial(target));
}

LevelPrefabProperties* LevelFactory::NextToFill() {
  if (aktivniPrefabUIgri >= static_cast<int>(prefaboviUIgri.size())) return nullptr;
  return prefaboviUIgri[aktivniPrefabUIgri++];
}

engine::Routine LevelFactory::RepositionCoroutine() {
  co_await WaitForSeconds{0.25};
  engine::Ref<LevelPrefabProperties> picked = PickPiece();
  co_await WaitForSeconds{0.1};
  if (trebaFinish || !picked || !GranicaDesno) co_return;
  AppendPiece(picked.Get());
  co_await WaitForSeconds{0.1};
  StartRoutine(AddEnemies(picked.Get()));
  co_await WaitForSeconds{0.35};
  StartRoutine(AddEnvironment(picked.Get()));
  co_await WaitForSeconds{0.35};
  StartRoutine(AddSpecial(picked.Get()));
}

}  // namespace game::runner::level
