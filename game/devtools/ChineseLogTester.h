#pragma once
// A developer script: one Chinese line in the log when its scene starts, to
// check that the in-game console shows it.
#include "engine/core/Component.h"

namespace game::devtools {

class ChineseLogTester : public engine::Behaviour<ChineseLogTester> {
 public:
  void Start() override;
};

}  // namespace game::devtools
