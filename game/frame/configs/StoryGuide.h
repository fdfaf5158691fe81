#pragma once
// A story told before or after a level: the name of its story configuration.
//
//   auto guides = config.Get<Configs::StoryGuide>();
//   const Configs::StoryGuideData* guide = guides ? guides->GetData(level.story_id_before) :
//   nullptr; if (guide && !guide->config.empty()) RememberPendingStory(guide->id, guide->config);
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct StoryGuideData {
  int id = 0;
  std::string config;

  static constexpr std::string_view Name = "StoryGuideData";
  static const RowFields<StoryGuideData>& Fields();
};

class StoryGuide {
 public:
  using Row = StoryGuideData;
  static constexpr std::string_view Name = "StoryGuide";

  IdMap<StoryGuideData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const StoryGuideData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<StoryGuideData>& StoryGuideData::Fields() {
  static const RowFields<StoryGuideData> fields{{"id", &StoryGuideData::id},
                                                {"config", &StoryGuideData::config}};
  return fields;
}

}  // namespace Configs
