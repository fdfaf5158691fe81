/*
 * Carries a loading overlay from one scene into the next. Start keeps the object alive across
 * loads, fills in the label and a tip, stops the music and starts the timed load. The scene that
 * opens then runs UcitanaScena, which places the overlay and plays the tip's exit, and
 * RemoveOverlay opens the walls and destroys the object. StagesParser statics hold what must
 * outlast a single overlay: the remaining tips, their pictures, a forced tip and the level to
 * load.
 */
#include "game/frame/routing/Loading.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::frame {
namespace {

// These paths are relative to the overlay's own transform and must match its child names.
constexpr const char* kLoadingLabel = "Loading Animation Tip-s/Loading sa Tip-om/Loading Text";
constexpr const char* kTipAnimator = "Loading Animation Tip-s";
constexpr const char* kDoorAnimator = "Loading Animation Vrata";

void Refresh(engine::GameObject* obj, bool fit, bool increaseFont) {
  if (auto* effects = obj->GetComponent<TextMeshEffects>())
    effects->RefreshTextOutline(fit, true, increaseFont);
}

// The number becomes part of the template name: 3 gives "LoadingBackground/BgP3".
void ShowBackground(int number) {
  auto* holder = engine::GameObject::Find("Loading Tip BG");
  if (!holder) {
    engine::Log::Warning("[Loading] \"Loading Tip BG\" not found; no background picture");
    return;
  }
  engine::Templates::Instantiate("LoadingBackground/BgP" + std::to_string(number),
                                 holder->transform());
}

}  // namespace

// Searches the scene when no live overlay is registered, and may still return null, so callers
// must check.
Loading* Loading::Instance() {
  if (instance_ && instance_->IsAlive()) return instance_;
  instance_ = engine::FindObjectOfType<Loading>(false);
  return instance_;
}

void Loading::Awake() { instance_ = this; }

void Loading::OnDestroy() {
  // An overlay destroyed late must not unregister a newer one.
  if (instance_ == this) instance_ = nullptr;
}

void Loading::Start() {
  gameObject()->SetName("LOADING ZA BRISANJE");
  // Without this the load would destroy the overlay before the opening scene could find and finish
  // it.
  engine::DontDestroyOnLoad(gameObject());
  // ShowTip removes each tip it draws, so the list runs empty and is refilled here. Both lists are
  // cleared together because a tip and its picture share an index.
  if (StagesParser::LoadingPoruke.empty()) {
    StagesParser::LoadingPoruke.clear();
    StagesParser::RedniBrojSlike.clear();
    StagesParser::UcitajLoadingPoruke();
  }
  if (auto* label = transform()->Find(kLoadingLabel)) {
    if (auto* text = label->gameObject()->GetComponent<engine::TextMesh>())
      text->text = LanguageManager::Loading;
    Refresh(label->gameObject(), false, true);
  }
  ShowTip();
  PlaySounds::Stop_BackgroundMusic_Menu();
  PlaySounds::Stop_BackgroundMusic_Gameplay();
  StartRoutine(LoadNextRunnerScene());
}

