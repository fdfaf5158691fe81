#pragma once
// Covers a scene change with an animated door in the lesson scene; elsewhere
// the scene changes at once.
//
//   if (auto* door = game::frame::LoadingDoor::Instance())
//   door->BeginTransitionTo("LevelSelection");
//   // in "MathGame": the door closes, 0.8 s of real time later the router loads the scene
//   // in "MathGame" loaded anew: the door opens
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Canvas.h"

namespace game::frame {

class LoadingDoor : public engine::Behaviour<LoadingDoor> {
 public:
  static LoadingDoor* Instance();

  void BeginTransitionTo(std::string_view routeOrScene);
  bool ShouldOperate(std::string_view sceneName) const;
  bool isTransitioning() const { return transitioning_; }
  // While the door opens on a scene just loaded (what waits for it: a race).
  bool isOpening() const { return opening_; }

  engine::Ref<engine::Animator> doorAnimator;
  std::string openStateName = "Loading Zidovi Odlazak";
  std::string closeStateName = "Loading Zidovi Dolazak";
  float openWait = 1;
  float closeWait = 0.8f;
  bool enableLog = true;
  bool alignToCameraCenter = true;
  bool useCameraNearDepth = true;
  float zOffset = 1;
  bool enableLongScreenAdaptation = true;
  float longScreenYOffset = -2;
  float longScreenXOffset = 0;
  bool forceRendererTop = true;
  std::string sortingLayerName = "Default";
  int sortingOrder = 5000;
  bool disableOverlayCanvasesOnClose = true;
  std::string onlyInScene = "MathGame";

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine CloseThenLoad(std::string routeOrScene);
  engine::Routine PlayClose();
  engine::Routine PlayOpen();
  engine::Routine AnimateDoorToCenter();
  engine::Routine AnimateDoorToOutside();
  engine::Routine Glide(engine::Vector3 offset, std::string doneLine);
  void OnSceneLoaded(engine::Scene& scene);
  void SetAnimatorIfMissing();
  void AlignToCameraCenter();
  void ApplyRendererSorting();
  void SetOverlayCanvasesActive(bool active);
  float DoorDepth(const class engine::Camera& camera, bool forAlign) const;
  void Log(const std::string& line) const;
  void Warn(const std::string& line) const;

  inline static LoadingDoor* instance_ = nullptr;
  std::vector<engine::Ref<engine::ui::Canvas>> _overlayCanvasesBuffer = MakeBuffer();
  engine::Subscription<engine::Scene&, engine::LoadSceneMode> subscription_;  // dies with this
  bool transitioning_ = false;
  bool opening_ = false;

  static std::vector<engine::Ref<engine::ui::Canvas>> MakeBuffer() {
    std::vector<engine::Ref<engine::ui::Canvas>> v;
    v.reserve(16);
    return v;
  }
};

}  // namespace game::frame
