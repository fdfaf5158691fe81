/*
 * Runs a map screen of islands that the player drags sideways. Awake calls InitWorlds, which
 * unlocks islands from the progress held in StagesParser and fills their labels; Start then trims
 * the panels of those still covered, so it relies on Awake's results. Each frame Update passes the
 * pointer through Press, Drag, Coast and Release, which share pomerajX and the moved, released and
 * bounce flags. A release that RecordRelease accepts goes to Dispatch, which stores the chosen
 * island in StagesParser before LoadIsland plays the door animation and changes scene.
 */
#include "game/maps/worldmaps/AllMapsManageFull.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/privacy/Analytics.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/frame/text/Phrases.h"

namespace game::maps {

using engine::Log;
using frame::PlaySounds;
using frame::StagesParser;

namespace {

constexpr const char* kHolder = "AllWorlds_holder";

engine::GameObject* Under(std::string_view root, const std::string& path) {
  return engine::GameObject::Find(std::string(root) + "/" + path);
}

// Does nothing for a null object or one without a TextMesh, so callers can pass a lookup's result
// straight in.
void SetLabel(engine::GameObject* obj, const std::string& text) {
  if (!obj) return;
  if (auto* label = obj->GetComponent<engine::TextMesh>()) label->text = text;
}

void Refresh(engine::GameObject* obj, bool fit) {
  if (!obj) return;
  if (auto* effects = obj->GetComponent<frame::TextMeshEffects>())
    effects->RefreshTextOutline(fit, false, false);
}

// The stars field ("level#stars#points") of a saved level entry; "" when absent.
std::string StarsField(const std::string& entry) {
  const auto first = entry.find('#');
  if (first == std::string::npos) return "";
  // In "5#2#300" the marks sit at 1 and 3, so one character from index 2 is taken: "2". With no
  // second mark, as in "5#2", the rest of the string is the field.
  const auto second = entry.find('#', first + 1);
  return entry.substr(first + 1, second == std::string::npos ? std::string::npos
                                                             : second - first - 1);
}

int ToInt(const std::string& text) {
  // from_chars leaves value alone when it finds no number, so an empty field reads as 0, while
  // "-1" reads as -1. It does not throw.
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The titles' rows: MapAll rows of the islands, in table order; none when
// the table is not loaded.
std::vector<Configs::MapAllData> IslandRows(bool& loaded) {
  auto table = frame::ConfigManager::Instance().Get<Configs::MapAll>();
  // Tells an absent table from one without island rows, since both return an empty list and
  // callers treat them differently.
  loaded = table != nullptr;
  std::vector<Configs::MapAllData> rows;
  if (table)
    for (const auto& row : table->mDataMap.values())
      if (row.world_type == 1) rows.push_back(row);
  return rows;
}

}  // namespace

void AllMapsManageFull::DeclareMethods(engine::MethodTable& t) {
  t.Add("AnimacijaOblakaOstrvo", &AllMapsManageFull::AnimacijaOblakaOstrvo);
}

// Gives a name's place in the list plus one, which is its index into Klik: "0" gives 1,
// "HouseShop" 6 and "ButtonBackToMenu" 9. Reordering the list would break the Klik[9] test in
// Dispatch. An unlisted name gives 0.
int AllMapsManageFull::PressCode(std::string_view name) {
  static constexpr std::string_view kNames[] = {"0",         "1",           "2",
                                                "3",         "4",           "HouseShop",
                                                "HolderBonus", "HolderShipFreeCoins",
                                                "ButtonBackToMenu"};
  for (int i = 0; i < 9; ++i)
    if (name == kNames[i]) return i + 1;
  return 0;
}

// Taking the smallest of the three keeps every loop bounded by it inside SetsInGame, even when
// totalSets claims more sets than are present.
int AllMapsManageFull::IslandCount() const {
  return std::min({StagesParser::totalSets, static_cast<int>(StagesParser::SetsInGame.size()),
                   kIslands});
}

// ---- waking and starting ----

void AllMapsManageFull::Awake() {
  frame::Analytics::Track("enter_world_maps", std::nullopt, "world_maps");
  _GUI = engine::GameObject::Find("_GUI/INTERFACE HOLDER");
  if (engine::GameObject* cam = engine::GameObject::Find("GUICamera"))
    guiCamera = cam->GetComponent<engine::Camera>();
  KliknutoNa = 0;
  ComputeLimits(kTag);
  InitWorlds();
  FocusCamera(kTag);
}

void AllMapsManageFull::Start() {
  makniPopup = 0;
  changeLanguage();
  if (frame::Loading* overlay = frame::Loading::Instance())
    overlay->StartRoutine(overlay->UcitanaScena(guiCamera.Get(), 3, 0));
  // Coming from another menu screen the music plays on.
  if (PlaySounds::musicOn &&
      !(PlaySounds::BackgroundMusic_Menu && PlaySounds::BackgroundMusic_Menu->isPlaying()))
    PlaySounds::Play_BackgroundMusic_Menu();
  if (engine::GameObject* gui = _GUI.Get())
    if (engine::Transform* topLeft = gui->transform()->Find("_TopLeft"))
      AnchorToViewport(topLeft->gameObject(), 0);
  AnchorToViewport(engine::GameObject::Find("FB Login"), 0.91f);
  // The interface's total, not an island's label of the same name.
  if (engine::GameObject* gui = _GUI.Get())
    if (engine::Transform* total = gui->transform()->Find("TotalStars"))
      AnchorToViewport(total->gameObject(), 0.89f);
  for (int i = 0; i < IslandCount(); ++i) {
    const std::string island = std::to_string(i);
    for (const char* label :
         {"/TotalStars/Stars Number", "/LevelsHolder/LevelText", "/LevelsHolder/LevelValue"})
      Refresh(Under(kHolder, island + label), false);
  }
  ApplyPadlocks();
}

// Moves only x, keeping y and z, so the object holds its place across the view at different aspect
// ratios. It needs guiCamera, which Awake finds, and does nothing without it.
void AllMapsManageFull::AnchorToViewport(engine::GameObject* obj, float viewportX) {
  engine::Camera* camera = guiCamera.Get();
  if (!obj || !camera) return;
  engine::Vector3 p = obj->transform()->position();
  p.x = camera->ViewportToWorldPoint({viewportX, 0, 0}).x;
  obj->transform()->SetPosition(p);
}

void AllMapsManageFull::changeLanguage() {
  engine::GameObject* label = engine::GameObject::Find("Coming Soon");
  SetLabel(label, "Coming Soon");
  Refresh(label, true);
}

// Works on islands whose cover is still active after InitWorlds. The nearest locked one keeps its
// full panel and the later ones lose most of theirs: with 2, 3 and 4 locked, 2 stays whole while 3
// and 4 go through UgasiOstrvce. The count starts at 1 because island 0 is not subject to locking.
void AllMapsManageFull::ApplyPadlocks() {
  bool firstLocked = true;
  for (int i = 1; i < IslandCount(); ++i) {
    const std::string cover = "HolderClouds" + std::to_string(i);
    engine::GameObject* clouds = Under(kHolder, cover);
    if (!clouds || !clouds->activeSelf()) continue;
    Refresh(Under(kHolder, cover + "/CloudsMove/AllMapsKatanac/Stars Number"), false);
    Refresh(Under(kHolder, cover + "/CloudsMove/AllMapsKatanac/Level Text"), false);
    if (engine::GameObject* levels = Under(kHolder, std::to_string(i) + "/LevelsHolder"))
      levels->SetActive(false);
    if (StagesParser::unlockedWorlds[i]) continue;  // its cover is about to open
    if (firstLocked)
      firstLocked = false;
    else
      UgasiOstrvce(i);
  }
}

void AllMapsManageFull::UgasiOstrvce(int index) {
  static constexpr const char* kParts[] = {
      "Level Number", "Level Text", "Fields/BlueFields/BlueField2", "Fields/BlueFields/BlueField4",
      "Fields/BlueFields/WhiteFields/WhiteField2", "Fields/BlueFields/WhiteFields/WhiteField3",
      "Fields/TextField2", "Fields/Senka", "Fields/LastIslandIconHOLDER"};
  const std::string panel = "HolderClouds" + std::to_string(index) + "/CloudsMove/AllMapsKatanac/";
  for (const char* part : kParts)
    if (engine::GameObject* obj = Under(kHolder, panel + part)) obj->SetActive(false);
}

// ---- unlocking and texts ----

void AllMapsManageFull::InitWorlds() {
  bool loaded = false;
  const std::vector<Configs::MapAllData> rows = IslandRows(loaded);
  constexpr int perIsland = StagesParser::kLevelsPerWorld;
  for (int i = 0; i < IslandCount(); ++i) {
    const frame::Set& set = StagesParser::SetsInGame[i];
    const bool hasRow = i < static_cast<int>(rows.size());
    // An island needs enough stars and, once the table is loaded, a row of its own. One that fails
    // this test keeps its unlockedWorlds flag and its cover as they were.
    if (i >= 1 && StagesParser::currentStarsNEW >= set.starRequirement && (hasRow || !loaded)) {
      // Enough stars alone do not open an island: the last level of the one before must have at
      // least one. With 20 levels per island, island 2 looks at entry 39.
      if (ToInt(StarsField(StagesParser::allLevels[i * perIsland - 1])) < 1) {
        StagesParser::unlockedWorlds[i] = false;
      } else {
        std::string& first = StagesParser::allLevels[i * perIsland];
        // Stars of "-1" mark a level not yet opened. With 20 levels per island, island 2's first
        // entry, index 40, becomes "41#0#0"; any other value is progress and is kept.
        if (StarsField(first) == "-1") {
          first = std::to_string(i * perIsland + 1) + "#0#0";
          StagesParser::StarsPoNivoima[i * perIsland] = 0;
        }
        StagesParser::unlockedWorlds[i] = true;
        StagesParser::lastUnlockedWorldIndex = i;
        // A newly opened island plays its cloud animation once. Clearing the flag makes the next
        // visit take the other branch, which hides the cover at once.
        if (StagesParser::openedButNotPlayed[i]) {
          StartRoutine(AnimacijaOblakaOstrvo(i));
          StagesParser::openedButNotPlayed[i] = false;
        } else if (engine::GameObject* cover = Under(kHolder, "HolderClouds" + std::to_string(i))) {
          cover->SetActive(false);
        }
      }
    }
    const std::string island = std::to_string(i);
    // Three stars per level: 7 stars on a set of 20 levels shows "7/60".
    SetLabel(Under(kHolder, island + "/TotalStars/Stars Number"),
             std::to_string(set.currentStarsInStageNEW) + "/" + std::to_string(set.stagesOnSet * 3));
    SetLabel(Under(kHolder, island + "/LevelsHolder/LevelValue"),
             std::to_string(StagesParser::maxLevelNaOstrvu[i]) + "/20");
    if (i >= 1) {
      const std::string panel = "HolderClouds" + island + "/CloudsMove/AllMapsKatanac/";
      SetLabel(Under(kHolder, panel + "Stars Number"), std::to_string(set.starRequirement));
      SetLabel(Under(kHolder, panel + "Level Text"), frame::LanguageManager::Level);
    }
  }
  if (loaded) {
    FillTitles();
  } else {
    // The titles follow once the table is in; the unlocks do not wait for it.
    engine::Ref<AllMapsManageFull> self(this);
    frame::ConfigManager::Instance().GetOrLoadConfigAsync<Configs::MapAll>([self](auto) {
      if (self) self->FillTitles();
    });
  }
  if (engine::GameObject* gui = _GUI.Get())
    if (engine::Transform* total = gui->transform()->Find("TotalStars/Stars Number")) {
      SetLabel(total->gameObject(), std::to_string(StagesParser::currentStarsNEW) + "/" +
                                        std::to_string(StagesParser::totalStars));
      Refresh(total->gameObject(), false);
    }
}

// Fetches the rows again because it also runs from the load callback, when those InitWorlds read
// are out of date. An island without a row is logged and gets an empty title.
void AllMapsManageFull::FillTitles() {
  bool loaded = false;
  const std::vector<Configs::MapAllData> rows = IslandRows(loaded);
  engine::GameObject* holder = engine::GameObject::Find(kHolder);
  if (!holder) return;
  for (int i = 0; i < IslandCount(); ++i) {
    const bool hasRow = i < static_cast<int>(rows.size());
    if (!hasRow)
      Log::Error(std::string(kTag) + " MapAll 缺少岛屿配置: world_index=" + std::to_string(i + 1));
    // Through the transform: a covered island's labels are hidden.
    if (engine::Transform* t = holder->transform()->Find(std::to_string(i) + "/LevelsHolder/LevelText"))
      SetLabel(t->gameObject(), hasRow ? frame::Phrases::Say(rows[i].world_title) : "");
  }
}

// The cover is looked up after the wait, so one that has disappeared by then is skipped rather
// than reached through a stale pointer.
engine::Routine AllMapsManageFull::AnimacijaOblakaOstrvo(int index) {
  co_await engine::WaitForSeconds{kCloudDelay};
  if (engine::GameObject* clouds = Under(kHolder, "HolderClouds" + std::to_string(index) + "/CloudsMove"))
    if (auto* animation = clouds->GetComponent<engine::Animation>()) animation->Play("CloudsOpenMap");
}

// ---- taps ----

std::string AllMapsManageFull::RaycastFunction(engine::Vector3 screen) {
  std::string name = HitName(guiCamera.Get(), screen, engine::Physics2D::DefaultRaycastLayers);
  if (name.empty()) name = HitName(engine::Camera::main(), screen, engine::Physics2D::DefaultRaycastLayers);
  return name;
}

// Press, drag and release can each fall in one frame, and the order decides the result. Coast runs
// before Release, so the glide a release sets off begins on the next frame. An open popup stops
// dragging only; presses and releases still get through, which Button_CheckOK needs.
void AllMapsManageFull::Update() {
  BackKey();
  if (PointerDown()) Press(PointerPosition());
  if (PointerHeld() && makniPopup == 0) Drag(PointerPosition());
  Coast();
  if (PointerUp()) Release(PointerPosition());
}

void AllMapsManageFull::Press(engine::Vector3 screen) {
  clickedItem = RaycastFunction(screen);
  RecordPress(screen);
  // A name that PressCode does not list leaves KliknutoNa unchanged here.
  if (const int code = PressCode(clickedItem)) KliknutoNa = Klik[code];
}

void AllMapsManageFull::Drag(engine::Vector3 screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  endX = screen.x;
  // Moving 90 pixels right gives pomerajX 2 and shifts the camera 1.5 units left, so the map
  // follows the pointer. The last value stays behind as Coast's starting speed.
  pomerajX = (endX - startX) / 45;
  if (pomerajX != 0) moved = true;
  engine::Vector3 p = camera->transform()->position();
  p.x -= 0.75f * pomerajX;
  camera->transform()->SetPosition(p);
  ClampCameraX();
  // The next frame measures from here, so each step counts only the movement since the last one.
  startX = endX;
}

void AllMapsManageFull::Coast() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !released || std::fabs(pomerajX) <= 0.0001f) return;
  engine::Vector3 p = camera->transform()->position();
  // Within 0.25 of a limit the speed is replaced by a small push back inwards; subtracting -0.04
  // moves the camera right, off the left limit. Clearing bounce allows this once per drag, as
  // otherwise the push would be renewed on each frame spent near the limit.
  if (p.x <= levaGranica + 0.25f && bounce) {
    pomerajX = -0.04f;
    bounce = false;
  } else if (p.x >= desnaGranica - 0.25f && bounce) {
    pomerajX = 0.04f;
    bounce = false;
  }
  p.x -= pomerajX;
  camera->transform()->SetPosition(p);
  // Each frame keeps 92 percent of the speed, so a speed of 1 glides about 12.5 units in all and
  // an edge push of 0.04 about 0.5. The glide ends once the speed is 0.0001 or less.
  pomerajX *= 0.92f;
  ClampCameraX();
}

