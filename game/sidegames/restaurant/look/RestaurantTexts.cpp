/*
 * Looks interface texts up in a JSON table keyed first by language, then by text key. Get tries
 * the chosen language, then "_en", and last hands back the key itself, so a caller has something
 * to show even without a table. The table is read on the first lookup and shared by the later
 * ones.
 */
#include "game/sidegames/restaurant/look/RestaurantTexts.h"

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/ContentFolder.h"
#include "game/frame/text/LanguageManager.h"

namespace game::sidegames::restaurant {
namespace {

const nlohmann::json& Table() {
  // A failed read is kept too: the empty object stays for the rest of the run, so the error is
  // logged once and later lookups simply miss.
  static const nlohmann::json table = [] {
    auto file = engine::ContentFolder::FileFor("Restaurant/texts", ".json");
    auto text = file ? engine::ContentFolder::ReadText(*file) : std::nullopt;
    nlohmann::json doc = text ? engine::ParseBoundedJson(*text, "texts.json") : nlohmann::json();
    if (!doc.is_object()) {
      engine::Log::Error("[RestaurantTexts] Restaurant/texts.json is missing or broken");
      return nlohmann::json::object();
    }
    return doc;
  }();
  return table;
}

std::optional<std::string> Lookup(const std::string& language, std::string_view key) {
  auto lang = Table().find(language);
  if (lang == Table().end() || !lang->is_object()) return std::nullopt;
  auto entry = lang->find(std::string(key));
  if (entry == lang->end() || !entry->is_string()) return std::nullopt;
  return entry->get<std::string>();
}

}  // namespace

std::string RestaurantTexts::Get(std::string_view key) {
  if (auto text = Lookup(frame::LanguageManager::chosenLanguage, key)) return *text;
  if (auto text = Lookup("_en", key)) return *text;
  return std::string(key);
}

}  // namespace game::sidegames::restaurant
