#pragma once
// What a folder above the platformer adds to the knight game; it hands these
// in when it registers, so the platformer never includes it.
//
//   KnightExtensions::addShooter = [](engine::GameObject& k) { return k.AddComponent<MyShoot>(); };
//   KnightExtensions::buildGameScene = [] { BuildQuizPanel(); };
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/platformer/CharacterShoot.h"

namespace game::sidegames::platformer {

struct KnightExtensions {
  // Gives the knight its shooting ability; unset: the kit's own.
  inline static std::function<engine::platformer::CharacterShoot*(engine::GameObject&)> addShooter;
  // Runs once the game scene's own objects stand.
  inline static std::function<void()> buildGameScene;

  // None: what a launch without the folders above gets.
  static void Reset() {
    addShooter = {};
    buildGameScene = {};
  }
};

}  // namespace game::sidegames::platformer
