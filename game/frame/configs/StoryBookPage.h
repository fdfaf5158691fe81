#pragma once
// One page of a picture book: its book, its place in the book, its picture,
// its text and its narration.
//
//   auto pages = config.GetObjectsByField<Configs::StoryBookPage>("book_id", bookId);
//   std::stable_sort(pages.begin(), pages.end(), ByPageIndex);
//   for (const auto& page : pages) AddPage(page.img_path, page.text, page.audio_path);
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct StoryBookPageData {
  int id = 0;
  int type = 0;
  int book_id = 0;
  int page_index = 0;
  std::string img_path;
  std::string text;
  std::string audio_path;

  static constexpr std::string_view Name = "StoryBookPageData";
  static const RowFields<StoryBookPageData>& Fields();
};

class StoryBookPage {
 public:
  using Row = StoryBookPageData;
  static constexpr std::string_view Name = "StoryBookPage";

  IdMap<StoryBookPageData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const StoryBookPageData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<StoryBookPageData>& StoryBookPageData::Fields() {
  // The picture-book reader reads its fields leniently.
  static const RowFields<StoryBookPageData> fields{{"id", &StoryBookPageData::id},
                                                   {"type", &StoryBookPageData::type},
                                                   {"book_id", &StoryBookPageData::book_id, true},
                                                   {"page_index", &StoryBookPageData::page_index, true},
                                                   {"img_path", &StoryBookPageData::img_path, true},
                                                   {"text", &StoryBookPageData::text, true},
                                                   {"audio_path", &StoryBookPageData::audio_path, true}};
  return fields;
}

}  // namespace Configs
