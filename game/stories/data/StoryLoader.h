#pragma once
// Reads one story: the JSON text asset "Stories/<id>" of the built-in
// resource folder. Never throws; a failure logs one error and gives nothing.
//
//   if (auto story = StoryPlayerModule::StoryLoader::Load("sample_story")) Play(*story);
//   StoryLoader::Parse(R"({"nodes": []})", "test");  // the same rules on a text
#include <optional>
#include <string>

#include "game/stories/data/StoryData.h"

namespace StoryPlayerModule {

class StoryLoader {
 public:
  static std::optional<StoryData> Load(const std::string& storyId);
  // Parses a story text; the error text of a failure goes to `error`'s caller by log.
  static std::optional<StoryData> Parse(const std::string& text, const std::string& storyId);
  // A story id is a plain name: letters, digits, '_' and '-'.
  static bool IsValidStoryId(const std::string& storyId);
};

}  // namespace StoryPlayerModule
