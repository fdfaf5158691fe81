#pragma once
// What the two world-map screens share: the press/release bookkeeping, the
// valid-tap rule (same name, under 0.35 s, under 40 pixels on each axis), the
// back key, the press enlargement of "Button_CheckOK" and the login routine.
// Each screen derives from it and resolves names and dispatches its own way.
//
//   class AllMapsManageFull : public engine::Behaviour<AllMapsManageFull, WorldMapScreen> {};
//   if (WorldMapScreen::IsValidTap("0", "0", 0.2, 10, -5)) Open();
//   StartRoutine(checkConnectionForLoginButton());
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game::maps {

class WorldMapScreen : public engine::Component {
 public:
  static constexpr double kTapSeconds = 0.35;
  static constexpr float kTapPixels = 40;

  // The four conditions of a valid tap, strict comparisons.
  static bool IsValidTap(const std::string& pressed, const std::string& released, double seconds,
                         float dx, float dy);
  // The object of the collider a ray from `camera` through `screen` meets
  // first (within `layerMask`): the nearest to the camera; of equally near
  // ones, the one made last. Null when none.
  static engine::GameObject* HitAt(engine::Camera* camera, engine::Vector3 screen, int layerMask);
  // Its name, "" when none.
  static std::string HitName(engine::Camera* camera, engine::Vector3 screen, int layerMask);

  // ---- shared state ----
  std::array<int, 10> Klik{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  int KliknutoNa = 0;
  float startX = 0, endX = 0;
  double vremeKlika = 0;
  std::string clickedItem, releasedItem;
  bool moved = false, released = false, bounce = false;
  float pomerajX = 0;
  float levaGranica = 87.9f, desnaGranica = 95.44f;
  engine::Ref<engine::GameObject> levo, desno, _GUI, temp;
  engine::Ref<engine::Camera> guiCamera;
  float razlikaX = 0, razlikaY = 0;
  engine::Vector3 originalScale = engine::Vector3::one();
  inline static int makniPopup = 0;

  // Whether the last release made a valid tap.
  bool lastTapValid = false;

  engine::Routine checkConnectionForLoginButton();

 protected:
  // Back key released this frame: leave to the hub, or close the popup.
  void BackKey();
  // The press bookkeeping after `clickedItem` is known.
  void RecordPress(engine::Vector3 screen);
  // The release bookkeeping after `releasedItem` is known; the validity logged.
  bool RecordRelease(engine::Vector3 screen, const char* tag);
  // levaGranica/desnaGranica from the edge markers and the main camera.
  bool ComputeLimits(const char* tag);
  // The main camera's x onto the object named by worldToFocus, clamped.
  void FocusCamera(const char* tag);
  void ClampCameraX();
  void ClosePopup();
  static void ClickSound();

  static bool PointerDown();
  static bool PointerHeld();
  static bool PointerUp();
  static engine::Vector3 PointerPosition();
};

}  // namespace game::maps
