/*
 * Builds the castle's game scene in code and registers it together with the menu. BuildKnightGame
 * runs the helpers in a fixed order: templates are registered before anything is made from them,
 * and the camera and MyManager exist before the background and HUD that take them. MyManager is
 * the shared store: BuildLevelData fills its per-level positions, BuildBackground its pictures,
 * and BuildKnightHud receives it as well. The level manager and loader come last, when the objects
 * around them stand.
 */
#include "game/sidegames/platformer/PlatformerScenes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/platformer/Checkpoint.h"
#include "engine/platformer/FollowCamera.h"
#include "engine/platformer/HUDManager.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIObject.h"
#include "game/frame/ui/DialogStyle.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/input/InputManager.h"
#include "game/sidegames/platformer/input/KnightTouchControls.h"
#include "game/sidegames/platformer/level/KnightLevels.h"
#include "game/sidegames/platformer/level/LevelLoader.h"
#include "game/sidegames/platformer/level/LevelManager.h"
#include "game/sidegames/platformer/level/TileTemplates.h"
#include "game/sidegames/platformer/objects/KnightTemplate.h"
#include "game/sidegames/platformer/objects/LevelObjectTemplates.h"
#include "game/sidegames/platformer/objects/ObjectPooling.h"
#include "game/sidegames/platformer/screens/KnightHud.h"
#include "game/sidegames/platformer/screens/KnightUi.h"
#include "game/sidegames/platformer/screens/PauseGame.h"
#include "game/sidegames/platformer/state/AdsControl.h"
#include "game/sidegames/platformer/state/Audio.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer {
namespace knight_ui = screens::knight_ui;
using input::BuildKnightTouchControls;
using input::InputManager;
using level::KnightBridge;
using level::KnightLevel;
using level::LevelLoader;
using level::LevelManager;
using level::LoadKnightLevels;
using level::RegisterTileTemplates;
using objects::kAIBloodTemplate;
using objects::kBridgeTemplate;
using objects::kCheckpointFlagTemplate;
using objects::kCoinTemplate;
using objects::kCrumbleBlockTemplate;
using objects::kEnemyTemplate;
using objects::kGemTemplate;
using objects::kKnightTemplate;
using objects::kMovingPlatformTemplate;
using objects::kPrincessTemplate;
using objects::kStarTemplate;
using objects::kSwitchTemplate;
using objects::kTntTemplate;
using objects::kWoodBoxTemplate;
using objects::kWoodParTemplate;
using objects::ObjectPooling;
using objects::RegisterKnightTemplate;
using objects::RegisterLevelObjectTemplates;
using objects::SetBridgeLength;
using screens::BuildKnightHud;
using screens::PauseGame;
using state::AdsControl;
using state::MyManager;

namespace {

using engine::GameObject;
namespace kit = engine::platformer;

// Half of 12 units, so the view is as high as the 12 rows of a built-in map.
constexpr float kViewHalfHeight = 6;

// Behind the level, drawn by the main camera: the picture of the level's group.
void BuildBackground(engine::Camera* camera, MyManager& my) {
  GameObject* canvasObject = engine::ui::CreateCanvas("Background");
  auto* canvas = canvasObject->GetComponent<engine::ui::Canvas>();
  canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
  canvas->SetWorldCamera(camera);
  // The low order keeps the picture behind canvases with a higher one.
  canvas->SetSortingOrder(-100);
  GameObject* picture = engine::ui::CreateUIObject("Picture", canvasObject);
  knight_ui::Stretch(picture);
  auto* image = picture->AddComponent<engine::ui::Image>();
  // The picture is stretched over its canvas and would otherwise be a target for touches.
  image->SetRaycastTarget(false);
  for (const char* name : {"meadow", "dusk", "night", "snow"})
    my.bgSpr.push_back(engine::Sprite::Load(std::string("Platformer/Backgrounds/") + name));
  // The first picture, "meadow", shows until another is set through my.bg; bgSpr keeps the order
  // of the names above.
  image->SetSprite(my.bgSpr[0]);
  my.bg = image;
}

engine::Camera* BuildCamera() {
  GameObject* cam = frame::CreateSceneCamera("Main Camera");
  auto* camera = cam->GetComponent<engine::Camera>();
  camera->SetOrthographicSize(kViewHalfHeight);
  camera->SetBackgroundColor({0.55f, 0.8f, 0.95f, 1});
  auto* follow = cam->AddComponent<kit::FollowCamera>();
  // Equal limits hold the zoom at the camera's own size.
  follow->minimumZoom = follow->maximumZoom = kViewHalfHeight;
  follow->smoothing = 0;
  // A function, not a value, because the LevelManager is created after the camera. Until there is
  // one, the result is nullopt, meaning no bounds.
  follow->boundsSource = []() -> std::optional<engine::Bounds> {
    if (LevelManager* lm = LevelManager::Instance()) return lm->LevelBounds;
    return std::nullopt;
  };
  return camera;
}

void BuildHud(MyManager& my) {
  // An event system that is already there is kept, so the scene does not get a second one.
  if (!GameObject::Find("EventSystem"))
    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
  GameObject* canvas = engine::ui::CreateCanvas("HUD");
  frame::DialogStyle::ScaleFromFullHd(canvas);
  auto* hud = canvas->AddComponent<kit::HUDManager>();
  GameObject* name = engine::ui::CreateUIObject("LevelName", canvas);
  auto* rt = engine::ui::RectOf(name);
  // Anchored to both top corners, the label is as wide as the canvas: the size adds 0 to the width
  // and sets 80 as the height. The pivot at the top makes it hang down from the edge.
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, 80});
  auto* label = name->AddComponent<engine::ui::Text>();
  label->SetFont("ARIBLK");
  label->SetFontSize(40);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  hud->levelName = label;
  GameObject* fader = engine::ui::CreateUIObject("Fader", canvas);
  knight_ui::Stretch(fader);
  auto* black = fader->AddComponent<engine::ui::Image>();
  // Alpha 0 keeps the full-screen fader invisible at first, and without raycasts it does not catch
  // the touches meant for the controls under it.
  black->SetColor({0, 0, 0, 0});
  black->SetRaycastTarget(false);
  hud->fader = black;
  // This has to come before the pause screen is set: the next statement reads PauseGame from the
  // canvas without a null check.
  BuildKnightHud(canvas, my);
  // The pause key shows the same panel as the pause button.
  hud->pauseScreen = canvas->GetComponent<PauseGame>()->pausesplas.Get();
  BuildKnightTouchControls(canvas);
}

