// The phrase table and the texts said through it: the bytes before the first
// NUL are the table, those after it a text a label shows (said in both
// languages, and asked for its voice). Without a NUL the text is said
// through the shipped table.
#include <cstdlib>
#include <string>

#include "engine/assets/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/frame/text/Phrases.h"

using game::frame::Phrases;

namespace {

void SayBoth(std::string_view text) {
  for (const char* language : {"_en", "_ch"}) {
    const std::string said = Phrases::Say(text, language);
    (void)Phrases::VoiceOf(text, language);
    // A phrase has both forms, so a text is never said as nothing.
    if (!text.empty() && said.empty()) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string_view input = fuzz::Text(data, size);
  const std::size_t nul = input.find('\0');
  if (nul == std::string_view::npos) {
    engine::Resources::SetContentDir({});  // the shipped content
    SayBoth(input);
    return 0;
  }
  // A folder of its own per table, so the table is read again for each input.
  static int serial = 0;
  const std::string folder = "phrases" + std::to_string(serial++ % 2);
  fuzz::WriteScratch(folder + "/" + std::string(Phrases::kPhrasesPath) + ".xml",
                     input.substr(0, nul));
  engine::Resources::SetContentDir(fuzz::Scratch() / folder);
  SayBoth(input.substr(nul + 1));
  return 0;
}