void Loading::ShowTip() {
  auto& tips = StagesParser::LoadingPoruke;
  auto& pictures = StagesParser::RedniBrojSlike;
  auto* tipObject = engine::GameObject::Find("Tip Text");
  PozadinaText = tipObject ? tipObject->GetComponent<engine::TextMesh>() : nullptr;
  // The forced tip leaves both lists untouched. UcitanaScena sets loadingTip back to -1, so the
  // next overlay draws at random unless it is set again.
  if (StagesParser::loadingTip == 3) {
    RandomBroj = 3;
    if (auto* label = PozadinaText.Get()) {
      label->text = LanguageManager::LoadingTip3;
      Refresh(tipObject, true, false);
    }
    ShowBackground(3);
    return;
  }
  if (tips.empty()) {
    RandomBroj = 0;
    engine::Log::Warning("[Loading] no loading tips; the overlay shows none");
    return;
  }
  // Every tip of the list may be drawn, the last one included.
  RandomBroj = engine::Random::Range(1, static_cast<int>(tips.size()) + 1);
  // RandomBroj counts from 1, with 0 for no tip. With 5 tips it is 1 to 5, and the index 0 to 4.
  const auto at = static_cast<std::size_t>(RandomBroj - 1);
  if (auto* label = PozadinaText.Get()) {
    label->text = tips[at];
    Refresh(tipObject, true, false);
  }
  tips.erase(tips.begin() + static_cast<std::ptrdiff_t>(at));
  // The picture list may be shorter than the tips; such a tip gets no background. Erasing at the
  // same index keeps the remaining pairs matched.
  if (at < pictures.size()) {
    ShowBackground(pictures[at]);
    pictures.erase(pictures.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

engine::Routine Loading::LoadNextRunnerScene() {
  // Scaled game time, so the wait stands still while the game is paused.
  co_await engine::WaitForSeconds{3};
  if (StagesParser::odgledaoTutorial != 0) {
    if (StagesParser::bonusLevel)
      engine::SceneManager::LoadSceneAsync("_Bonus Level Clouds");
    else
      engine::SceneManager::LoadSceneAsync(StagesParser::nivoZaUcitavanje);
  } else if (StagesParser::nivoZaUcitavanje == 1) {
    engine::SceneManager::LoadScene(1);
    // Cleared after the load is requested, so the log line below prints 0 in this branch.
    StagesParser::nivoZaUcitavanje = 0;
  } else {
    engine::SceneManager::LoadScene("_Tutorial Level");
  }
  engine::Log::Info("加载进入岛屿跑酷关卡场景: " + std::to_string(StagesParser::nivoZaUcitavanje));
}

// Restarts the state from its beginning on layer 0. A missing child or animator is only logged, so
// the removal of the overlay goes on.
void Loading::PlayOnChild(const char* path, const char* state) {
  auto* child = transform()->Find(path);
  auto* animator = child ? child->gameObject()->GetComponent<engine::Animator>() : nullptr;
  if (animator)
    animator->Play(state, 0, 0);
  else
    engine::Log::Warning(std::string("[Loading] animator not found: ") + path);
}

engine::Routine Loading::UcitanaScena(engine::Camera* camera, int skaliraj, float delay) {
  // Run by the opening scene's component: the overlay may be gone by the time it resumes.
  engine::Ref<Loading> self(this);
  engine::Ref<engine::Camera> cam(camera);
  StagesParser::loadingTip = -1;
  // Seconds between the tip's exit and the walls' exit.
  float leave = 0.45f;
  auto* t = transform();
  // Cases 2 and 3 use fixed places at about a third of the size, and case 5 doubles the speed of
  // the walls. The others follow the camera, 5 units further along z: a camera at z -10 puts the
  // overlay at -5. Without a camera it stays where it is.
  switch (skaliraj) {
    case 3:
      t->SetLocalScale({0.334f, 0.334f, 0.334f});
      t->SetPosition({82.20029f, -40.65633f, -25.05859f});
      leave = 0.65f;
      break;
    case 2:
      t->SetLocalScale({0.334f, 0.334f, 0.334f});
      t->SetPosition({9, -44.061f, -25.05859f});
      leave = 0.65f;
      break;
    case 5:
      t->SetPosition({0, 0, -5});
      if (auto* door = t->Find(kDoorAnimator))
        if (auto* animator = door->gameObject()->GetComponent<engine::Animator>())
          animator->speed = 2;
      leave = 0;
      break;
    default:
      if (auto* c = cam.Get()) {
        auto p = c->transform()->position();
        t->SetPosition({p.x, p.y, p.z + 5});
      }
      break;
  }
  co_await engine::WaitForSeconds{delay};
  if (!self) co_return;
  PlayOnChild(kTipAnimator, "Loading Tip Odlazak");
  // Started on the overlay itself, so from here on the removal no longer depends on the component
  // that ran this routine.
  StartRoutine(RemoveOverlay(leave, skaliraj));
}

engine::Routine Loading::RemoveOverlay(float time, int kojaScena) {
  co_await engine::WaitForSeconds{time};
  PlayOnChild(kDoorAnimator, "Loading Zidovi Odlazak");
  // Gives the walls a second to move away before the object is destroyed.
  co_await engine::WaitForSeconds{1};
  engine::Destroy(gameObject());
  // The collider of "GO screen" is switched on only now, when the overlay is on its way out.
  if (kojaScena == 1) {
    if (auto* go = engine::GameObject::Find("GO screen"))
      if (auto* collider = go->GetComponent<engine::Collider2D>()) collider->SetEnabled(true);
  }
}

}  // namespace game::frame
