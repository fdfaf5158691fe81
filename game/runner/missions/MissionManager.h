#pragma once
// The missions of a level as the island map's mission popup shows them: the
// level number and up to three titles from the map level's tasks.
//
//   auto popup = MissionManager::OdrediMisiju(StagesParser::currentLevel - 1, 1);
//   label->SetText(popup.titles[0]);
#include <string>
#include <vector>

namespace game::runner::missions {

class MissionManager {
 public:
  struct Popup {
    int levelNumber = 0;              // 1..20 within the world
    std::vector<std::string> titles;  // at most three
  };

  // level: the global 0-based level index; onMap 1 fills the map's popup.
  static Popup OdrediMisiju(int level, int onMap);
};

}  // namespace game::runner::missions
