#pragma once
// The connectivity probe of the older screens and its no-connection popup.
// Callers await the probe's answer; callers asking while a probe is out
// share its one request:
//
//   engine::Ref<CheckInternetConnection> probe = CheckInternetConnection::Instance();
//   const bool online = co_await probe->Online();
//   if (!online && probe) probe->openPopup();
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Completion.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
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

  // True when the probe page answered below 400 within the time-out; false
  // when it did not, when no probeUrl is set, or when the probe went away.
  // Also sets internetOK and checkDone. Touches nothing of the probe after
  // the answer, so the probe may be gone by then.
  engine::Task<bool> Online();
  // For the gated taps: a new probe goes out, but once any probe has
  // finished the answer is the last finished one, at once; only the very
  // first question waits for the request.
  engine::Task<bool> LatestOnline();

  engine::Routine checkInternetConnection();
  engine::Routine checkInternetConnectionAndOpenPopup();
  engine::Routine ClosePopup();
  void openPopup();
  void NoVideosAvailable_OpenPopup();
  void refreshText();
  void closePopupAndCheck();

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The answer of the probe that is out, or a new one.
  engine::Completion<bool> Flight();
  engine::Routine Fly(engine::Completion<bool> answer);
  bool answeredOnce_ = false;

  void PlayPopup(std::string_view state);
  static void RefreshOutline(engine::TextMesh* label);
  static void Hide(engine::GameObject* node);

  std::optional<engine::Completion<bool>> flight_;
  std::string lastError_;  // of the last probe that was sent
  inline static engine::Ref<CheckInternetConnection> instance;
};

}  // namespace game::frame
