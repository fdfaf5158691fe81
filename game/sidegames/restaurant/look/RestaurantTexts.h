#pragma once
// The restaurant's interface texts in the chosen language
// ("Restaurant/texts.json", English and Chinese); English for any other
// language or a missing entry, the key itself when even that is missing.
// The table is read from the content on first use; Read puts another in its
// place (a broken one leaves an empty table and a logged error).
//
//   label->text = RestaurantTexts::Get("resume");
#include <string>
#include <string_view>

namespace game::sidegames::restaurant {

struct RestaurantTexts {
  static std::string Get(std::string_view key);
  // False (logged) when `text` is not a table of languages.
  static bool Read(std::string_view text);
};

}  // namespace game::sidegames::restaurant