void BuildServices() {
  AdsControl::Instance();
  InputManager::Instance();
  state::Audio::Build({"Meadow", "Castle"});
  // The pools below hold only template names, and BuildLevelData creates objects from these
  // templates right after this function.
  RegisterLevelObjectTemplates();
  auto* pools = GameObject::Create("ObjectPooling")->AddComponent<ObjectPooling>();
  pools->gem = kGemTemplate;
  pools->woodPar = kWoodParTemplate;
  pools->bullet = kStarTemplate;
  pools->aiblood = kAIBloodTemplate;
}

// Puts one new instance at each point; an empty list places nothing.
void PlaceAll(const std::vector<engine::Vector3>& points, const char* templ) {
  for (engine::Vector3 p : points)
    engine::Templates::Instantiate(templ)->transform()->SetPosition(p);
}

void PlaceLevelObjects(const KnightLevel& level) {
  PlaceAll(level.enemies, kEnemyTemplate);
  PlaceAll(level.woodBoxes, kWoodBoxTemplate);
  PlaceAll(level.tnt, kTntTemplate);
  PlaceAll(level.crumbleBlocks, kCrumbleBlockTemplate);
  PlaceAll(level.movingPlatforms, kMovingPlatformTemplate);
  PlaceAll(level.switches, kSwitchTemplate);
  // A bridge has a length besides its position, so it cannot go through PlaceAll.
  for (const KnightBridge& b : level.bridges) {
    GameObject* bridge = engine::Templates::Instantiate(kBridgeTemplate);
    bridge->transform()->SetPosition(b.at);
    SetBridgeLength(bridge, b.length);
  }
}

// Stores the positions of all levels in MyManager, but creates objects only for the selected one.
MyManager* BuildLevelData() {
  std::vector<KnightLevel> levels = LoadKnightLevels();
  auto* my = GameObject::Create("MyManager")->AddComponent<MyManager>();
  // The four lists grow together, so one index means the same level in each. The respawn point
  // begins as the start point.
  for (const KnightLevel& l : levels) {
    my->playerPos.push_back(l.playerPos);
    my->levelBoundCenter.push_back(l.boundCenter);
    my->levelBoundExtends.push_back(l.boundExtends);
    my->respawnPos.push_back(l.playerPos);
  }
  int i = state::KnightState::Current().selectedLevel();
  // With 24 levels the valid indexes are 0 to 23. For any other the manager is still returned,
  // with its lists filled but no level objects placed.
  if (i < 0 || i >= int(levels.size())) return my;
  int n = 0;
  for (engine::Vector3 p : levels[i].checkpoints) {
    // Names count from 1: "Checkpoint1", "Checkpoint2" and so on.
    auto* cp = GameObject::Create("Checkpoint" + std::to_string(++n));
    cp->transform()->SetPosition(p);
    cp->AddComponent<kit::Checkpoint>();
    // The first checkpoint gets no flag: three points make three checkpoints and two flags.
    if (n > 1) engine::Templates::Instantiate(kCheckpointFlagTemplate)->transform()->SetPosition(p);
  }
  // The princess is optional, and a level without one places none.
  if (levels[i].princess)
    engine::Templates::Instantiate(kPrincessTemplate)
        ->transform()
        ->SetPosition(*levels[i].princess);
  for (engine::Vector3 p : levels[i].coins)
    engine::Templates::Instantiate(kCoinTemplate)->transform()->SetPosition(p);
  PlaceLevelObjects(levels[i]);
  return my;
}

}  // namespace

void BuildKnightGame() {
  RegisterTileTemplates();
  RegisterKnightTemplate();
  engine::Camera* camera = BuildCamera();
  BuildServices();
  // The background and the HUD both take this manager by reference, so it has to be built before
  // them.
  MyManager* my = BuildLevelData();
  BuildBackground(camera, *my);
  BuildHud(*my);
  auto* manager = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  manager->characterTemplate = kKnightTemplate;
  GameObject::Create("Level")->AddComponent<LevelLoader>();
  // Runs after the objects above are created, so an extension can look them up. An unset function
  // is skipped.
  if (KnightExtensions::buildGameScene) KnightExtensions::buildGameScene();
  frame::CreateBackKey();  // to the castle's menu
}

// Whoever sets KnightExtensions must do so after this call, or the reset clears it. The scenes
// themselves are built by the stored functions, not here.
void Register() {
  KnightExtensions::Reset();  // per launch: the folders above hand theirs in again
  engine::SceneManager::Register("KnightMenu", 40, [](engine::Scene&) { BuildKnightMenu(); });
  engine::SceneManager::Register("KnightGame", 41, [](engine::Scene&) { BuildKnightGame(); });
}

}  // namespace game::sidegames::platformer