void AllMapsManageFull::Release(engine::Vector3 screen) {
  releasedItem = RaycastFunction(screen);
  // Only a release that follows a real drag rearms the glide and its single edge push.
  if (moved) {
    moved = false;
    released = true;
    bounce = true;
  }
  if (RecordRelease(screen, kTag)) Dispatch(releasedItem);
}

void AllMapsManageFull::Dispatch(const std::string& name) {
  for (int i = 0; i < kIslands; ++i) {
    if (name != std::to_string(i)) continue;
    bool loaded = false;
    const bool hasRow = i < static_cast<int>(IslandRows(loaded).size());
    // Island 0 skips the unlock check. A missing row blocks the tap only when the table is loaded,
    // the same allowance InitWorlds makes.
    if ((i >= 1 && !StagesParser::unlockedWorlds[i]) || (loaded && !hasRow)) return;
    // Tapping "2" sets currSetIndex to 2 and currentWorld to 3. SetCurrentMapFromConfig reads
    // currSetIndex, so this has to come first.
    StagesParser::currSetIndex = i;
    StagesParser::currentWorld = i + 1;
    StagesParser::zadnjiOtkljucanNivo = 0;
    SetCurrentMapFromConfig();
    StartRoutine(LoadIsland(std::string(kIslandScenes[i])));
    return;
  }
  // The press must have landed on the button too: KliknutoNa holds Klik[9] only after Press has
  // seen this name.
  if (name == "ButtonBackToMenu" && KliknutoNa == Klik[9]) {
    if (PlaySounds::soundOn) PlaySounds::Play_Button_GoBack();
    engine::SceneManager::LoadScene(1);
  } else if (name == "FB Login") {
    makniPopup = 1;
    StartRoutine(checkConnectionForLoginButton());
  } else if (name == "Button_CheckOK") {
    ClosePopup();
  }
}

