#pragma once
// Per-event switches of analytics; a switch is on only when it is 1.
//
//   if (auto table = config.Get<Configs::EventLog>())
//     for (const auto& row : table->mDataMap.values())
//       enabled[row.event_name] = row.enabled == 1;
#include <string>
#include <string_view>

#include "game/frame/configs/IdMap.h"
#include "game/frame/configs/RowFields.h"

namespace Configs {

struct EventLogData {
  int id = 0;
  std::string event_name;
  int enabled = 0;
  int use_ua = 0;
  int use_app = 0;
  int use_os = 0;

  static constexpr std::string_view Name = "EventLogData";
  static const RowFields<EventLogData>& Fields();
};

class EventLog {
 public:
  using Row = EventLogData;
  static constexpr std::string_view Name = "EventLog";

  IdMap<EventLogData> mDataMap;

  // The row filed under the decimal text of pID; null when there is none.
  const EventLogData* GetData(int pID) const { return mDataMap.Find(std::to_string(pID)); }
};

inline const RowFields<EventLogData>& EventLogData::Fields() {
  static const RowFields<EventLogData> fields{
      {"id", &EventLogData::id},           {"event_name", &EventLogData::event_name},
      {"enabled", &EventLogData::enabled}, {"use_ua", &EventLogData::use_ua},
      {"use_app", &EventLogData::use_app}, {"use_os", &EventLogData::use_os}};
  return fields;
}

}  // namespace Configs
