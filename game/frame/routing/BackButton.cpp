/*
 * Decides where back leads from the name of the active scene, then goes there. A tap or the Escape
 * key ends in DoBack, which tests the name against the known kinds in a fixed order and hands one
 * target to Navigate. Level and book scenes ask the router where the player came from, while a
 * level selection looks up the current world map in PlayerPrefs and the MapAll table. Navigate
 * prefers the loading door, then a router route, then a plain scene load.
 */
#include "game/frame/routing/BackButton.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/configs/MapAll.h"

namespace game::frame {
namespace {

// The scene_type of a MapAll row that stands for an external URL. Such a row gives no scene to
// load, so the lookups answer it with an empty name.
constexpr int kExternalLink = 2;

}  // namespace

// The other methods ask only for RouterManager::Existing() and cope with null, so this call is
// what makes sure a router is there to be asked.
void BackButton::Awake() { Game::Routing::RouterManager::Instance(); }

void BackButton::Update() {
  // Reacts to the release, not the press, so holding the key down does not trigger back again on
  // each frame.
  if (enableEscKey && engine::Input::GetKeyUp(engine::KeyCode::Escape)) DoBack();
}

void BackButton::OnMouseUpAsButton() {
  if (enableMouseClick) DoBack();
}

bool BackButton::IsMathGame(std::string_view scene) const {
  // The setting is compared only when it is filled in; otherwise an empty scene name would equal
  // an empty setting and count as the maths game.
  if (!mathGameSceneName.empty() && scene == mathGameSceneName) return true;
  return engine::Strings::ContainsIgnoreCase(scene, "MathGame");
}

bool BackButton::IsLevelMap(std::string_view scene) {
  return engine::Strings::ContainsIgnoreCase(scene, "_Mapa");
}

bool BackButton::IsLevelSelection(std::string_view scene) {
  return scene == "LevelSelection" || scene == "LevelSelection-dine" ||
         engine::Strings::ContainsIgnoreCase(scene, "LevelSelection");
}

bool BackButton::IsLevelScene(std::string_view scene) {
  // Selection is ruled out first, so a name such as "LevelSelectionBoss" counts as a selection
  // screen although it contains "Boss".
  if (scene.empty() || IsLevelSelection(scene)) return false;
  return engine::Strings::ContainsIgnoreCase(scene, "LevelScene") ||
         engine::Strings::ContainsIgnoreCase(scene, "KidBoss") ||
         engine::Strings::ContainsIgnoreCase(scene, "Boss");
}

// The first matching branch wins, so the order is part of the behaviour. MenuSceneOf has to come
// first: "LevelSelection-dine" would otherwise match IsLevelSelection and lead to a world map
// instead of "Menu-dine".
void BackButton::DoBack() {
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  if (scene.empty()) return;
  engine::Log::Info("[BackButton] DoBack() 被调用，当前场景: " + scene);
  std::string target;
  bool toWorldMap = false;
  if (std::string menu = MenuSceneOf(scene); !menu.empty()) {
    engine::Log::Info("[BackButton] 检测到小游戏场景，返回其菜单: " + menu);
    target = menu;
  } else if (IsMathGame(scene)) {
    engine::Log::Info("[BackButton] 检测到数学游戏场景，返回 LevelSelection");
    target = "LevelSelection";
  } else if (IsLevelMap(scene)) {
    engine::Log::Info("[BackButton] 检测到关卡地图场景，返回 All Maps");
    target = allMapsSceneName;
    toWorldMap = true;
  } else if (IsAllMaps(scene)) {
    engine::Log::Info("[BackButton] 检测到 All Maps 场景，返回 MainScene");
    target = homeSceneName;
  } else if (IsAllMapsCommon(scene)) {
    engine::Log::Info("[BackButton] 检测到 All Maps Common 场景，返回 MainScene");
    target = homeSceneName;
  } else if (IsLevelSelection(scene)) {
    engine::Log::Info("[BackButton] 检测到 LevelSelection 场景，返回当前世界地图");
    target = ResolveCurrentWorldMapScene();
    // Empty means that the matching row is an external link, so there is no map scene to return to
    // and the overview of all maps takes its place.
    if (target.empty()) {
      engine::Log::Warning("[BackButton] 无法解析当前世界地图场景，返回 All Maps");
      target = allMapsSceneName;
    }
  } else if (IsLevelScene(scene)) {
    engine::Log::Info("[BackButton] 检测到关卡场景，尝试返回上一个关卡地图来源场景");
    target = SourceSceneOfLevel();
  } else if (IsBook(scene)) {
    target = CameFrom(scene);
    engine::Log::Info("[BackButton] 检测到绘本场景，返回来源场景: " + target);
  } else if (scene == homeSceneName) {
    if (logTransitions) engine::Log::Info("BackButton: 未识别层级，保持当前场景: " + scene);
    engine::Log::Info("[BackButton] 未识别的场景: " + scene + "，未执行任何操作");
    // The home scene has nothing above it, so this leaves before the sound and before any
    // navigation.
    return;
  } else {
    // No screen may trap a child: what the table does not know leads home.
    engine::Log::Warning("[BackButton] 未识别的场景: " + scene + "，返回 " + homeSceneName);
    target = homeSceneName;
  }
  if (PlaySounds::soundOn) PlaySounds::Play_Button_GoBack();
  // These are static, so they outlast the scene change. They are set before Navigate because the
  // load may begin inside that call.
  if (toWorldMap) {
    StagesParser::vratioSeNaSvaOstrva = true;
    StagesParser::worldToFocus = StagesParser::currSetIndex;
  }
  Navigate(target);
}

// Answers with a level map or "LevelSelection", never empty. If the last scene was "_Mapa 3
// Jungle", that name is returned unchanged; if it was "MainScene", or there is no router, the
// result is "LevelSelection".
std::string BackButton::SourceSceneOfLevel() const {
  std::string last;
  if (auto* router = Game::Routing::RouterManager::Existing()) {
    last = router->GetLastSceneName();
    engine::Log::Info("[BackButton] 从RouterManager获取上一个场景: " + last);
  }
  if (!last.empty() && IsLevelSelection(last)) {
    engine::Log::Info("[BackButton] 来源场景是LevelSelection，返回LevelSelection");
    return "LevelSelection";
  }
  if (last.empty() || !IsLevelMap(last)) {
    engine::Log::Warning("[BackButton] 无法确定来源场景，返回LevelSelection作为兜底");
    return "LevelSelection";
  }
  engine::Log::Info("[BackButton] 来源场景是关卡地图，返回: " + last);
  return last;
}

std::string BackButton::MenuSceneOf(std::string_view scene) const {
  // A side game's screen goes to its own menu once that menu is in the
  // build; until then (and from the menu itself) home.
  static constexpr std::pair<std::string_view, std::string_view> kMenus[] = {
      {"KnightGame", "KnightMenu"},
      {"Menu-dine", "All Maps Common"},  // the card the restaurant is opened from
      {"LevelSelection-dine", "Menu-dine"},
      {"Shop-dine", "Menu-dine"},
      {"BuyCoinPack-dine", "Menu-dine"}};
  // Names are matched exactly. "Shop-dine" gives "Menu-dine" if that scene is registered and
  // homeSceneName if not; a name outside the table gives an empty string, which tells DoBack to
  // try its other branches.
  for (const auto& [game, menu] : kMenus)
    if (scene == game)
      return engine::SceneManager::IsRegistered(menu) ? std::string(menu) : homeSceneName;
  return {};
}

std::string BackButton::CameFrom(std::string_view scene) const {
  std::string last;
  if (auto* router = Game::Routing::RouterManager::Existing()) last = router->GetLastSceneName();
  // Refusing the scene itself and other books keeps back from circling between picture stories,
  // and an unregistered name could not be loaded. Each of these cases leads home.
  if (last.empty() || last == scene || IsBook(last) || !engine::SceneManager::IsRegistered(last))
    return homeSceneName;
  return last;
}

std::string BackButton::GuessFallbackMapScene() {
  // The index counts from 0 while the scene names count from 1, so 2 gives "_Mapa 3 Jungle". 0 and
  // values outside the list share the default, the first map.
  switch (StagesParser::currSetIndex) {
    case 1:
      return "_Mapa 2 Savanna";
    case 2:
      return "_Mapa 3 Jungle";
    case 3:
      return "_Mapa 4 Temple";
    case 4:
      return "_Mapa 5 Volcano";
    case 5:
      return "_Mapa 6 Ice";
    default:
      return "_Mapa 1 Banana";
  }
}

// Tries three lookups from strict to loose: by id, by world type and index together, then by index
// alone. The first usable row decides. An empty result means an external link, not a failed
// search; when nothing matches, the guess from currSetIndex is returned.
std::string BackButton::ResolveCurrentWorldMapScene() {
  // The default -1 fails the "> 0" tests below, so a value that was never stored skips its lookup
  // or comparison.
  const int id = engine::PlayerPrefs::GetInt(PlayerPrefsKeys::CURRENT_MAP_ID, -1);
  const int type = engine::PlayerPrefs::GetInt(PlayerPrefsKeys::CURRENT_MAP_WORLD_TYPE, -1);
  const int index = engine::PlayerPrefs::GetInt(PlayerPrefsKeys::CURRENT_MAP_WORLD_INDEX, -1);
  engine::Log::Info(
      fmt::format("[BackButton] CurrentMapId={}, CurrentMapWorldType={}, CurrentMapWorldIndex={}",
                  id, type, index));
  auto& config = ConfigManager::Instance();
  auto table = config.Get<Configs::MapAll>();
  if (!table) {
    // Copied into the callback so that it does not touch this component, which may be gone with
    // its scene when the table arrives.
    const bool log = logTransitions;
    config.GetOrLoadConfigAsync<Configs::MapAll>(
        [log](std::shared_ptr<const Configs::MapAll>) {
          if (log) engine::Log::Info("BackButton: MapAll 异步已触发");
        },
        [](const std::string&) {});
    // Back cannot wait for the load, so this press uses the guess; a later one can use the table
    // once it is there.
    return GuessFallbackMapScene();
  }
  if (id > 0) {
    const auto* row = table->GetData(id);
    if (row && !row->map_scene.empty()) {
      // Only stored values above 0 are compared. With type -1 and index -1 the id alone is enough;
      // with a stored type of 2 and a row of type 1, the row is passed over and the looser lookups
      // follow.
      if ((type > 0 && type != row->world_type) || (index > 0 && index != row->world_index)) {
        engine::Log::Warning(fmt::format(
            "[BackButton] id={}对应的行与存储的world_type={}或world_index={}不一致，改用组合查询",
            id, type, index));
      } else if (Configs::GetSceneType(row) == kExternalLink) {
        engine::Log::Info(fmt::format(
            "[BackButton] 通过id={}查询成功，但scene_type=2（外部URL），返回空字符串", id));
        // Ends the whole search instead of trying the looser lookups, which might name a map the
        // player was not on.
        return {};
      } else {
        engine::Log::Info(
            fmt::format("[BackButton] 通过id={}查询成功，map_scene={}", id, row->map_scene));
        return row->map_scene;
      }
    }
  }
  if (type > 0 && index > 0) {
    for (const auto& [pos, row] : config.GetList<Configs::MapAll>("world_index", index)) {
      if (row.world_type != type || row.map_scene.empty() || (id > 0 && row.id != id)) continue;
      if (Configs::GetSceneType(&row) == kExternalLink) {
        engine::Log::Info(
            fmt::format("[BackButton] "
                        "通过world_type={}和world_index={}组合查询成功，但scene_type="
                        "2（外部URL），返回空字符串",
                        type, index));
        return {};
      }
      engine::Log::Info(
          fmt::format("[BackButton] 通过world_type={}和world_index={}组合查询成功，map_scene={}",
                      type, index, row.map_scene));
      return row.map_scene;
    }
  }
  if (index > 0) {
    // The world type is ignored here, so the first row with this index may belong to another type.
    // That is why even a hit is logged as a warning.
    auto row = config.GetFirstByField<Configs::MapAll>("world_index", index);
    if (row && !row->map_scene.empty()) {
      if (Configs::GetSceneType(&*row) == kExternalLink) {
        engine::Log::Warning(fmt::format(
            "[BackButton] 仅通过world_index={}查询成功，但scene_type=2（外部URL），返回空字符串",
            index));
        return {};
      }
      engine::Log::Warning(
          fmt::format("[BackButton] 仅通过world_index={}查询成功（未匹配world_type），map_scene={}",
                      index, row->map_scene));
      return row->map_scene;
    }
  }
  engine::Log::Warning("[BackButton] 所有查询方式都失败，使用兜底逻辑");
  return GuessFallbackMapScene();
}

void BackButton::Navigate(const std::string& target) {
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  engine::Log::Info("[BackButton] Navigate 被调用，当前场景: " + scene + ", 目标场景: " + target);
  auto* door = LoadingDoor::Instance();
  // Both conditions are needed: in "All Maps Common" without a door, control falls through to the
  // router or the direct load below.
  if (IsAllMapsCommon(scene) && door) {
    engine::Log::Info("[BackButton] 在 All Maps Common 场景中，手动触发 LoadingDoor 关门动画");
    StartRoutine(MapDoorClose(target));
    return;
  }
  if (door) {
    door->BeginTransitionTo(target);
    return;
  }
  auto* router = Game::Routing::RouterManager::Existing();
  // The router is used only for targets it has a route for; other names are loaded directly.
  if (router && router->HasRoute(target)) {
    router->Navigate(target);
    return;
  }
  engine::SceneManager::LoadScene(target);
}

// The target is taken by value because the routine outlives its caller: the string in DoBack is
// gone once the first wait suspends, and a reference would dangle.
engine::Routine BackButton::MapDoorClose(std::string target) {
  engine::Animator* animator = nullptr;
  if (auto* gui = engine::GameObject::Find("_GUI"))
    if (auto* parent = gui->transform()->parent())
      if (auto* walls = parent->Find("LOADING HOLDER NEW/Loading Animation Vrata"))
        animator = walls->gameObject()->GetComponent<engine::Animator>();
  // If any step of the path to the door is missing, there is no animation to wait for and the
  // scene changes without the 1.1 s pause.
  if (animator) {
    animator->Play("Loading Zidovi Dolazak", 0, 0);
    co_await engine::WaitForSeconds{1.1f};
  }
  // Looked up after the wait, since the main camera may have changed meanwhile. The scene check
  // limits the removal to this scene's own camera and spares one that belongs elsewhere.
  if (auto* camera = engine::Camera::main();
      camera && camera->gameObject()->scene()->name() == "All Maps Common") {
    engine::Log::Info("[BackButton] 销毁All Maps Common场景的Main Camera，避免影响新场景");
    engine::Destroy(camera->gameObject());
  }
  engine::SceneManager::LoadScene(target);
}

}  // namespace game::frame
