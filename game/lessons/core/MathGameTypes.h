#pragma once
// The mini-game types a lesson's "gameType" may name, in registry order,
// each with the factory that the work building the game installs. A type
// without a factory yet reads as unregistered.
//
//   MathGameTypes::SetFactory("CountWithin10", [] { return std::make_unique<Counting>(); });
//   for (const auto& t : MathGameTypes::All())
//     if (t.factory) manager.RegisterGame(t.key, t.className, t.factory);
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/lessons/core/IMathMiniGame.h"

namespace MathGame::Core {

using MiniGameFactory = std::function<std::unique_ptr<IMathMiniGame>()>;

struct MathGameType {
  std::string key;
  std::string className;
  MiniGameFactory factory;  // empty until the game is built
};

class MathGameTypes {
 public:
  static const std::vector<MathGameType>& All();
  // False for a key outside the eleven.
  static bool SetFactory(std::string_view key, MiniGameFactory factory);

 private:
  static std::vector<MathGameType>& Table();
};

}  // namespace MathGame::Core
