#pragma once
// An audio resource: the words it speaks and its catalogue path.
//
//   auto sounds = config.GetAllObjects<Configs::AudioRes>();
//   for (const auto& sound : sounds)
//     keys.push_back(game::frame::PreloadManager::NormalizeAddressableKey(sound.path));
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct AudioResData {
  int id = 0;
  std::string words;
  std::string path;
  std::string msg;

  static constexpr std::string_view Name = "AudioResData";
  static const RowFields<AudioResData>& Fields();
};

class AudioRes {
 public:
  using Row = AudioResData;
  static constexpr std::string_view Name = "AudioRes";

  IdMap<AudioResData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const AudioResData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<AudioResData>& AudioResData::Fields() {
  static const RowFields<AudioResData> fields{{"id", &AudioResData::id},
                                              {"words", &AudioResData::words},
                                              {"path", &AudioResData::path},
                                              {"msg", &AudioResData::msg}};
  return fields;
}

}  // namespace Configs
