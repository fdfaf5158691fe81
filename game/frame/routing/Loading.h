#pragma once
// The runner-era loading overlay: shows a tip over a picture, loads the next
// runner scene 3 s later, and is finished by the scene that opens next.
//
//   // in the opening scene's Start:
//   if (auto* overlay = game::frame::Loading::Instance())
//     StartRoutine(overlay->UcitanaScena(uiCamera, 2, 0));
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"

namespace engine {
class Camera;
}

namespace game::frame {

class Loading : public engine::Behaviour<Loading> {
 public:
  static Loading* Instance();

  // Placement `skaliraj`: 1 runner level, 2 level maps, 3 world maps, 4 hub, 5 final scene.
  engine::Routine UcitanaScena(engine::Camera* camera, int skaliraj, float delay);

  engine::Ref<engine::TextMesh> PozadinaText;
  int RandomBroj = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowTip();
  engine::Routine LoadNextRunnerScene();
  engine::Routine RemoveOverlay(float time, int kojaScena);
  void PlayOnChild(const char* path, const char* state);

  inline static Loading* instance_ = nullptr;
};

}  // namespace game::frame
