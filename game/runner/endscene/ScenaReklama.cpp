/*
 * Leads from the promotion screen to the next runner level. Update handles at most one input a
 * frame and then polls the sign-up keyboard. The escape key calls GoOn, which works out the
 * following level from the position shared in StagesParser, writes the new position back and loads
 * that world's scene. Presses only scale a button and, for subscribe, open the keyboard.
 */
#include "game/runner/endscene/ScenaReklama.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/menus/PointerPick.h"
#include "game/runner/run/RunScenes.h"

namespace game::runner::endscene {

using engine::GameObject;
using frame::PlaySounds;
using frame::StagesParser;

namespace {

// The global 0-based number of the level after stage `stage` of world `set`; -1 after none.
int NextLevel(int set, int stage) {
  // Without this check, stage 20 of world 0 would give 21, a level of the next world.
  if (set < 0 || set >= StagesParser::kWorlds || stage < 0 || stage >= StagesParser::kLevelsPerWorld)
    return -1;
  // With twenty levels a world, world 0 stage 19 gives 0 * 20 + 19 + 1 = 20, the first level of
  // world 1.
  const int next = set * StagesParser::kLevelsPerWorld + stage + 1;
  return next < StagesParser::kLevels ? next : -1;
}

}  // namespace

int ScenaReklama::NextLevelIndex(int set, int stage) {
  const int next = NextLevel(set, stage);
  // The sign is tested before dividing, as -1 / 20 truncates to 0 and would name the first world.
  return next < 0 ? -1 : run::WorldLevelBuildIndex(next / StagesParser::kLevelsPerWorld);
}

void ScenaReklama::Start() {
  invalidMail = GameObject::Find("IncorrectMail");
  if (GameObject* warning = invalidMail.Get()) warning->SetActive(false);
}

void ScenaReklama::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape))
    GoOn();
  else if (engine::Input::GetMouseButtonDown(0))
    Press();
  else if (engine::Input::GetMouseButtonUp(0))
    Release();
  CheckAddress();
}

void ScenaReklama::GoOn() {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
  // An empty name skips the lookup, so leaving before any release works.
  if (GameObject* last = releasedItem.empty() ? nullptr : GameObject::Find(releasedItem))
    if (auto* volume = last->GetComponent<engine::Collider>()) volume->SetEnabled(false);
  const int next = NextLevel(StagesParser::currSetIndex, StagesParser::currStageIndex);
  // After the last level the shared position stays unchanged.
  if (next < 0) {
    engine::Log::Warning("[ScenaReklama] no runner level after world " +
                         std::to_string(StagesParser::currSetIndex + 1) + " stage " +
                         std::to_string(StagesParser::currStageIndex + 1) + "; back to the hub");
    engine::SceneManager::LoadSceneAsync(1);
    return;
  }
  // The level about to play is the next one, so its result lands on it; its
  // world's scene plays the current level.
  StagesParser::currSetIndex = next / StagesParser::kLevelsPerWorld;
  // Level 21 splits into world 1, stage 1, while currentLevel counts from 1 and becomes 22.
  StagesParser::currStageIndex = next % StagesParser::kLevelsPerWorld;
  StagesParser::currentLevel = next + 1;
  engine::SceneManager::LoadSceneAsync(run::WorldLevelBuildIndex(StagesParser::currSetIndex));
}

void ScenaReklama::Press() {
  GameObject* obj = menus::PointerPick::Object();
  clickedItem = obj ? obj->name() : "";
  if (clickedItem != "Button_Continue" && clickedItem != "Button_Subscribe") return;
  pressed_ = obj;
  originalScale = obj->transform()->localScale();
  obj->transform()->SetLocalScale(originalScale * 0.8f);
}

void ScenaReklama::Release() {
  releasedItem = menus::PointerPick::Name();
  GameObject* pressed = pressed_.Get();
  // Cleared at once, so a release without a button press before it ends at the next check.
  pressed_ = nullptr;
  if (!pressed) return;
  pressed->transform()->SetLocalScale(originalScale);
  if (clickedItem == "Button_Subscribe") {
    if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
    OpenKeyboard();
  }
}

}  // namespace game::runner::endscene
