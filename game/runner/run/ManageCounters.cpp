// The run manager's door to the run's coins and points.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/run/Manage.h"

namespace game::runner::run {
namespace {

void Show(engine::TextMesh* label, int value) {
  if (!label) return;
  label->text = std::to_string(value);
  if (auto* effects = label->GetComponent<frame::TextMeshEffects>())
    effects->RefreshTextOutline(false, true, true);
}

// The HUD's coin count: the run manager's label, or the scene's by name
// while no manager has found it.
engine::TextMesh* CoinsLabel() {
  if (Manage* m = Manage::Instance(); m && m->coinsCollectedText) return m->coinsCollectedText.Get();
  auto* hud = engine::GameObject::Find("CoinsGamePlayText");
  return hud ? hud->GetComponent<engine::TextMesh>() : nullptr;
}

}  // namespace

void Manage::AddCoins(int n, CoinMission mission) {
  coinsCollected += n;
  if (auto* missions = missions::MissionManager::Instance();
      missions && mission == CoinMission::told)
    missions->CoinEvent(coinsCollected);
  Show(CoinsLabel(), coinsCollected);
  CoinsAdded.Invoke(n);
}

void Manage::AddPoints(int n) {
  points += n;
  Show(pointsText.Get(), points);
  PointsAdded.Invoke(n);
}

}  // namespace game::runner::run
