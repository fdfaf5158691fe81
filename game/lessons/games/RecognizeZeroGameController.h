#pragma once
// Zero to three capsules stand on the board; the child taps the button 0 to
// 3 that tells how many. A wrong tap plays the fail sound and shakes the
// board, and the choices stay for another try.
//
//   auto game = std::make_unique<RecognizeZeroGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();
//   // "MathGameCanvas/PickZero/Button_0" is right with the default count
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/lessons/core/IMathMiniGame.h"
#include "game/lessons/core/LessonConfig.h"

namespace engine {
class GameObject;
}

namespace MathGame::Games {

class RecognizeZeroGameController : public Core::IMathMiniGame, public Core::ILessonSoundFields {
 public:
  void Initialize(engine::Transform* parent, const Core::LevelConfig* levelConfig) override;
  void StartLevel() override;
  // Destroys the board and this level's choice panel.
  void Dispose() override;
  bool IsCompleted() const override { return completed; }
  void SetSfxSuccess(const std::string& path) override { sfxSuccess = path; }
  void SetSfxFail(const std::string& path) override { sfxFail = path; }

  void OnOption(int option);
  int Count() const { return count; }

 private:
  engine::Ref<engine::Transform> root;
  std::optional<Core::LevelConfig> config;
  bool completed = false;
  int count = 0;
  engine::Ref<engine::GameObject> panel;
  std::string sfxSuccess, sfxFail;
};

}  // namespace MathGame::Games
