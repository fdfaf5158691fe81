#pragma once
// The watch-video card's shared state: `odgledanVideo` is raised once a
// video has been watched to its end in this run of the app.
//
//   if (WatchVideoProperties::odgledanVideo) ...   // a reward video was seen
#include "engine/core/Component.h"

namespace game::shop {

class WatchVideoProperties : public engine::Behaviour<WatchVideoProperties> {
 public:
  inline static bool odgledanVideo = false;
};

}  // namespace game::shop
