#include "game/sidegames/restaurant/look/RestaurantTexts.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/ContentFolder.h"
#include "game/frame/text/LanguageManager.h"

namespace game::sidegames::restaurant {
namespace {

struct Texts {
  bool loaded = false;
  nlohmann::json table = nlohmann::json::object();
};

Texts& Held() {
  static Texts texts;
  return texts;
}

const nlohmann::json& Table() {
  Texts& held = Held();
  if (!held.loaded) {
    auto file = engine::ContentFolder::FileFor("Restaurant/texts", ".json");
    auto text = file ? engine::ContentFolder::ReadText(*file) : std::nullopt;
    if (!text)
      engine::Log::Error("[RestaurantTexts] Restaurant/texts.json is missing");
    else
      RestaurantTexts::Read(*text);
    held.loaded = true;
  }
  return held.table;
}

std::optional<std::string> Lookup(const std::string& language, std::string_view key) {
  const nlohmann::json& table = Table();
  auto lang = table.find(language);
  if (lang == table.end() || !lang->is_object()) return std::nullopt;
  auto entry = lang->find(std::string(key));
  if (entry == lang->end() || !entry->is_string()) return std::nullopt;
  return entry->get<std::string>();
}

}  // namespace

bool RestaurantTexts::Read(std::string_view text) {
  Texts& held = Held();
  held.loaded = true;
  std::string why;
  nlohmann::json doc = engine::ParseBoundedJson(text, "texts.json", &why);
  if (!doc.is_object()) {
    engine::Log::Error("[RestaurantTexts] Restaurant/texts.json is broken: " + why);
    held.table = nlohmann::json::object();
    return false;
  }
  held.table = std::move(doc);
  return true;
}

std::string RestaurantTexts::Get(std::string_view key) {
  if (auto text = Lookup(frame::LanguageManager::chosenLanguage, key)) return *text;
  if (auto text = Lookup("_en", key)) return *text;
  return std::string(key);
}

}  // namespace game::sidegames::restaurant
