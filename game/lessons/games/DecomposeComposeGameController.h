#pragma once
// A row of spheres for a later composing game; the level completes as soon
// as it starts.
//
//   auto game = std::make_unique<DecomposeComposeGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();  // "num" spheres, IsCompleted()
#include <optional>

#include "engine/core/Object.h"
#include "game/lessons/core/IMathMiniGame.h"
#include "game/lessons/core/LessonConfig.h"

namespace MathGame::Games {

class DecomposeComposeGameController : public Core::IMathMiniGame {
 public:
  static constexpr int kMaxSpheres = 20;

  void Initialize(engine::Transform* parent, const Core::LevelConfig* levelConfig) override;
  void StartLevel() override;
  void Dispose() override;
  bool IsCompleted() const override { return completed; }

 private:
  engine::Ref<engine::Transform> root;
  std::optional<Core::LevelConfig> config;
  bool completed = false;
};

}  // namespace MathGame::Games
