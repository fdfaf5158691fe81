#pragma once
// A hook that gives the main camera's "Background" the material of "TempBgd".
//
//   obj->AddComponent<ChangeWorldBgd>()->ChangeBgd();
#include "engine/core/Component.h"

namespace game::runner::scenery {

class ChangeWorldBgd : public engine::Behaviour<ChangeWorldBgd> {
 public:
  static void DeclareMethods(engine::MethodTable& t);
  void ChangeBgd();
};

}  // namespace game::runner::scenery
