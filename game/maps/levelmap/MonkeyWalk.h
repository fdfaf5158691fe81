#pragma once
// The map monkey's walk along the waypoints: the direction of each step and
// the waypoints visited up to the tapped level, stopping at an active TV.
//
//   int dir = MonkeyWalk::FindAngleDir({0, 0}, {1, -1});       // 0: down-right
//   auto plan = MonkeyWalk::Plan(names, active, 2, 7, false);  // indices 2..7
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game::maps {

class MonkeyWalk {
 public:
  struct Route {
    std::vector<int> visited;  // waypoint indices in walking order
    int tvStop = -1;           // the TV number the walk stopped at, -1 for none
  };

  // Direction index 0..7 of the step, -1 when the target is the start.
  static int FindAngleDir(engine::Vector2 start, engine::Vector2 target);
  // Waypoints from current to destination; an active TV waypoint stops the
  // walk unless the child declined the TVs.
  static Route Plan(const std::vector<std::string>& names, const std::vector<bool>& active,
                    int current, int destination, bool passTvs);
  // Walk speed in world units for this frame: the per-frame step at 60 frames
  // a second, scaled by the frame time so any frame rate walks alike.
  static float Speed(int current, int destination, float frameSeconds);
};

}  // namespace game::maps
