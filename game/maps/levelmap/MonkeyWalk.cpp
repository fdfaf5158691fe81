/*
 * Plain arithmetic for the map monkey's walk: the heading index, the route and the distance for a
 * frame come from the arguments alone, with no state kept between calls.
 */
#include "game/maps/levelmap/MonkeyWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace game::maps {

int MonkeyWalk::FindAngleDir(engine::Vector2 start, engine::Vector2 target) {
  float dx = target.x - start.x, dy = target.y - start.y;
  float length = std::sqrt(dx * dx + dy * dy);
  if (dx * dx + dy * dy < 1e-10f) return -1;
  // Angle from the right axis, counter-clockwise in 0..360.
  float a = length < 1e-15f ? 0.0f
                            : std::acos(std::clamp(dx / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
  // Upward steps take the mirrored angle: (1, 1) gives 45, then 315, and (315 - 22) / 45 truncates
  // to 6.
  if (dy > 0) a = 360.0f - a;
  if (a >= 337 || a < 22) return 7;
  return static_cast<int>((a - 22) / 45);
}

MonkeyWalk::Route MonkeyWalk::Plan(const std::vector<std::string>& names,
                                   const std::vector<bool>& active, int current, int destination,
                                   bool passTvs) {
  Route route;
  int step = current < destination ? 1 : -1;
  // Equal indices count as a backward walk, yet the loop ends after visiting that one waypoint.
  for (int i = current;; i += step) {
    if (i < 0 || i >= static_cast<int>(names.size())) break;
    route.visited.push_back(i);
    auto tv = names[i].find("tvtv");
    // A TV at the starting waypoint is ignored, so a monkey standing on one can leave.
    if (tv != std::string::npos && active[i] && !passTvs && i != current) {
      route.tvStop = std::atoi(names[i].c_str() + tv + 4);
      break;
    }
    if (i == destination) break;
  }
  return route;
}

float MonkeyWalk::Speed(int current, int destination, float frameSeconds) {
  // A gap of 1 gives 1/60, raised to 0.065; a gap of 10 gives 0.167; from 60 on the step stays at
  // 1.
  int gap = std::abs(current - destination);
  // The per-frame step of a 60 frames a second walk, applied per second.
  float perFrame = std::clamp((1.0f / 60.0f) * static_cast<float>(gap == 0 ? 4 : gap), 0.065f, 1.0f);
  return perFrame * 60.0f * frameSeconds;
}

}  // namespace game::maps
