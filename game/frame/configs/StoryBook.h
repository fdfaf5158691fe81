#pragma once
// One picture book: title, cover picture (`main_pic`), the main characters
// and its pages.
//
//   auto book = config.GetFirstByField<Configs::StoryBook>("id", bookId);
//   if (book) Highlight(book->main_words);
//   game::frame::PreloadManager::Instance().PreloadStoryBookByIdAsync(bookId, onDone, onError);
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct StoryBookData {
  int id = 0;
  std::string title;
  std::string main_pic;
  int story_type = 0;
  std::string main_words;
  int pic_count = 0;
  std::string page_ids;

  static constexpr std::string_view Name = "StoryBookData";
  static const RowFields<StoryBookData>& Fields();
};

class StoryBook {
 public:
  using Row = StoryBookData;
  static constexpr std::string_view Name = "StoryBook";

  IdMap<StoryBookData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const StoryBookData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<StoryBookData>& StoryBookData::Fields() {
  // The picture-book reader reads the id and the main words leniently.
  static const RowFields<StoryBookData> fields{{"id", &StoryBookData::id, true},
                                               {"title", &StoryBookData::title},
                                               {"main_pic", &StoryBookData::main_pic},
                                               {"story_type", &StoryBookData::story_type},
                                               {"main_words", &StoryBookData::main_words, true},
                                               {"pic_count", &StoryBookData::pic_count},
                                               {"page_ids", &StoryBookData::page_ids}};
  return fields;
}

}  // namespace Configs
