/*
 * Keeps one table of mini-game types for the whole process: it starts with keys and class names
 * alone and gains its factories at run time. Callers see that same table read-only, so a factory
 * set later shows up through a reference taken earlier.
 */
#include "game/lessons/core/MathGameTypes.h"

namespace MathGame::Core {

std::vector<MathGameType>& MathGameTypes::Table() {
  // Built on the first call, so code running during static initialisation can use it too.
  static std::vector<MathGameType> table = {
      {"Classify", "ClassifyGameController", {}},
      {"CountWithin10", "CountWithin10GameController", {}},
      {"CompareHeightLength", "CompareHeightLengthGameController", {}},
      {"CompareSizeQuantity", "CompareSizeQuantityGameController", {}},
      {"CompareHeavierLighter", "CompareHeavierLighterGameController", {}},
      {"CompareFasterSlower", "CompareFasterSlowerGameController", {}},
      {"DecomposeCompose", "DecomposeComposeGameController", {}},
      {"Recognize1to5", "RecognizeNumbers1to5GameController", {}},
      {"RecognizeZero", "RecognizeZeroGameController", {}},
      {"DotClickCount", "DotClickCountGameController", {}},
      {"DuckPuzzle", "DuckPuzzleGameController", {}},
  };
  return table;
}

const std::vector<MathGameType>& MathGameTypes::All() { return Table(); }

bool MathGameTypes::SetFactory(std::string_view key, MiniGameFactory factory) {
  // Keys are compared exactly, case included; setting a factory again replaces the earlier one.
  for (auto& type : Table())
    if (type.key == key) {
      type.factory = std::move(factory);
      return true;
    }
  return false;
}

}  // namespace MathGame::Core
