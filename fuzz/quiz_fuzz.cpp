// The knowledge quiz's question file, built in or downloaded.
#include "engine/assets/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/stories/quiz/KnowledgeConfigLoader.h"

using ViveradovUdiri::Core::KnowledgeConfigLoader;

// Loads the input as a question file from the scratch content folder, then compares each option's
// key with the correct one so that the loaded strings are read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const bool once =
      (engine::Resources::SetContentDir(fuzz::Scratch() / "content"), true);
  (void)once;
  // Truncates the previous input's file, which has the same name.
  fuzz::WriteScratch("content/Configs/quiz.json", fuzz::Text(data, size));
  for (const auto& question : KnowledgeConfigLoader::LoadQuestions("Configs/quiz"))
    for (const auto& [key, text] : question->Options) (void)(key == question->CorrectAnswerKey);
  return 0;
}
