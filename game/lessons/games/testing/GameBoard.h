#pragma once
// A mini-game on a bare board for tests: a scene with the lesson camera ten
// units back, the game's root, and the level started.
//
//   MathGame::Games::Testing::GameBoard<CompareSizeQuantityGameController> b(level);
//   ASSERT_TRUE(b.Tap("1"));  b.h.Step();  EXPECT_TRUE(b.game.IsCompleted());
#include <functional>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "game/lessons/core/LessonConfig.h"

namespace MathGame::Games::Testing {

template <class Game>
struct GameBoard {
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
  engine::GameObject* root = nullptr;
  Game game;

  // `beforeStart` sets what a lesson manager would before the level starts.
  explicit GameBoard(const Core::LevelConfig& level,
                     const std::function<void(Game&)>& beforeStart = {}) {
    h.RegisterScene("Board", 0, [](engine::Scene&) {});
    h.Launch();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetAspect(16.0f / 9);
    root = engine::GameObject::Create("Root");
    game.Initialize(root->transform(), &level);
    if (beforeStart) beforeStart(game);
    game.StartLevel();
  }

  // A tap on the choice button labelled `label`, on whichever choice panel
  // the game names its own.
  bool Tap(const std::string& label) {
    for (const char* panel : {"Choice", "PickLength", "PickMaxMin"}) {
      const std::string path = std::string("MathGameCanvas/") + panel + "/Button_" + label;
      if (engine::GameObject::Find(path)) return input.ClickButton(path);
    }
    return false;
  }
  // How many of the root's children are named starting with `prefix`.
  int Children(const char* prefix) const {
    int n = 0;
    for (auto* child : root->transform()->children())
      if (child->gameObject()->name().rfind(prefix, 0) == 0) ++n;
    return n;
  }
  engine::Vector3 At(const char* path) const {
    return root->transform()->Find(path)->localPosition();
  }
};

// How many clips whose name holds `clipPart` the current engine has played.
inline int Plays(const std::string& clipPart) {
  int n = 0;
  for (const auto& play : engine::Engine::Current().Service<engine::AudioSystem>().plays())
    if (play.clip.find(clipPart) != std::string::npos) ++n;
  return n;
}

}  // namespace MathGame::Games::Testing
