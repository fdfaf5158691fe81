/*
 * Picks one of a mission row's descriptions by language code. A fixed table pairs each code with a
 * member pointer, so one lookup serves every row, and the lookup for the player's language goes
 * through the same path.
 */
#include "game/runner/missions/MissionTemplate.h"

#include <array>
#include <utility>

#include "game/frame/text/LanguageManager.h"

namespace game::runner::missions {

namespace {

using Field = std::string MissionTemplate::*;

// Seven codes differ from their field's suffix; the order is the lookup order.
constexpr std::array<std::pair<std::string_view, Field>, 15> kByCode{{
    {"_en", &MissionTemplate::description_en},
    {"_us", &MissionTemplate::description_us},
    {"_es", &MissionTemplate::description_es},
    {"_ru", &MissionTemplate::description_ru},
    {"_pt", &MissionTemplate::description_pt},
    {"_br", &MissionTemplate::description_pt_br},
    {"_fr", &MissionTemplate::description_fr},
    {"_th", &MissionTemplate::description_tha},
    {"_ch", &MissionTemplate::description_zh},
    {"_tch", &MissionTemplate::description_tzh},
    {"_de", &MissionTemplate::description_ger},
    {"_it", &MissionTemplate::description_it},
    {"_srb", &MissionTemplate::description_srb},
    {"_tr", &MissionTemplate::description_tur},
    {"_ko", &MissionTemplate::description_kor},
}};

}  // namespace

// The code must match exactly, underscore included: "_br" finds description_pt_br, while "br"
// gives null. The pointer refers into this row and must not outlive it.
const std::string* MissionTemplate::DescriptionFor(std::string_view code) const {
  for (const auto& [name, field] : kByCode)
    if (name == code) return &(this->*field);
  return nullptr;
}

// Returns a copy, so the text stays valid after the row is gone.
std::string MissionTemplate::IspisiDescriptionNaIspravnomJeziku() const {
  const std::string* text = DescriptionFor(frame::LanguageManager::chosenLanguage);
  return text ? *text : std::string();
}

}  // namespace game::runner::missions
