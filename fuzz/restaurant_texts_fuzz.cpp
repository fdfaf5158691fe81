// The restaurant's interface texts ("Restaurant/texts.json"), read per input:
// whatever the table, every caption comes back as some text.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/restaurant/look/RestaurantTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  using game::sidegames::restaurant::RestaurantTexts;
  const bool read = RestaurantTexts::Read(fuzz::Text(data, size));
  for (const char* language : {"_en", "_ch", "_ru"}) {
    game::frame::LanguageManager::chosenLanguage = language;
    for (const char* key : {"money", "coins", "resume", "no such key"})
      if (RestaurantTexts::Get(key).empty() && !read) __builtin_trap();  // a broken table gives the key
  }
  return 0;
}
