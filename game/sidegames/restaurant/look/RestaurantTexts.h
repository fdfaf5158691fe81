#pragma once
// The restaurant round's interface texts in the chosen language
// ("Restaurant/texts.json", English and Chinese); English for any other
// language or a missing entry, the key itself when even that is missing.
//
//   label->text = RestaurantTexts::Get("resume");
#include <string>
#include <string_view>

namespace game::sidegames::restaurant {

struct RestaurantTexts {
  static std::string Get(std::string_view key);
};

}  // namespace game::sidegames::restaurant
