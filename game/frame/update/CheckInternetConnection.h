#pragma once
// The connectivity probe of the older screens and its no-connection popup.
// Callers start the probe on their own component and wait for checkDone:
//
//   StartRoutine(CheckInternetConnection::Instance()->checkInternetConnection());
//   co_await engine::WaitUntil{[] { return CheckInternetConnection::Instance()->checkDone; }};
//   if (!probe->internetOK) probe->openPopup();
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/TextMesh.h"

namespace game::frame {

class CheckInternetConnection : public engine::Behaviour<CheckInternetConnection> {
 public:
  static constexpr double kTimeoutSeconds = 5;
  static constexpr std::string_view kUrlSetting = "probeUrl";

  // The probe registered when its object started, else the first one found.
  static CheckInternetConnection* Instance();

  engine::Ref<engine::TextMesh> noInternet, checkConnection, checkOK;
  engine::Ref<engine::GameObject> loadingHolder, pomCollider;
  std::string url;  // empty: the probeUrl setting at start
  bool internetOK = true;
  bool checkDone = false;
  bool otvorenPopup = false;

  engine::Routine checkInternetConnection();
  engine::Routine checkInternetConnectionAndOpenPopup();
  engine::Routine ClosePopup();
  void openPopup();
  void NoVideosAvailable_OpenPopup();
  void refreshText();
  void closePopupAndCheck();

  void Start() override;
  void OnDestroy() override;

 private:
  void PlayPopup(std::string_view state);
  static void RefreshOutline(engine::TextMesh* label);
  static void Hide(engine::GameObject* node);

  inline static engine::Ref<CheckInternetConnection> instance;
};

}  // namespace game::frame
