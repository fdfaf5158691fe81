/*
 * Asks a configured page whether the network is reachable and shows or hides a popup with the
 * result. Questions go through Flight(), which hands out one shared completion per request; Fly()
 * sends the request, stores the outcome in the fields and then resolves that completion, which
 * resumes the waiting callers. The popup methods use otvorenPopup to play an animation only when
 * the state changes. Start() has to run before the popup texts can be set, because it looks up the
 * labels and nodes and reads the address.
 */
#include "game/frame/update/CheckInternetConnection.h"

#include "engine/anim/Animator.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/net/WebRequest.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::frame {
namespace {

constexpr std::string_view kPopup = "AnimationHolderGlavni/AnimationHolder/NoInternetPopup/";

template <class T>
T* FindPart(engine::Transform* root, std::string_view path) {
  auto* node = root->Find(path);
  return node ? node->gameObject()->GetComponent<T>() : nullptr;
}

engine::GameObject* FindNode(engine::Transform* root, std::string_view path) {
  auto* node = root->Find(path);
  return node ? node->gameObject() : nullptr;
}

// Both conditions count: a transfer that completes with status 404 is still a failure here, while
// 204 or 399 passes.
bool Reached(const engine::WebRequest& request) {
  return request.result() == engine::WebRequest::Result::Success && request.responseCode() < 400;
}

std::shared_ptr<engine::WebRequest> SendProbe(const std::string& url) {
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(CheckInternetConnection::kTimeoutSeconds)->SetHttpsOnly(true);
  request->Send();
  return request;
}

}  // namespace

CheckInternetConnection* CheckInternetConnection::Instance() {
  if (auto* probe = instance.Get()) return probe;
  auto* found = engine::FindObjectOfType<CheckInternetConnection>(false);
  // A failed search stores null, so the next call searches again instead of keeping the miss.
  instance = found;
  return found;
}

void CheckInternetConnection::Start() {
  instance = this;
  auto* root = transform();
  // Parts that are not in the hierarchy leave their reference empty; the methods that use them
  // test for that and skip the part.
  noInternet = FindPart<engine::TextMesh>(root, std::string(kPopup) + "Text/NoInternet");
  checkConnection = FindPart<engine::TextMesh>(root, std::string(kPopup) + "Text/CheckConnection");
  checkOK = FindPart<engine::TextMesh>(root, std::string(kPopup) + "Button_CheckOK/Text");
  loadingHolder = FindNode(root, "AnimationHolderGlavni/Loading Buffer HOLDER");
  pomCollider = FindNode(root, "AnimationHolderGlavni/PomocniColliderKodProveravanjaKonekcije");
  // An address assigned before the start wins over the setting.
  if (url.empty()) url = engine::Settings::GetString(kUrlSetting);
  refreshText();
}

// A probe switched off or gone stops its request: nobody waits for it.
void CheckInternetConnection::OnDisable() {
  // Resolving with false releases the waiting callers, and since the completion then counts as
  // resolved, the next Flight() opens a new one.
  if (flight_) flight_->Resolve(false);
}

void CheckInternetConnection::OnDestroy() {
  // Only the registered probe clears the registration, so destroying a second one leaves the first
  // in place.
  if (instance.Get() == this) instance = nullptr;
  if (flight_) flight_->Resolve(false);
}

// Returns the pending completion if there is one, otherwise opens a new one. Without an address
// that new completion is already resolved when it is returned; with one, Fly() resolves it later.
engine::Completion<bool> CheckInternetConnection::Flight() {
  if (flight_ && !flight_->IsResolved()) return *flight_;
  flight_ = engine::Completion<bool>{};
  // internetOK is not reset here, so it keeps the last outcome while the new request runs.
  checkDone = false;
  if (url.empty()) {  // the probe is off: offline, without a request
    lastError_ = "no probeUrl set";
    internetOK = false;
    checkDone = true;
    answeredOnce_ = true;
    flight_->Resolve(false);
  } else {
    StartRoutine(Fly(*flight_), "Fly");
  }
  return *flight_;
}