void AllMapsManageFull::SetCurrentMapFromConfig() {
  const int worldIndex = StagesParser::currSetIndex + 1;
  frame::ConfigManager& configs = frame::ConfigManager::Instance();
  auto table = configs.Get<Configs::MapAll>();
  // Without the table this call only starts the load; the current map id, its type and the saved
  // preferences keep their earlier values.
  if (!table) {
    configs.GetOrLoadConfigAsync<Configs::MapAll>(
        [](auto) { Log::Info("MapAll 配置已异步加载"); },
        [](const std::string& error) { Log::Error("MapAll 加载失败: " + error); });
    return;
  }
  // Islands only: a card map's row with the same number must not take over.
  for (const Configs::MapAllData& row : table->mDataMap.values()) {
    if (row.world_type != 1 || row.world_index != worldIndex) continue;
    StagesParser::currentMapId = row.id;
    StagesParser::currentMapType = row.world_type;
    engine::PlayerPrefs::SetInt("CurrentMapId", row.id);
    engine::PlayerPrefs::SetInt("CurrentMapWorldType", row.world_type);
    engine::PlayerPrefs::SetInt("CurrentMapWorldIndex", worldIndex);
    engine::PlayerPrefs::Save();
    return;
  }
  Log::Warning("MapAll 未找到 world_index=" + std::to_string(worldIndex) + " 的配置");
}

// The name is taken by value because the coroutine uses it after the wait, when the caller's
// temporary no longer exists. If the door or its animator is not found, the animation is skipped
// and the scene still loads after the same delay.
engine::Routine AllMapsManageFull::LoadIsland(std::string ime) {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenWorld();
  if (engine::GameObject* gui = _GUI.Get())
    if (engine::Transform* parent = gui->transform()->parent())
      if (engine::Transform* door = parent->Find("LOADING HOLDER NEW/Loading Animation Vrata"))
        if (auto* animator = door->gameObject()->GetComponent<engine::Animator>())
          if (animator->HasState("Loading Zidovi Dolazak")) animator->Play("Loading Zidovi Dolazak");
  co_await engine::WaitForSeconds{kDoorSeconds};
  engine::SceneManager::LoadScene(ime);
  Log::Info("加载关卡地图场景: " + ime);
}

}  // namespace game::maps
