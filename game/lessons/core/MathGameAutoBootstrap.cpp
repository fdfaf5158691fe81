/*
 * Starts a lesson whenever the lesson scene comes up. RegisterHooks installs two launch hooks: the
 * one before the first scene subscribes OnSceneLoaded to scene loads, the one after it checks the
 * scene that is then active. Both paths end in EnsureAndStart, which adds a manager, light and
 * camera where none is found, then loads the lesson named by the stored id.
 */
#include "game/lessons/core/MathGameAutoBootstrap.h"

#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/lessons/core/MathGameManager.h"

namespace MathGame::Core {
namespace {

// The subscription and the engine it belongs to: ids are per engine.
struct Subscription {
  engine::Engine* owner = nullptr;
  engine::Event<engine::Scene&, engine::LoadSceneMode>::Id id = 0;
};
Subscription s_subscription;

engine::Camera* EnsureMainCamera() {
  engine::Camera* main = engine::Camera::main();
  if (!main) {
    engine::GameObject* obj = engine::GameObject::Create("Main Camera");
    obj->SetTag("MainCamera");
    main = obj->AddComponent<engine::Camera>();
  }
  // The other cameras found are switched off, which leaves one to show the lesson.
  for (auto* other : engine::FindObjectsOfType<engine::Camera>(true))
    if (other != main) other->SetEnabled(false);
  // Set on a found camera as well as a new one, so the lesson's view doesn't depend on how the
  // scene placed it.
  main->transform()->SetPosition({0, 0.5f, -10});
  main->transform()->SetRotation(engine::Quaternion::identity());
  main->SetOrthographic(true);
  main->SetOrthographicSize(5);
  main->SetClearFlags(engine::CameraClearFlags::Skybox);
  main->SetCullingMask(-1);
  return main;
}

void EnsureLight() {
  // One light of whatever type is enough, and it keeps its own settings.
  if (engine::FindObjectOfType<engine::Light>(true)) return;
  engine::GameObject* obj = engine::GameObject::Create("Directional Light");
  auto* light = obj->AddComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = engine::Color::white();
  light->intensity = 1.1f;
  obj->transform()->SetRotation(engine::Quaternion::Euler(50, -30, 0));
}

}  // namespace

void MathGameAutoBootstrap::RegisterHooks() {
  // A new launch: an earlier engine's subscription is not this one's, even
  // when the new engine sits at the old one's address.
  s_subscription = {};
  auto& e = engine::Engine::Current();
  e.AddLaunchHook(engine::LaunchPoint::BeforeFirstScene, &OnBeforeSceneLoad);
  e.AddLaunchHook(engine::LaunchPoint::AfterFirstScene, &OnAfterSceneLoad);
}

void MathGameAutoBootstrap::OnBeforeSceneLoad() {
  auto& e = engine::Engine::Current();
  auto& loaded = engine::SceneManager::sceneLoaded();
  // A second call within the same engine would otherwise leave OnSceneLoaded subscribed twice and
  // start the lesson twice per load.
  if (s_subscription.owner == &e) loaded.Remove(s_subscription.id);
  s_subscription = {&e, loaded.Add(&OnSceneLoaded)};
}

void MathGameAutoBootstrap::OnAfterSceneLoad() {
  if (engine::SceneManager::GetActiveScene().name() == SceneName) EnsureAndStart();
}

void MathGameAutoBootstrap::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
  if (scene.name() == SceneName) EnsureAndStart();
}

// The folder is cut before the extension, so a dot in a folder name does no harm: "a.b/lesson_05"
// gives "lesson_05". Only the last extension goes, so "x.y.json" gives "x.y". The text ".json"
// gives an empty id, which EnsureAndStart replaces by the default.
std::string MathGameAutoBootstrap::BareLessonId(const std::string& stored) {
  std::string name = stored;
  if (auto slash = name.find_last_of("/\\"); slash != std::string::npos)
    name = name.substr(slash + 1);
  if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
  return name;
}

void MathGameAutoBootstrap::EnsureAndStart() {
  auto* manager = engine::FindObjectOfType<MathGameManager>(false);
  if (!manager)
    manager = engine::GameObject::Create("MathGameManager")->AddComponent<MathGameManager>();
  EnsureLight();
  EnsureMainCamera();
  engine::Time::SetTimeScale(1);
  for (auto* door : engine::FindObjectsOfType<game::frame::LoadingDoor>(true)) {
    // Detached before it is activated, so that the door no longer depends on a parent's state.
    door->transform()->SetParent(nullptr, true);
    door->gameObject()->SetActive(true);
  }
  const std::string stored = engine::PlayerPrefs::GetString(
      std::string(game::frame::PlayerPrefsKeys::MATH_GAME_LESSON_ID), "");
  std::string id = BareLessonId(stored);
  if (id.empty()) {
    engine::Log::Warning(
        "[MathGameAutoBootstrap] 未读取到 MathGame_LessonId，回退到默认课节 lesson_02_count");
    id = DefaultLessonId;
  }
  // The default above covers an empty id only. An id whose lesson fails to load starts no level.
  if (manager->LoadLesson(id)) manager->StartCurrentLevel();
}

}  // namespace MathGame::Core
