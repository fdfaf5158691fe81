#pragma once
// The record of a pool member (and of a creation template): its entity type,
// level limit, chance, caps and whether it is free or placed.
//
//   auto* e = coin->AddComponent<EntityProperties>();
//   e->Type = 1;  e->maxBrojPojavljivanja = 3;
//   if (e->slobodanEntitet) { /* may be placed */ }
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game::runner::level {

class LevelPrefabProperties;

class EntityProperties : public engine::Behaviour<EntityProperties> {
 public:
  int Type = 0;
  engine::Vector3 originalPosition;
  int minimumLevel = 1;
  int Verovatnoca = 100;
  bool currentlyUsable = false;
  bool DozvoljenoSkaliranje = false;
  engine::Vector3 originalScale{1, 1, 1};
  int maxBrojPojavljivanja = 0;  // 0: no cap
  int brojPojavljivanja = 0;
  bool slobodanEntitet = true;
  bool trenutnoJeAktivan = false;
  bool smanjivanjeVerovatnoce = false;
  bool instanciran = false;

  void Awake() override;

  // Moves the member onto `slot` (keeping its own z) and marks it placed on
  // `piece`, so recycling knows when that piece has gone by.
  void PlaceAt(engine::Vector3 slotWorld, LevelPrefabProperties* piece);
  // Whether the piece it was placed on has left the chain since.
  bool PieceHasLeft() const;
  // Placed (or made) on `piece` without moving.
  void MarkPlaced(LevelPrefabProperties* piece);

 private:
  engine::Ref<LevelPrefabProperties> piece_;
  int pieceSerial_ = 0;
};

}  // namespace game::runner::level