// The completion comes in as a parameter because flight_ may already hold a newer one when the
// request ends, for example after the probe was switched off and asked again.
engine::Routine CheckInternetConnection::Fly(engine::Completion<bool> answer) {
  auto request = SendProbe(url);
  co_await *request;
  internetOK = Reached(*request);
  lastError_ = request->error();
  checkDone = true;
  answeredOnce_ = true;
  // Resolved last, so that a resumed caller reading internetOK or lastError_ finds this request's
  // values.
  answer.Resolve(internetOK);
}

engine::Task<bool> CheckInternetConnection::Online() {
  engine::Completion<bool> answer = Flight();
  co_return co_await answer;
}

engine::Task<bool> CheckInternetConnection::LatestOnline() {
  // Both values are read before Flight(), which without an address overwrites them on the spot;
  // read afterwards, the very first question would already count as answered.
  const bool known = answeredOnce_;
  const bool last = internetOK;
  engine::Completion<bool> answer = Flight();
  if (known) co_return last;
  co_return co_await answer;
}

engine::Routine CheckInternetConnection::checkInternetConnection() { co_await Online(); }

// Opens or closes the popup to match the answer, and plays nothing if it is already in that state.
// The loading node is hidden at once in both cases, pomCollider a quarter of a second later.
engine::Routine CheckInternetConnection::checkInternetConnectionAndOpenPopup() {
  if (co_await Online()) {
    engine::Log::Info("Sve je OK");
    Hide(loadingHolder.Get());
    if (otvorenPopup) {
      PlayPopup("ClosePopup");
      otvorenPopup = false;
    }
  } else {
    engine::Log::Info("internet error: " + lastError_);
    Hide(loadingHolder.Get());
    if (!otvorenPopup) {
      PlayPopup("OpenPopup");
      otvorenPopup = true;
    }
  }
  co_await engine::WaitForSeconds{0.25};
  Hide(pomCollider.Get());
}

engine::Routine CheckInternetConnection::ClosePopup() {
  Hide(loadingHolder.Get());
  if (otvorenPopup) {
    PlayPopup("ClosePopup");
    otvorenPopup = false;
  }
  co_await engine::WaitForSeconds{0.25};
  Hide(pomCollider.Get());
}

void CheckInternetConnection::openPopup() {
  if (otvorenPopup) return;
  // The texts are set again on each opening, because NoVideosAvailable_OpenPopup() may have left
  // its own in the labels.
  refreshText();
  PlayPopup("OpenPopup");
  otvorenPopup = true;
}

void CheckInternetConnection::NoVideosAvailable_OpenPopup() {
  if (otvorenPopup) return;
  if (auto* label = checkConnection.Get()) label->text = LanguageManager::NoVideo;
  // The popup has no second line in this case, so the label is emptied; checkOK keeps its text.
  if (auto* label = noInternet.Get()) label->text.clear();
  RefreshOutline(checkConnection.Get());
  RefreshOutline(noInternet.Get());
  PlayPopup("OpenPopup");
  otvorenPopup = true;
}

void CheckInternetConnection::refreshText() {
  if (auto* label = noInternet.Get()) label->text = LanguageManager::NoInternet;
  if (auto* label = checkConnection.Get()) label->text = LanguageManager::CheckInternet;
  if (auto* label = checkOK.Get()) label->text = LanguageManager::Ok;
  RefreshOutline(noInternet.Get());
  RefreshOutline(checkConnection.Get());
  RefreshOutline(checkOK.Get());
}

void CheckInternetConnection::closePopupAndCheck() { StartRoutine(checkInternetConnection()); }

// The animator is expected on the first child. Without a child or an animator nothing plays. Layer
// 0 and time 0 restart the state from its beginning.
void CheckInternetConnection::PlayPopup(std::string_view state) {
  if (transform()->childCount() == 0) return;
  if (auto* animator = transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
    animator->Play(state, 0, 0);
}

void CheckInternetConnection::RefreshOutline(engine::TextMesh* label) {
  if (!label) return;
  if (auto* effects = label->gameObject()->GetComponent<TextMeshEffects>())
    effects->RefreshTextOutline(true, true, true);
}

void CheckInternetConnection::Hide(engine::GameObject* node) {
  if (node) node->SetActive(false);
}

}  // namespace game::frame
