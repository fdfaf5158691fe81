/*
 * Ties a pool member to the terrain piece it was placed on. Placing stores the piece together with
 * its chainSerial, and PieceHasLeft later compares both with the piece's present state.
 */
#include "game/runner/level/EntityProperties.h"

#include "game/runner/level/LevelPrefabProperties.h"

namespace game::runner::level {

void EntityProperties::Awake() {
  originalPosition = transform()->localPosition();
  originalScale = transform()->localScale();
}

void EntityProperties::PlaceAt(engine::Vector3 slotWorld, LevelPrefabProperties* piece) {
  // Setting a world position with z 0 changes the local z, so it is saved here and put back.
  float z = transform()->localPosition().z;
  transform()->SetPosition({slotWorld.x, slotWorld.y, 0});
  auto local = transform()->localPosition();
  transform()->SetLocalPosition({local.x, local.y, z});
  MarkPlaced(piece);
}

void EntityProperties::MarkPlaced(LevelPrefabProperties* piece) {
  slobodanEntitet = false;
  trenutnoJeAktivan = false;
  piece_ = piece;
  pieceSerial_ = piece ? piece->chainSerial : 0;
}

bool EntityProperties::PieceHasLeft() const {
  LevelPrefabProperties* p = piece_.Get();
  // The serial catches a piece that is back in use under another number: stored 5, now 9, counts
  // as left. A member placed with no piece counts as left at once.
  return !p || p->slobodanTeren != 0 || p->chainSerial != pieceSerial_;
}

}  // namespace game::runner::level
