// The loading tips XML of the chosen language, read from the content folder.
#include "engine/assets/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"

using game::frame::StagesParser;

// Saves the input as the tips file for "_en" and runs the tips loader on it. Folder and language
// are set once per process, while the file is rewritten for each input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const bool once = [] {
    engine::Resources::SetContentDir(fuzz::Scratch() / "content");
    game::frame::LanguageManager::chosenLanguage = "_en";
    return true;
  }();
  (void)once;
  fuzz::WriteScratch("content/" + std::string(StagesParser::kTipsPath) + "_en.xml",
                     fuzz::Text(data, size));
  // These two are static and outlive the call, so they are emptied before loading to keep out what
  // an earlier input left.
  StagesParser::LoadingPoruke.clear();
  StagesParser::RedniBrojSlike.clear();
  StagesParser::UcitajLoadingPoruke();
  return 0;
}
