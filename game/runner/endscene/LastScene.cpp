/*
 * Runs the closing scene from its opening to the return to the hub. Start hides the particles and
 * the warning, fills in the board and schedules the particles. Update then turns at most one input
 * a frame into a key, press or release action: Press remembers and shrinks a button, Release
 * restores it and acts on the two names. CheckAddress comes last, so a keyboard opened by a
 * release is already polled in the same frame.
 */
#include "game/runner/endscene/LastScene.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/menus/PointerPick.h"

namespace game::runner::endscene {

using engine::GameObject;
using frame::PlaySounds;

namespace {

constexpr int kHubIndex = 1;

// Gives null when the object or its TextMesh is missing; the outline is refreshed only after the
// new text is in place.
engine::TextMesh* ShowText(const char* name, const std::string& text) {
  GameObject* obj = GameObject::Find(name);
  auto* label = obj ? obj->GetComponent<engine::TextMesh>() : nullptr;
  if (!label) return nullptr;
  label->text = text;
  if (auto* effects = obj->GetComponent<frame::TextMeshEffects>())
    effects->RefreshTextOutline(true, true, true);
  return label;
}

// A source that resolves to null counts as not playing.
bool Playing(const frame::SoundSource& source) {
  const engine::AudioSource* s = source.Get();
  return s && s->isPlaying();
}

void OpenLevelClick() {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
}

}  // namespace

void LastScene::DeclareMethods(engine::MethodTable& t) {
  // Start passes this name to Invoke, so the two strings must stay equal.
  t.Add("UkljuciPartikle", &LastScene::UkljuciPartikle);
}

void LastScene::Start() {
  if (frame::Loading* overlay = frame::Loading::Instance())
    overlay->StartRoutine(overlay->UcitanaScena(engine::Camera::main(), 5, 0));
  // The reference is taken before hiding, so UkljuciPartikle needs no second lookup.
  partikli = GameObject::Find("Partikli Finalna scena");
  if (GameObject* particles = partikli.Get()) particles->SetActive(false);
  // The sign-up's warning starts hidden here as on the promotion screen.
  invalidMail = GameObject::Find("IncorrectMail");
  if (GameObject* warning = invalidMail.Get()) warning->SetActive(false);
  auto showBoard = [this] {
    boardText = ShowText("BoardText_Congratulations", frame::LanguageManager::Congratulations);
    boardText_black =
        ShowText("BoardText_NewLevelsComingSoon", frame::LanguageManager::NewLevelsComingSoon);
  };
  showBoard();
  // The same lambda runs again on a language change, so the board follows the new language.
  frame::LanguageManager::LanguageChanged.Add(this, showBoard);
  Invoke("UkljuciPartikle", kParticleDelay);
  // With music off, a failed jingle that is still playing is left alone.
  if (PlaySounds::musicOn) {
    PlaySounds::Play_BackgroundMusic_Gameplay();
    if (Playing(PlaySounds::Level_Failed_Popup)) PlaySounds::Stop_Level_Failed_Popup();
  }
}

void LastScene::UkljuciPartikle() {
  if (GameObject* particles = partikli.Get()) particles->SetActive(true);
}

void LastScene::Update() {
  // The key leaves the gameplay music playing, unlike Button_Back.
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
    OpenLevelClick();
    engine::SceneManager::LoadScene(kHubIndex);
  } else if (engine::Input::GetMouseButtonDown(0)) {
    Press();
  } else if (engine::Input::GetMouseButtonUp(0)) {
    Release();
  }
  CheckAddress();
}

void LastScene::Press() {
  GameObject* obj = menus::PointerPick::Object();
  clickedItem = obj ? obj->name() : "";
  if (clickedItem != "Button_Back" && clickedItem != "Button_Subscribe") return;
  temp = obj;
  originalScale = obj->transform()->localScale();
  obj->transform()->SetLocalScale(originalScale * 0.8f);
}

void LastScene::Release() {
  releasedItem = menus::PointerPick::Name();
  if (clickedItem.empty()) return;
  if (GameObject* pressed = temp.Get()) pressed->transform()->SetLocalScale(originalScale);
  // Back goes by where the release lands, subscribe by where the press began: pressed on subscribe
  // and let go on back, the hub loads and no keyboard opens.
  if (releasedItem == "Button_Back") {
    if (Playing(PlaySounds::BackgroundMusic_Gameplay)) PlaySounds::Stop_BackgroundMusic_Gameplay();
    OpenLevelClick();
    engine::SceneManager::LoadScene(kHubIndex);
  } else if (clickedItem == "Button_Subscribe") {
    OpenLevelClick();
    OpenKeyboard();
  }
}

}  // namespace game::runner::endscene
