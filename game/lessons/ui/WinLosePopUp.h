#pragma once
// The lesson scene's result popup. At wake-up it finds its named parts (win
// and lose holders, win effect, stars, buttons), wraps animated parts for
// placement, prepares an overlay canvas with a click blocker, hides
// everything and wires its buttons, so it needs nothing but named objects.
//
//   popup->ShowWin();                      // holder, effect, stars lit at 0 / 0.15 / 0.30 s
//   InputDriver(h).ClickButton("WinLosePopUp/Popup WIN HOLDER/Button Next_Win");
//   WinLosePopUp::AttachClick(button, [] { Leave(); });  // world sprite or UI button alike
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/MouseReceiver.h"
#include "engine/core/Routine.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/lessons/core/MathGameCompletion.h"

namespace engine::ui {
class Canvas;
class CanvasGroup;
}  // namespace engine::ui

namespace MathGame::UI {

class WinLosePopUp : public engine::Behaviour<WinLosePopUp> {
 public:
  // Runs onClick when the object it sits on is clicked through its collider.
  class ClickProxy : public engine::Behaviour<ClickProxy>, public engine::MouseReceiver {
   public:
    std::function<void()> onClick;
    void OnMouseUpAsButton() override {
      game::frame::PlaySounds::Play_Click();
      if (onClick) onClick();
    }
  };

  std::string homeSceneName = "MainScene";
  engine::Ref<engine::GameObject> popupWinHolder;
  engine::Ref<engine::GameObject> popupLoseHolder;
  engine::Ref<engine::GameObject> winEffectRoot;
  engine::Ref<engine::GameObject> winEffectPamfleti;
  engine::Ref<engine::ui::Canvas> overlayCanvas;
  engine::Ref<engine::ui::CanvasGroup> overlayCanvasGroup;
  engine::Ref<engine::Transform> overlayRoot;
  engine::Ref<engine::Transform> popupWinPlacementRoot;
  engine::Ref<engine::Transform> popupLosePlacementRoot;
  engine::Ref<engine::Transform> winEffectPlacementRoot;
  bool popupWinIsUI = false;
  bool popupLoseIsUI = false;
  float worldOverlayZ = 0;
  int worldSortingOrder = 5000;
  float uiPopupScale = 0.9f;
  float effectViewportPercent = 0.18f;
  engine::Vector2 effectViewportOffset{0, -0.08f};
  engine::Ref<engine::GameObject> blocker;
  bool useWorldLayout = true;
  engine::Vector3 winLosePopUp_Pos{0, 0, -10};
  engine::Vector3 winLosePopUp_Scale{0.35f, 0.35f, 1};
  engine::Vector3 popupHolder_Pos{0, 3, 5};
  engine::Vector3 popupHolder_Scale{1, 1, 1};
  engine::Vector3 winEffect_Pos{0, 0, 3};
  engine::Vector3 winEffect_Scale{1, 1, 1};

  void Awake() override;
  // Without a lesson's result: three stars, the ids of the current state.
  void ShowWin();
  void ShowWin(const Core::MathGameCompletion::Result& result);
  void ShowLose();
  void ReturnToMap();
  void RestartLevel();
  void NextLevel();
  void GoHome();
  // The one road out of the scene; each popup leaves once, later taps are ignored.
  void Navigate(const std::string& scene);
  // Stars the win display lights: those the completion kept (three without one).
  int StarsToLight() const;

  static void AttachClick(engine::GameObject* target, std::function<void()> action);
  static void EnsureCollider(engine::Transform* t);
  static std::string ResolveCurrentWorldMapScene();
  // The completion seam: shows the first active popup of the scene; false when there is none.
  static bool ShowWinIfPresent(const Core::MathGameCompletion::Result& result);

 private:
  void FindParts();
  void InitializePlacementRoots();
  static engine::Transform* WrapForPlacementIfAnimated(engine::GameObject* obj);
  void EnsureScreenCanvas();
  void EnsureOverlayRoot();
  void AttachToParentAndCenter(engine::GameObject* holder);
  void ApplyFixedLayout();
  void ApplyFixedLayoutToEffect();
  void NormalizePopupTransform(engine::GameObject* holder, bool isUI);
  void NormalizeEffectTransform();
  void EnsureBlocker();
  static void EnsureEventSystem();
  void WireButtons();
  void SetInteraction(bool blocking);
  void DebugButtons(const char* phase);
  engine::Routine DefaultLightThreeStars();
  engine::Routine TryLightOneStar(engine::Ref<engine::GameObject> star, double delay);
  engine::GameObject* FindStarTransform(int number);
  engine::GameObject* FindHere(const std::string& name) const;

  bool leaving_ = false;
  Core::MathGameCompletion::Result shown_;  // the result on show
};

}  // namespace MathGame::UI
