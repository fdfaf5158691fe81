#pragma once
// A slot marker on a terrain piece: which entity types it takes and how
// likely it is to be filled.
//
//   auto* slot = marker->AddComponent<SlotProperties>();
//   slot->availableEntities = {3, 7};  slot->Verovatnoca = 60;
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"

namespace game::runner::level {

class SlotProperties : public engine::Behaviour<SlotProperties> {
 public:
  std::vector<int> availableEntities;  // empty: every type
  int Verovatnoca = 100;               // percent

  bool Accepts(int type) const {
    return availableEntities.empty() ||
           std::find(availableEntities.begin(), availableEntities.end(), type) !=
               availableEntities.end();
  }
};

}  // namespace game::runner::level
