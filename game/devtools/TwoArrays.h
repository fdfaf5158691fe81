#pragma once
// A developer script: keeps array1 as long as array2 whenever its settings
// are edited (OnValidate), repeating array1's last entry past its end.
//
//   twoArrays->array1 = {"a"};  twoArrays->array2 = {"x", "y", "z"};
//   twoArrays->OnValidate();    // array1 == {"a", "a", "a"}
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game::devtools {

class TwoArrays : public engine::Behaviour<TwoArrays> {
 public:
  std::vector<std::string> array1;
  std::vector<std::string> array2;
  std::vector<std::string> tempArray;
  int index = 0;

  // Called by whatever edits the settings.
  void OnValidate();
};

}  // namespace game::devtools
