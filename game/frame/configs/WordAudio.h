#pragma once
// The audio of one word: the word and its catalogue path.
//
//   auto word = config.GetFirstByField<Configs::WordAudio>("words", std::string("香蕉"));
//   std::string key = word ? game::frame::PreloadManager::NormalizeAddressableKey(word->path) : "";
//   if (!key.empty()) Say(key);
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct WordAudioData {
  int id = 0;
  std::string words;
  std::string path;
  std::string msg;

  static constexpr std::string_view Name = "WordAudioData";
  static const RowFields<WordAudioData>& Fields();
};

class WordAudio {
 public:
  using Row = WordAudioData;
  static constexpr std::string_view Name = "WordAudio";

  IdMap<WordAudioData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const WordAudioData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<WordAudioData>& WordAudioData::Fields() {
  static const RowFields<WordAudioData> fields{{"id", &WordAudioData::id},
                                               {"words", &WordAudioData::words},
                                               {"path", &WordAudioData::path},
                                               {"msg", &WordAudioData::msg}};
  return fields;
}

}  // namespace Configs
