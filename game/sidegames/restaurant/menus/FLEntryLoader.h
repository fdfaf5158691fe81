#pragma once
// The way into the restaurant from the host game: a scene carrying it opens
// the restaurant's menu as soon as it starts; an empty or unknown scene name
// is logged and it stays where it is.
//
//   GameObject::Create("Entry")->AddComponent<Zepkit::Ferolan::FLEntryLoader>();
#include <string>

#include "engine/core/Component.h"

namespace game::sidegames::restaurant::Zepkit::Ferolan {

class FLEntryLoader : public engine::Behaviour<FLEntryLoader> {
 public:
  std::string ferolanMenuSceneName = "Menu-dine";

  void Start() override;
};

}  // namespace game::sidegames::restaurant::Zepkit::Ferolan
