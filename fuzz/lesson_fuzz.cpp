// Lesson files and the lesson catalogue: each read as either, then asked
// for its parameters as the games ask for them.
#include "engine/assets/Resources.h"
#include "fuzz/FuzzSupport.h"
#include "game/lessons/core/JsonLoader.h"
#include "game/lessons/core/LessonParamUtils.h"
#include "game/lessons/core/LevelParamUtils.h"
#include "game/lessons/games/CompareHeightLengthGameController.h"
#include "game/lessons/games/CountWithin10GameController.h"
#include "game/lessons/games/DotClickCountGameController.h"

using namespace MathGame::Core;

namespace {

// Writes the input as a resource file, loads it once as a lesson and once as a catalogue, and
// queries the lesson if it loaded. Ask reads each key as several value types, first from the
// lesson and then from its levels, and hands the level texts to the position and unit parsers of
// three games.
void Ask(const LessonConfig& lesson) {
  static const char* kKeys[] = {"count", "targetCount", "buttonSprite", "positions", "x"};
  for (const char* key : kKeys) {
    (void)LessonParamUtils::GetString(&lesson, key, "");
    (void)LessonParamUtils::GetNumber(&lesson, key, 0);
    (void)LessonParamUtils::GetBool(&lesson, key, false);
    for (const LevelConfig& level : lesson.levels) {
      (void)LevelParamUtils::GetString(&level, key, "");
      (void)LevelParamUtils::GetNumber(&level, key, 0);
      (void)LevelParamUtils::GetBool(&level, key, false);
      (void)LevelParamUtils::GetStringArray(&level, key);
      (void)LevelParamUtils::GetVector3(&level, key, {});
      // The three parsers get the same text whatever key it came from, so they also meet text in a
      // form meant for another game.
      const std::string text = LevelParamUtils::GetString(&level, key, "");
      (void)MathGame::Games::DotClickCountGameController::ParsePositions(text);
      (void)MathGame::Games::CountWithin10GameController::ParsePositions(text);
      (void)MathGame::Games::CompareHeightLengthGameController::ParseUnits(text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const bool once =
      (engine::Resources::SetContentDir(fuzz::Scratch() / "content"), true);
  (void)once;
  // This must come before the loads. The resource name used below is this path without "content/"
  // and ".json", and the write truncates the file, so no tail of a longer earlier input remains.
  fuzz::WriteScratch("content/Configs/lessons/fuzz.json", fuzz::Text(data, size));
  std::optional<LessonConfig> lesson;
  if (JsonLoader::TryLoadFromResources("Configs/lessons/fuzz", lesson, false)) Ask(*lesson);
  // The catalogue is tried even when the bytes loaded as a lesson.
  std::optional<MathGameCatalog> catalog;
  (void)JsonLoader::TryLoadFromResources("Configs/lessons/fuzz", catalog, false);
  return 0;
}
