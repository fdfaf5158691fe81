#pragma once
// Common ground of the mini-games: the level's configuration, the completion
// flag, the right and wrong sounds (the lesson's win over the level's), the
// lesson progress bar and the button style read from parameters.
//
//   class MyGame : public BaseMathGameController {
//     void StartLevel() override { BaseMathGameController::StartLevel(); completed = false; ... }
//   };
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/lessons/core/IMathMiniGame.h"
#include "game/lessons/core/LessonConfig.h"

namespace engine {
class Transform;
}
namespace engine::ui {
class Button;
}
namespace MathGame::UI {
class ProgressBar;
}

namespace MathGame::Core {

class MathGameManager;

class BaseMathGameController : public IMathMiniGame, public ILessonSoundFields {
 public:
  class ButtonStyleConfig {
   public:
    std::string SpritePath;
    float Width = 140;
    float Height = 56;
    bool HasCustomSize = false;
    std::optional<engine::Color> BackgroundColor;
    std::optional<engine::Color> TextColor;
    std::optional<int> TextFixedSize;
    std::optional<int> TextMinSize = 22;
    std::optional<int> TextMaxSize = 34;

    static const ButtonStyleConfig& Default();
    static ButtonStyleConfig BuildFromLevel(const LevelConfig* cfg, const std::string& prefix,
                                            const ButtonStyleConfig* fallback);
    static ButtonStyleConfig BuildFromLesson(const LessonConfig* lesson, const std::string& prefix,
                                             const ButtonStyleConfig* fallback);
  };

  void Initialize(engine::Transform* parent, const LevelConfig* levelConfig) override;
  void StartLevel() override;
  void Dispose() override;
  bool IsCompleted() const final { return completed; }

  void SetSfxSuccess(const std::string& path) override { sfxSuccess = path; }
  void SetSfxFail(const std::string& path) override { sfxFail = path; }
  const std::string& SfxSuccess() const { return sfxSuccess; }
  const std::string& SfxFail() const { return sfxFail; }

  static bool TryParseColor(const std::string& raw, engine::Color& color);

 protected:
  void InitProgressState();
  void TryGetLessonAudioConfig();
  void CreateProgressBar(engine::Transform* panel);
  void UpdateProgressDisplay(int progressDoneIncrease);
  ButtonStyleConfig GetButtonStyleConfig(std::string prefix);
  static void ApplyButtonStyle(engine::ui::Button* button, const ButtonStyleConfig* style);
  // How far a styled button's text stays in from the edges its picture frames.
  static constexpr float kFramePadding = 12;
  static MathGameManager* FindManager();

  engine::Ref<engine::Transform> root;
  // A copy of the level, so a lesson loaded again cannot pull it away.
  std::optional<LevelConfig> config;
  const LevelConfig* Level() const { return config ? &*config : nullptr; }
  bool completed = false;
  bool progressEnabled = false;
  int progressTotal = 1;
  int progressDone = 0;
  engine::Ref<UI::ProgressBar> progressBar;
  std::string sfxSuccess;
  std::string sfxFail;

 private:
  const LessonConfig* GetCurrentLesson() const;
  std::optional<ButtonStyleConfig> cachedDefaultButtonStyle;
};

}  // namespace MathGame::Core
