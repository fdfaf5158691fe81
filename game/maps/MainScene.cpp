#include "game/maps/MainScene.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"

namespace game::maps {

using frame::LanguageManager;
using frame::StagesParser;

void MainScene::DeclareMethods(engine::MethodTable& t) {
  t.Add("PromeniZastavuNaOsnovuImena", &MainScene::PromeniZastavuNaOsnovuImena);
}

int MainScene::FlagNumber(std::string_view language) {
  for (std::size_t i = 0; i < LanguageManager::kLanguages.size(); ++i)
    if (LanguageManager::kLanguages[i] == language) return static_cast<int>(i) + 1;
  return 0;
}

void MainScene::PromeniZastavuNaOsnovuImena() {
  const std::string& language = LanguageManager::chosenLanguage;
  if (StagesParser::languageBefore != language) {
    StagesParser::jezikPromenjen = 1;
    engine::PlayerPrefs::SetInt(frame::PlayerPrefsKeys::JEZIK_PROMENJEN, 1);
    engine::PlayerPrefs::Save();
  }
  if (engine::GameObject* flag = engine::GameObject::FindWithTag("Zastava")) {
    auto* renderer = flag->GetComponent<engine::Renderer>();
    const bool showsDefault = renderer && renderer->sharedMaterial() &&
                              renderer->sharedMaterial()->mainTexture == "Zastave/0";
    if (renderer && (StagesParser::jezikPromenjen == 1 || (showsDefault && language != "_en"))) {
      const std::string picture = "Zastave/" + std::to_string(FlagNumber(language));
      if (engine::Texture2D::Load(picture)) renderer->material().mainTexture = picture;
    }
  }
  LanguageManager::RefreshTexts();
  StagesParser::LoadingPoruke.clear();
  StagesParser::RedniBrojSlike.clear();
  StagesParser::UcitajLoadingPoruke();
}

void MainScene::CreateTapTargets() {
  float x = -5;
  for (std::string_view name : kTapTargets) {
    auto* target = engine::GameObject::Create(std::string(name));
    target->transform()->SetPosition({x, 0, 0});
    target->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.5f});
    x += 2;
  }
}

void MainScene::Update() {
  bool began = engine::Input::touchCount() > 0
                   ? engine::Input::GetTouch(0).phase == engine::TouchPhase::Began
                   : engine::Input::GetMouseButtonDown(0);
  if (!began) return;
  auto* camera = engine::Camera::main();  // a scan of every camera: only on a tap
  if (!camera) return;
  engine::Vector3 screen = engine::Input::touchCount() > 0
                               ? engine::Vector3(engine::Input::GetTouch(0).position.x,
                                                 engine::Input::GetTouch(0).position.y, 0)
                               : engine::Input::mousePosition();
  engine::Vector3 world = camera->ScreenToWorldPoint(screen);
  auto* hit = engine::Physics2D::OverlapPoint({world.x, world.y});
  if (!hit) return;
  lastTapped = hit->gameObject()->name();
  onTargetTapped.Invoke(lastTapped);
}

}  // namespace game::maps
