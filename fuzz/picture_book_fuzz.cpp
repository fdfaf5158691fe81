// The picture books' page table, built in or downloaded: each page's text
// cut into the units the reader shows, and its picture and narration keys.
#include "fuzz/FuzzSupport.h"
#include "game/frame/configs/PreloadManager.h"
#include "game/frame/configs/StoryBookPage.h"
#include "game/frame/configs/TableReader.h"
#include "game/stories/picturebook/PicStory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string why;
  auto table = Configs::ReadTable<Configs::StoryBookPage>(fuzz::Text(data, size), &why);
  if (!table) return 0;
  for (const auto& [id, row] : table->mDataMap) {
    (void)PicBook::PicStory::SplitChineseToChars(row.text);
    (void)game::frame::PreloadManager::NormalizeAddressableKey(row.img_path);
    (void)game::frame::PreloadManager::NormalizeAddressableKey(row.audio_path);
  }
  return 0;
}
