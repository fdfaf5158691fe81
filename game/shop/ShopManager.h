#pragma once
// The old card shop of the runner menus: a panel in front of the camera with
// a shop card (coin packs) and a free-coins card, chosen by two header tabs
// and closed by the back button or the escape key. Each card's row of
// sub-cards drags sideways, coasts after the release and bounces back once
// past an end; a tap on a sub-card plays its click clip. The paused variants
// work at time scale 0 (clips by real time, waits on the real clock).
//
// The object survives scene changes; what it finds when it starts, and its
// switches, are shared by every caller.
//
//   ShopManager::RescaleShop();                        // when the menu starts
//   if (ShopManager::shopExists) StartRoutine(ShopManager::OpenShopCard());
//   StartRoutine(ShopManager::OpenFreeCoinsCard());
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game::shop {

class ShopManager : public engine::Behaviour<ShopManager> {
 public:
  // ---- shared state ----
  inline static engine::Ref<engine::Transform> shopHolder;  // "_HolderShop", the panel
  inline static engine::Ref<engine::Transform> shopLevaIvica, shopDesnaIvica;  // its frames
  inline static engine::Ref<engine::GameObject> shopHeaderOn;        // "ShopHeaderOn"
  inline static engine::Ref<engine::GameObject> shopHeaderOff;       // "ShopHeaderOff1"
  inline static engine::Ref<engine::GameObject> freeCoinsHeaderOn;   // "ShopHeaderOn1"
  inline static engine::Ref<engine::GameObject> freeCoinsHeaderOff;  // "ShopHeaderOff"
  inline static engine::Ref<engine::GameObject> holderShopCard, holderFreeCoinsCard;
  inline static engine::Ref<engine::Transform> buttonShopBack;  // "HolderBack"
  inline static float levaGranica = 0, desnaGranica = 0;        // a row's x bounds
  inline static bool shopExists = true, freeCoinsExists = true;
  inline static engine::Vector3 originalScale{1, 1, 1};
  inline static float offset = 3.5f;
  inline static double timeToShowNextElement = 0;  // real-clock deadline of the paused close
  inline static bool videoNotAvailable = false;
  inline static bool otvorenShop = false;  // the panel is open

  // ---- this instance: the press, drag and coasting ----
  std::string clickedItem, releasedItem;
  float vremeKlika = 0;  // game time of the press
  float clickedPos = 0;  // pointer x at the press, pixels
  float startX = 0, endX = 0;
  float pomerajX = 0;  // row displacement this frame, world units
  bool moved = false, released = false, bounce = false, started = false;
  engine::Ref<engine::Transform> tempObject;  // the pressed sub-card
  engine::Ref<engine::GameObject> temp;       // the last tapped sub-card
  bool helpBool = false;  // raised when a real-time clip has played to its end

  static ShopManager* Instance();
  // Fits the panel to the current camera and hides it.
  static void RescaleShop();
  // Routines the caller runs on its own component.
  static engine::Routine OpenShopCard();
  static engine::Routine OpenFreeCoinsCard();
  static engine::Routine CloseShop();
  static engine::Routine CloseShopPaused();
  // Open a card at once (time scale 0).
  static void shopPreparation_Paused();
  static void freeCoinsPreparation_Paused();
  void ShopCardPaused();
  void FreeCoinsCardPaused();
  void VideoNotAvailable();
  static void ResetVideoNotAvailable();
  engine::Routine PausedAnim(engine::Ref<engine::Transform> target, std::string clip);
  // Name of the object a 3D ray from the main camera through `screen` hits first, or "".
  static std::string RaycastFunction(engine::Vector3 screen);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindShared();
  void SetSortingLayers();
  void Press(engine::Vector3 pointer);
  void Drag(engine::Vector3 pointer);
  void Coast();
  void Release(engine::Vector3 pointer);
  void Tap(const std::string& name, engine::GameObject* card);
  void Back();
  void SwitchTab(bool shopTab);
  void PlayClip(engine::Transform* target, const std::string& clip);

  inline static engine::Ref<ShopManager> instance_;
};

}  // namespace game::shop
