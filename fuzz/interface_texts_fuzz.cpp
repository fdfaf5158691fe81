// The interface-text XML of a language.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/frame/text/LanguageManager.h"

// Copies the input into a string, because ApplyTexts takes a string pointer, and applies it for
// "_en".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string xml(fuzz::Text(data, size));
  game::frame::LanguageManager::ApplyTexts(&xml, "_en");
  return 0;
}
