// Configuration tables: every table class reads the same bytes.
#include "fuzz/FuzzSupport.h"
#include "game/frame/configs/AudioRes.h"
#include "game/frame/configs/EventLog.h"
#include "game/frame/configs/ImageRes.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/ListSample.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/configs/MapSample.h"
#include "game/frame/configs/PrefabRes.h"
#include "game/frame/configs/QuestionKidBoss.h"
#include "game/frame/configs/StoryBook.h"
#include "game/frame/configs/StoryBookPage.h"
#include "game/frame/configs/StoryGuide.h"
#include "game/frame/configs/TableReader.h"
#include "game/frame/configs/TargetMap.h"
#include "game/frame/configs/WordAudio.h"

namespace {

// Feeds one input to fifteen table types in turn: the entry point quiets the log and lists the
// types, and ReadAll expands that list into one ReadTable call per type.
template <class... T>
void ReadAll(std::string_view text) {
  // The comma fold runs the reads from left to right and drops their results, so a table that
  // refuses the bytes does not keep the next from trying them.
  std::string why;
  (Configs::ReadTable<T>(text, &why), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // A new table class is covered here only once it is added to this list.
  ReadAll<Configs::MapSample, Configs::ListSample, Configs::AudioRes, Configs::ImageRes,
          Configs::LevelTask, Configs::MapLevels, Configs::MapAll, Configs::PrefabRes,
          Configs::StoryGuide, Configs::StoryBook, Configs::StoryBookPage, Configs::TargetMap,
          Configs::WordAudio, Configs::EventLog, Configs::QuestionKidBoss>(fuzz::Text(data, size));
  return 0;
}
