#include "game/runner/run/Manage.h"

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::run {

using player::MonkeyController2D;

void Manage::DeclareMethods(engine::MethodTable& t) {
  t.Add("WaitForSave", &Manage::WaitForSave);
  t.Add("ShowKeepPlayingScreen", &Manage::ShowKeepPlayingScreen);
  t.Add("showFailedScreen", &Manage::showFailedScreen);
}

void Manage::Awake() { instance = this; }

Manage* Manage::Instance() {
  if (!instance) instance = engine::FindObjectOfType<Manage>(true);
  return instance.Get();
}

bool Manage::GoScreenWaiting() const {
  auto* go = engine::GameObject::Find("GO screen");
  return go && go->activeInHierarchy();
}

bool Manage::ReleasedOnGoScreen() const {
  if (!engine::Input::GetMouseButtonUp(0)) return false;
  auto* go = engine::GameObject::Find("GO screen");
  auto* box = go ? go->GetComponent<engine::Collider2D>() : nullptr;
  auto* cam = engine::Camera::main();
  if (!box || !box->enabled() || !cam) return false;
  engine::Vector3 m = engine::Input::mousePosition();
  engine::Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, -cam->transform()->position().z});
  return box->OverlapPoint({w.x, w.y});
}

void Manage::Update() {
  if (!GoScreenWaiting()) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Space) || ReleasedOnGoScreen()) BeginRun();
}

void Manage::BeginRun() {
  auto* go = engine::GameObject::Find("GO screen");
  if (go) {
    // Inert from here on: neither a tap nor Space starts the run twice.
    if (auto* box = go->GetComponent<engine::Collider2D>()) box->SetEnabled(false);
    go->SetActive(false);
  }
  pauseEnabled = true;
  pocniVreme = true;
  if (frame::StagesParser::bossStage && bossEntrance) {
    bossEntrance();
    return;
  }
  engine::Time::SetTimeScale(1);
  auto* monkey = MonkeyController2D::Instance();
  if (!monkey) {
    engine::Log::Error("[Manage] the run began without a monkey");
    return;
  }
  monkey->state = MonkeyController2D::State::running;
  if (monkey->animator) monkey->animator->SetBool("Run", true);
  if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_Run();
  if (distanceMission) monkey->measureDistance = monkey->misijaSaDistance = true;
}

void Manage::ShowKeepPlayingScreen() {
  ++lossReports;
  engine::Log::Info("[Manage] keep playing?");
}

void Manage::showFailedScreen() {
  ++lossReports;
  engine::Log::Info("[Manage] level failed");
}

engine::Routine Manage::WaitForSave() {
  co_await engine::WaitUntil{[] { return frame::StagesParser::saving; }};
  if (enableWinButtons) enableWinButtons();
  frame::StagesParser::saving = false;
}

}  // namespace game::runner::run
