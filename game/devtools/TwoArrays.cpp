#include "game/devtools/TwoArrays.h"

namespace game::devtools {

void TwoArrays::OnValidate() {
  if (array1.size() == array2.size()) return;
  tempArray.assign(array2.size(), std::string());
  for (index = 0; index < static_cast<int>(tempArray.size()); ++index) {
    // An empty array1 has nothing to repeat: its entries start empty.
    if (array1.empty()) break;
    std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(index), array1.size() - 1);
    tempArray[static_cast<std::size_t>(index)] = array1[from];
  }
  array1 = tempArray;
}

}  // namespace game::devtools
