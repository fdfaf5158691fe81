#pragma once
// One row of the runner's mission table: the thirteen targets (0 or less: not
// a mission of the level), the 3-star score and the description per language,
// one line per mission slot.
//
//   const MissionTemplate* row = MissionManager::Row(level);
//   if (row && row->coins > 0) ShowCoinGoal(row->coins);
//   std::string text = row->IspisiDescriptionNaIspravnomJeziku();  // chosen language
#include <cstdint>
#include <string>
#include <string_view>

namespace game::runner::missions {

struct MissionTemplate {
  std::int32_t baboons = 0;
  std::int32_t fly_baboons = 0;
  std::int32_t boomerang_baboons = 0;
  std::int32_t gorilla = 0;
  std::int32_t fly_gorilla = 0;
  std::int32_t koplje_gorilla = 0;
  std::int32_t diamonds = 0;
  std::int32_t coins = 0;
  std::int32_t distance = 0;
  std::int32_t barrels = 0;
  std::int32_t red_diamonds = 0;
  std::int32_t blue_diamonds = 0;
  std::int32_t green_diamonds = 0;
  std::int32_t points = 0;
  std::string level;
  std::string description_en, description_us, description_es, description_ru, description_pt,
      description_pt_br, description_fr, description_tha, description_zh, description_tzh,
      description_ger, description_it, description_srb, description_tur, description_kor;

  // The description for LanguageManager::chosenLanguage; "" for a code
  // outside the table (no fallback to English).
  std::string IspisiDescriptionNaIspravnomJeziku() const;
  // The description for the language code `code` ("_en", "_ch", ...).
  const std::string* DescriptionFor(std::string_view code) const;
};

}  // namespace game::runner::missions
