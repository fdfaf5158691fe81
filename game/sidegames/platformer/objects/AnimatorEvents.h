#pragma once
// Calls that an animator's states make at given times into them, as the
// scene's data sets them: the TNT's countdown ticks, its end.
//
//   auto* events = tnt->AddComponent<AnimatorEvents>();
//   events->Add("tnt", 0.5f, [victim] { victim->CountToExplosion(); });
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game::sidegames::platformer::objects {

class AnimatorEvents : public engine::Behaviour<AnimatorEvents> {
 public:
  // `call` runs once each time `state` of the object's animator has played
  // `seconds` (0: as it starts).
  void Add(std::string state, float seconds, std::function<void()> call);

  void LateUpdate() override;

 private:
  struct Entry {
    std::string state;
    float seconds;
    std::function<void()> call;
  };
  std::vector<Entry> entries_;
  std::string state_;  // the state seen last frame
  float played_ = -1;  // how long it had played then; -1 before it starts
};

}  // namespace game::sidegames::platformer::objects
