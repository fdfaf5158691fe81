/*
 * Runs a level map scene: it limits the camera, fills the level cards from the StagesParser data,
 * walks the monkey to the tapped level and leads from there into a game scene. Start first adopts
 * the island's map id, then fills the cards and only then places the monkey, because placing reads
 * the star total that filling has just computed. A tap goes through LevelTapped to the
 * KretanjeMajmunceta routine, which ends at a TV popup, a chest or the mission popup; Play then
 * decides where to go. makniPopup holds the popup state that taps, pinching and the back key
 * consult. A non-zero StagesParser::pozicijaMajmuncetaNaMapi means the monkey stands at a chest
 * instead of on a waypoint.
 */
#include "game/maps/levelmap/KameraMovement.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/configs/StoryGuide.h"
#include "game/frame/privacy/Analytics.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/routing/BackButton.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "engine/core/Time.h"
#include "game/maps/levelmap/MonkeyWalk.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/missions/MissionTimerUpdater.h"
#include "game/runner/run/RunScenes.h"

namespace game::maps {

using engine::Log;
using frame::StagesParser;

namespace {

// Also the stride of the flat per-level lists: level 3 of world 2 sits at index 3 - 1 + 20 * 2 =
// 42, whatever number of stages a world really uses.
constexpr int kLevelsPerWorld = 20;

// A decimal number and nothing else ("" and "3a" are not).
std::optional<int> ParseDecimal(const std::string& text) {
  // Six digits at most keeps std::stoi inside the range of int, so the call below cannot throw for
  // a long name.
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(text);
}

// Moves value towards target by at most step.
float MoveTowards(float value, float target, float step) {
  // A step that covers the remaining distance lands exactly on target, so there is no overshoot.
  // The step has to be non-negative: a negative one would move value away from target.
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

// The first row of the current map at the chosen level; null when the table
// is not loaded or holds none.
std::optional<Configs::MapLevelsData> ChosenRow(int mapId, int level) {
  auto& configs = frame::ConfigManager::Instance();
  if (!configs.Get<Configs::MapLevels>()) return std::nullopt;
  // With duplicate rows for a level the first in list order wins. The row is returned as a copy,
  // so the caller does not depend on the table staying loaded.
  for (const auto& [position, row] : configs.GetList<Configs::MapLevels>("map_id", mapId))
    if (row.level == level) return row;
  return std::nullopt;
}

// Writes the story id and its config as a pair, and only when the row names a story that exists
// and has content. Every early return leaves the preferences untouched.
void StorePendingStory(const Configs::MapLevelsData& row) {
  if (row.story_id_before <= 0) return;
  auto& configs = frame::ConfigManager::Instance();
  auto stories = configs.Get<Configs::StoryGuide>();
  if (!stories) return;
  const auto* story = stories->GetData(row.story_id_before);
  if (!story || story->config.empty()) return;
  engine::PlayerPrefs::SetInt("MathGame_PendingStoryBeforeId", row.story_id_before);
  engine::PlayerPrefs::SetString("MathGame_PendingStoryBeforeConfig", story->config);
  engine::PlayerPrefs::Save();
}

}  // namespace

namespace {
// The child order of this holder is the index space of the whole walk: monkeyCurrentLevelIndex and
// the walk destinations are child positions here, not level numbers.
engine::Transform* Waypoints() {
  engine::GameObject* holder = engine::GameObject::Find("IzmedjneTacke");
  return holder ? holder->transform() : nullptr;
}
}  // namespace

// Turns the picture's corners into limits for the camera's centre. The orthographic size is half
// the view's height, and times aspect half its width: corners at x = -20 and 20 with size 5 and
// aspect 2 leave the centre -10 to 10. The limits fit only the size and aspect passed in.
void KameraMovement::ComputeBounds(engine::Vector2 doleLevo, engine::Vector2 doleDesno,
                                   engine::Vector2 goreDesno, float ortSize, float aspect) {
  levaGranica = doleLevo.x + ortSize * aspect;
  desnaGranica = doleDesno.x - ortSize * aspect;
  donjaGranica = doleLevo.y + ortSize;
  gornjaGranica = goreDesno.y - ortSize;
}

// z passes through unchanged, so callers put the camera's own depth in. The outer max decides when
// the limits cross: with left 4 and right 1, any x first drops to 1 or less and then becomes 4.
engine::Vector3 KameraMovement::Clamp(engine::Vector3 p) const {
  // A picture narrower than the view pins the camera to the left/bottom limit.
  p.x = std::max(levaGranica, std::min(p.x, desnaGranica));
  p.y = std::max(donjaGranica, std::min(p.y, gornjaGranica));
  return p;
}

// Returns the new view size for one frame of a two-finger gesture. With varianceInDistances at 5,
// fingers closing from 200 to 180 give touchDelta -20; -25 passes the first test, a is 1.4 and the
// size moves 0.7 towards kMaxSize. An open popup freezes the size, and at least one finger must be
// faster than minPinchSpeed.
float KameraMovement::PinchSize(float size, float prevDist, float curDist, float speed0,
                                float speed1) const {
  if (makniPopup != 0) return size;
  float touchDelta = curDist - prevDist;
  float a = (prevDist - curDist) * 0.07f;
  bool fast = speed0 > minPinchSpeed || speed1 > minPinchSpeed;
  if (touchDelta - varianceInDistances <= -10 && fast) size = MoveTowards(size, kMaxSize, a * 0.5f);
  // Spreading fingers make a negative, so the sign is turned to hand MoveTowards a positive step.
  if (touchDelta + varianceInDistances > 10 && fast) size = MoveTowards(size, kMinSize, -a * 0.5f);
  return std::clamp(size, kMinSize, kMaxSize);
}

// A tap must begin and end on the same object, be short and hardly move. The offset is tested per
// axis, so the allowed area is a square, and a value exactly at a limit no longer counts.
bool KameraMovement::IsTap(const std::string& clicked, const std::string& released,
                           double heldSeconds, engine::Vector2 offset) {
  return clicked == released && heldSeconds < kTapSeconds && std::fabs(offset.x) < kTapPixels &&
         std::fabs(offset.y) < kTapPixels;
}

// Both moves the popup state on and tells the caller what to do about it, so one key press must
// call it once. States 0, 3 and the default leave makniPopup as it is.
KameraMovement::BackAction KameraMovement::BackKey() {
  switch (makniPopup) {
    case 0: return BackAction::LeaveMap;
    case 1: case 2: case 4: case 5: case 7: makniPopup = 0; return BackAction::ClosePopup;
    case 3: return BackAction::SoundOnly;
    case 8: makniPopup = 0; return BackAction::CloseCheck;
    // Goes back to 4, the value the walk sets when it opens the TV popup, so a second press closes
    // that one through the case above.
    case 9: makniPopup = 4; return BackAction::BackToTv;
    default: return BackAction::Nothing;  // 6: the shop tutorial waits for its button
  }
}

// Rebuilds the cards and the world's star total from the stored level strings. It has side effects
// on StagesParser, so its results must be taken from one call: the second call no longer reports
// an explosion.
std::vector<KameraMovement::CardState> KameraMovement::FillCards(int world) {
  std::vector<CardState> cards;
  if (world < 0 || world >= static_cast<int>(StagesParser::SetsInGame.size())) return cards;
  frame::Set& set = StagesParser::SetsInGame[world];
  // The total is summed afresh below; without the reset a repeated call would count the stars
  // twice.
  set.currentStarsInStageNEW = 0;
  int unlocked = StagesParser::zadnjiOtkljucanNivo;
  // The cap keeps a set with too many stages from reading into the next world's entries.
  int count = std::min(set.stagesOnSet, kLevelsPerWorld);
  for (int n = 1; n <= count; ++n) {
    auto fields = engine::Strings::Split(StagesParser::allLevels[n - 1 + kLevelsPerWorld * world], '#');
    // -1 stands for locked and stays when the entry has no second field. "3#2" gives two stars,
    // "3#0" an open level without stars.
    int stars = -1;
    if (fields.size() > 1) engine::Strings::TryParseInt(fields[1], stars);
    set.SetStarOnStage(n - 1, stars);
    if (stars >= 0) set.currentStarsInStageNEW += stars;
    // Only the level named by zadnjiOtkljucanNivo bursts its padlock, and only if it is really
    // open. The loop animation is for the other open levels with no stars, so a card gets one of
    // the two at most.
    CardState card{n, stars, n == unlocked && stars >= 0, false};
    card.newLevelLoop = stars == 0 && !card.explosion;
    cards.push_back(card);
  }
  // Consumes the mark, so that the padlock burst is shown once and not again when the map is next
  // entered.
  StagesParser::zadnjiOtkljucanNivo = 0;
  return cards;
}

// Reads the total FillCards leaves in the set, so it has to run after it. Seven stars in a set of
// 20 stages give "7/60".
std::string KameraMovement::StarsLabel(int world) {
  // The stages file may not have loaded: an unknown world has no stars yet.
  if (world < 0 || world >= static_cast<int>(StagesParser::SetsInGame.size()))
    return "0/" + std::to_string(kLevelsPerWorld * 3);
  const frame::Set& set = StagesParser::SetsInGame[world];
  return std::to_string(set.currentStarsInStageNEW) + "/" + std::to_string(set.stagesOnSet * 3);
}

// Gives the level number if the object name is a level card and that level is open. "Level12"
// gives 12, while "Level12Move" and "LevelsWorld0" fail the decimal test, so child objects and
// holders are not taken for cards.
std::optional<int> KameraMovement::OpenLevelOf(const std::string& name) {
  if (!engine::Strings::StartsWith(name, "Level")) return std::nullopt;
  auto n = ParseDecimal(name.substr(5));
  if (!n || *n < 1 || *n > kLevelsPerWorld) return std::nullopt;
  // The set index comes from outside this method, so the result is checked against the list before
  // it is used: level 3 of set 1 reads entry 22.
  int index = *n - 1 + kLevelsPerWorld * StagesParser::currSetIndex;
  if (index < 0 || index >= static_cast<int>(StagesParser::StarsPoNivoima.size()) ||
      StagesParser::StarsPoNivoima[index] == -1)
    return std::nullopt;
  return n;
}

// Walks through a separated list of task ids and returns the bare file name of the first lesson's
// content, or "" if there is none.
std::string KameraMovement::LessonIdOf(const std::string& taskIds) {
  auto tasks = frame::ConfigManager::Instance().Get<Configs::LevelTask>();
  if (!tasks) return "";
  std::string part;
  // Runs one step past the end, where a made-up comma closes the last id. Without it "101,205"
  // would never look up 205. Neighbouring separators, as in "101, 205", only produce an empty
  // part, which is skipped.
  for (std::size_t i = 0; i <= taskIds.size(); ++i) {
    char c = i < taskIds.size() ? taskIds[i] : ',';
    if (c == ',' || c == ';' || c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      // The first lesson task decides, even when its content is empty.
      const auto* row = part.empty() ? nullptr : tasks->mDataMap.Find(part);
      if (row && row->task_type == 1) {
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is
        // kept. The same npos as a length keeps a name without a dot: "a/b12.json" and "b12" both
        // end as "b12".
        std::string file = row->content.substr(row->content.find_last_of("/\\") + 1);
        return file.substr(0, file.find_last_of('.'));
      }
      part.clear();
    } else {
      part += c;
    }
  }
  return "";
}

// Decides where Play leads and stores what the next scene needs, but loads no scene itself; Play
// acts on the result. A time lock is answered first, before any preference or level id is written.
KameraMovement::PlayOutcome KameraMovement::DecidePlay(bool timeLocked) {
  if (timeLocked) {
    Log::Warning("点击了被锁定的 Play 按钮，拦截操作");
    return PlayOutcome::Refused;
  }
  Log::Info("点击进入关卡");
  if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_Button_GoBack();
  // The stage index counts from 0, the level column of the table from 1.
  int m = StagesParser::currentMapId, i = StagesParser::currStageIndex + 1;
  Log::Info("关卡表map_id: " + std::to_string(m));
  Log::Info("关卡表 level_index: " + std::to_string(i));
  try {
    auto& configs = frame::ConfigManager::Instance();
    // This merely starts the load. Unless the table is there by the time ChosenRow looks, the
    // press ends in Stay, and a later press can find the row.
    if (!configs.Get<Configs::MapLevels>())
      configs.GetOrLoadConfigAsync<Configs::MapLevels>(
          [](auto) { Log::Info("MapLevels 配置已异步加载"); },
          [](const std::string& error) { Log::Error("MapLevels 加载失败: " + error); });
    auto row = ChosenRow(m, i);
    if (!row) {
      Log::Warning("未找到 MapLevels: map_id=" + std::to_string(m) + ", level=" + std::to_string(i));
      return PlayOutcome::Stay;
    }
    Log::Info("关卡表id: " + std::to_string(row->id));
    // Set before the level type is looked at, so both ways out of here carry the id.
    StagesParser::currentLevelId = row->id;
    if (row->level_type == 1) {
      engine::PlayerPrefs::SetInt("MathGame_SelectedMapLevelsId", row->id);
      engine::PlayerPrefs::Save();
      return PlayOutcome::LevelSelection;
    }
    std::string lesson = LessonIdOf(row->task_ids);
    if (lesson.empty()) {
      // No lesson to play: an earlier visit's id must not start instead.
      Log::Warning("关卡没有课程任务: map_id=" + std::to_string(m) + ", level=" + std::to_string(i));
      return PlayOutcome::Stay;
    }
    engine::PlayerPrefs::SetString("MathGame_LessonId", lesson);
    engine::PlayerPrefs::SetInt("MathGame_SelectedMapLevelsId", row->id);
    // A direct lesson is its map level's one and only sub-level; this also
    // replaces a sub-level an earlier level selection left behind.
    engine::PlayerPrefs::SetInt("MathGame_CurrentSubLevel", 1);
    // Has its own handler so that a failing story is logged and the lesson still starts; the outer
    // handler would turn it into Stay.
    try {
      StorePendingStory(*row);
    } catch (const std::exception& e) {
      Log::Error(std::string("前置剧情检查失败: ") + e.what());
    }
    // Needed even though StorePendingStory saves too, because that returns early for a level
    // without a story.
    engine::PlayerPrefs::Save();
  } catch (const std::exception& e) {
    Log::Error(std::string("进入关卡前配置解析失败: ") + e.what());
    return PlayOutcome::Stay;
  }
  if (StagesParser::odgledaoTutorial == 1 && StagesParser::currentLevel == 2)
    StagesParser::loadingTip = 3;
  return PlayOutcome::MathGame;
}

// Prepares the map on entry. A missing camera, corner object or level leaves out its own step and
// the rest goes on.
void KameraMovement::Start() {
  // A loading overlay kept from the scene before is finished here, small and aside.
  if (frame::Loading* overlay = frame::Loading::Instance()) {
    engine::GameObject* gui = engine::GameObject::Find("GUICamera");
    overlay->StartRoutine(
        overlay->UcitanaScena(gui ? gui->GetComponent<engine::Camera>() : nullptr, 2, 0));
  }
  // The back key follows this map's popup states, not the button's own route.
  if (auto* back = engine::GameObject::Find("ButtonBackToWorlds"))
    if (auto* button = back->GetComponent<frame::BackButton>()) button->enableEscKey = false;
  engine::Camera* camera = engine::Camera::main();
  if (camera && doleLevo && doleDesno && goreDesno) {
    auto xy = [](const engine::Ref<engine::GameObject>& o) {
      engine::Vector3 p = o.Get()->transform()->position();
      return engine::Vector2{p.x, p.y};
    };
    ComputeBounds(xy(doleLevo), xy(doleDesno), xy(goreDesno), camera->orthographicSize(),
                  camera->aspect());
  }
  // If the map table is not loaded yet, the switch to this island's id happens later, in the load
  // callback, and Start does not wait for it.
  AdoptIsland();
  // Has to come before PlaceMonkey, which leaves the monkey alone while the world's star total is
  // 0.
  InitLevels();
  int current = StagesParser::trenutniNivoNaOstrvu[std::clamp(world, 0, 5)];
  if (engine::GameObject* holder = engine::GameObject::Find("LevelsWorld" + std::to_string(world)))
    if (engine::Transform* level = holder->transform()->Find("Level" + std::to_string(current));
        level && camera) {
      engine::Vector3 at = level->position();
      // Centres on the current level but clamped, so a level near the edge does not pull the view
      // over the border. The camera keeps its own z.
      camera->transform()->SetPosition(Clamp({at.x, at.y, camera->transform()->position().z}));
    }
  PlaceMonkey(current);
  ShowCounters();
  frame::Analytics::Track("enter_levels_world_map", std::nullopt, "levels_world_map");
  changeLanguage();
  // A language chosen over the map shows at once, in an open mission popup too.
  frame::LanguageManager::LanguageChanged.Add(this, [] {
    // The callback captures nothing, so it can use only static members such as makniPopup.
    changeLanguage();
    if (makniPopup == 1)
      runner::missions::MissionManager::OdrediMisiju(StagesParser::currentLevel - 1, 1);
  });
}

void KameraMovement::ShowCounters() {
  auto show = [](const std::string& path, const std::string& value) {
    if (engine::GameObject* label = Gui(path))
      if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = value;
  };
  show("INTERFACE HOLDER/_TopLeft/BananaHolder/Bananas", std::to_string(StagesParser::currentBananas));
  show("INTERFACE HOLDER/_TopLeft/Coins/Coins Number", std::to_string(StagesParser::currentMoney));
  show("WATCH VIDEO HOLDER/AnimationHolderGlavni/AnimationHolder/WATCH VIDEO Popup/WatchVideoReward",
       "+" + std::to_string(televizorCenePoSvetovima[std::clamp(world, 0, 5)]));
}

namespace {
// The sprite of a reference card in the scene, null when it is missing.
std::shared_ptr<engine::Sprite> ReferenceCard(const std::string& name) {
  engine::GameObject* ref = engine::GameObject::Find(name);
  auto* renderer = ref ? ref->GetComponent<engine::SpriteRenderer>() : nullptr;
  return renderer ? renderer->sprite : nullptr;
}

// A missing reference card leaves the level's present sprite in place instead of clearing it.
void ShowCard(engine::Transform* move, const std::string& reference) {
  auto* renderer = move ? move->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!renderer) return;
  if (auto sprite = ReferenceCard(reference)) renderer->sprite = sprite;
}

// Switches the renderer alone; the padlock object keeps its active state.
void SetPadlockDrawn(engine::Transform* padlock, bool on) {
  if (!padlock) return;
  if (auto* renderer = padlock->gameObject()->GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(on);
}
}  // namespace

// Applies the card states to the scene objects. A level without an object is skipped, but its
// stars are already in the total, since FillCards has run through the whole world before the first
// card is drawn.
void KameraMovement::InitLevels() {
  engine::GameObject* holder = engine::GameObject::Find("LevelsWorld" + std::to_string(world));
  if (!holder) return;
  // The zero vector means "not at a chest". The squared length is compared with 1e-10, that is a
  // distance of 0.00001, rather than testing floats for exact zero.
  bool fromChest = StagesParser::pozicijaMajmuncetaNaMapi.sqrMagnitude() >= 1e-10f;
  for (const CardState& card : FillCards(world)) {
    engine::Transform* level = holder->transform()->Find("Level" + std::to_string(card.level));
    if (!level) continue;
    bool locked = card.stars < 0;
    // Cards come in rising order, so after the loop this holds the highest open level.
    if (!locked) zadnjiOtkljucanNivo_proveraZaBonus = card.level;
    auto* padlock = level->Find("Katanac");
    engine::Transform* move = level->Find("Level" + std::to_string(card.level) + "Move");
    auto* animator = move ? move->gameObject()->GetComponent<engine::Animator>() : nullptr;
    auto* number = level->Find("TextNumberLevel");
    auto* text = number ? number->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    if (locked) {
      ShowCard(move, "RefCardClose");
      if (text) text->text = "";
      SetPadlockDrawn(padlock, true);
      if (padlock && !padlock->gameObject()->activeSelf()) {
        if (animator) animator->SetEnabled(false);
        padlock->gameObject()->SetActive(true);
      }
      continue;
    }
    // There are star cards up to 3, so a larger stored number shows the three-star one.
    ShowCard(move, "RefCardStar" + std::to_string(std::min(card.stars, 3)));
    if (text) text->text = std::to_string(card.level);
    if (card.explosion) {
      // The padlock bursts off the card the last result opened, on the way
      // back from a chest too; the burst itself hides it on the level path.
      if (animator) animator->Play("KatanacExplosion");
      if (padlock)
        if (auto* burst = padlock->gameObject()->GetComponent<engine::Animation>()) burst->Play("KatanacExplosion");
      if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_OtkljucavanjeNivoa();
      if (fromChest) SetPadlockDrawn(padlock, false);
      continue;
    }
    SetPadlockDrawn(padlock, false);
    if (card.newLevelLoop && animator) animator->Play("NewLevelLoop");
  }
  if (engine::GameObject* label = Gui("INTERFACE HOLDER/TotalStars/Stars Number"))
    if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = StarsLabel(world);
  InitGates();
}

// Puts the monkey on the current level's waypoint. A return from a chest takes its own path, and
// in a world without stars the monkey stays where the scene has it.
void KameraMovement::PlaceMonkey(int current) {
  engine::GameObject* monkey = engine::GameObject::Find("HolderMajmun");
  if (!monkey) return;
  if (StagesParser::pozicijaMajmuncetaNaMapi.sqrMagnitude() >= 1e-10f) {
    ChestReturn();
    return;
  }
  if (world < 0 || world >= static_cast<int>(StagesParser::SetsInGame.size()) ||
      StagesParser::SetsInGame[world].currentStarsInStageNEW <= 0)
    return;
  int index = GetMapLevelIndex(current);
  // -1 also covers a missing waypoint holder, which is why the next line can use Waypoints()
  // without a check.
  if (index < 0) return;
  monkey->transform()->SetPosition(Waypoints()->GetChild(index)->position());
  monkeyCurrentLevelIndex = index;
}

// Translates a level number into a waypoint's child index. Waypoints whose names are not plain
// numbers match no level but still take up an index, so the two numbers may differ.
int KameraMovement::GetMapLevelIndex(int level) {
  engine::Transform* points = Waypoints();
  if (!points) return -1;
  for (int i = 0; i < points->childCount(); ++i)
    if (ParseDecimal(points->GetChild(i)->gameObject()->name()) == level) return i;
  return -1;
}

// Sets the level selection in its three forms before the mission is chosen from it. Level 3 of set
// 2 gives stage index 2 and currentLevel 43, and OdrediMisiju gets the zero-based 42.
void KameraMovement::OpenMissionPopup(int level) {
  StagesParser::currStageIndex = level - 1;
  StagesParser::currentLevel = level + kLevelsPerWorld * StagesParser::currSetIndex;
  StagesParser::nivoZaUcitavanje = runner::run::WorldLevelBuildIndex(StagesParser::currSetIndex);
  runner::missions::MissionManager::OdrediMisiju(StagesParser::currentLevel - 1, 1);
  if (engine::GameObject* friends = Gui("MISSION HOLDER/AnimationHolderGlavni/AnimationHolder/Friends FB level WIN"))
    friends->SetActive(false);
  OpenPopup("MISSION HOLDER/AnimationHolderGlavni");
  makniPopup = 1;
}

// Handles a tap on a level card: locked levels and other objects are ignored, and a level without
// a waypoint opens its popup directly, with no walk.
void KameraMovement::LevelTapped(const std::string& name) {
  auto level = OpenLevelOf(name);
  if (!level) return;
  if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_Button_OpenLevel();
  int destination = GetMapLevelIndex(*level);
  if (destination < 0) {
    OpenMissionPopup(*level);
    return;
  }
  // A running walk stops first, whatever the popup state says next.
  if (majmunceSeMrda) StopWalk();
  if (makniPopup != 0) return;
  // At a chest monkeyCurrentLevelIndex still names a waypoint the monkey is not standing on, so
  // even an equal index needs a walk back.
  bool atChest = StagesParser::pozicijaMajmuncetaNaMapi.sqrMagnitude() >= 1e-10f;
  if (destination == monkeyCurrentLevelIndex && !atChest) {
    OpenMissionPopup(*level);
    return;
  }
  // Drops an earlier chest goal; otherwise the new walk would end by starting the bonus level
  // instead of the mission popup.
  kretanjeDoKovcega = false;
  StartWalk(destination, *level);
}

// Stops the routine by the name StartWalk gives it, so the two strings must stay the same.
// monkeyCurrentLevelIndex is kept as the starting point of the next walk.
void KameraMovement::StopWalk() {
  StopRoutine("KretanjeMajmunceta");
  majmunceSeMrda = false;
  frame::PlaySounds::Stop_Run();
}

// Remembers the goal so that WalkOn can repeat the call after a TV stop has ended the routine.
void KameraMovement::StartWalk(int destination, int level) {
  walkDestination = destination;
  walkLevel = level;
  PlayMonkey("Running");
  StartRoutine(KretanjeMajmunceta(destination, level), "KretanjeMajmunceta");
}

void KameraMovement::WalkOn() { StartWalk(walkDestination, walkLevel); }

void KameraMovement::PlayMonkey(const char* state) {
  if (engine::GameObject* monkey = engine::GameObject::Find("HolderMajmun"))
    if (auto* animator = monkey->GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

// The holder is what moves along the path; this inner object, the first child of its first child,
// is what turns.
engine::Transform* KameraMovement::MonkeyModel() {
  engine::GameObject* holder = engine::GameObject::Find("HolderMajmun");
  if (!holder || holder->transform()->childCount() == 0) return nullptr;
  engine::Transform* first = holder->transform()->GetChild(0);
  return first->childCount() > 0 ? first->GetChild(0) : nullptr;
}

// Moves the monkey in a straight line to target, one step per frame. speed is the distance per
// frame at 60 frames a second: 0.1 means 6 units a second, or a step of 0.2 when a frame takes
// 1/30 s. A negative waypoint leaves the monkey's index alone.
engine::Routine KameraMovement::WalkTo(engine::Vector3 target, float speed, int waypoint, bool oneFrame) {
  engine::GameObject* monkey = engine::GameObject::Find("HolderMajmun");
  if (!monkey) co_return;
  engine::Vector3 from = monkey->transform()->position();
  // Chosen once from the start of the leg; -1 means the model is not turned.
  int k = MonkeyWalk::FindAngleDir({from.x, from.y}, {target.x, target.y});
  while ((monkey->transform()->position() - target).sqrMagnitude() >= 1e-10f) {
    const engine::AudioSource* run = frame::PlaySounds::Run.Get();
    if (frame::PlaySounds::soundOn && (!run || !run->isPlaying())) frame::PlaySounds::Play_Run();
    float step = speed * 60.0f * static_cast<float>(engine::Time::deltaTime());
    engine::Vector3 d = target - monkey->transform()->position();
    float length = std::sqrt(d.sqrMagnitude());
    // The last step sets the target itself, which lets the loop condition end. length cannot be 0
    // here, since the loop has just checked that some distance remains.
    monkey->transform()->SetPosition(length <= step ? target : monkey->transform()->position() + d * (step / length));
    // Set on every move, so a walk stopped half-way starts again from the
    // waypoint it was heading for instead of turning back.
    if (waypoint >= 0) monkeyCurrentLevelIndex = waypoint;
    co_await engine::NextFrame{};
    if (k != -1)
      if (engine::Transform* model = MonkeyModel())
        model->SetLocalRotation(engine::Quaternion::Slerp(model->localRotation(), engine::Quaternion::Euler(angles[k]), 0.2f));
    if (oneFrame) co_return;
  }
}

// Follows the gate's step points one by one, towards the chest in child order and back in reverse:
// three steps are taken as 2, 1, 0. No gate or no steps ends at once.
engine::Routine KameraMovement::WalkSteps(engine::GameObject* gate, bool forwards, float speed) {
  engine::Transform* steps = gate ? gate->transform()->Find("Koraci do kovcega") : nullptr;
  if (!steps) co_return;
  int count = steps->childCount();
  for (int k = 0; k < count; ++k) {
    engine::Transform* step = steps->GetChild(forwards ? k : count - 1 - k);
    co_await WalkTo(step->position(), speed);
  }
}

// Moves the camera by a share of the remaining way that grows with the time passed, so it starts
// gently. With onlyX the goal is clamped and reaching its x ends the pan, though y moves along;
// otherwise the goal is unclamped and the pan ends after a second.
engine::Routine KameraMovement::PanTo(engine::Vector3 target, bool onlyX) {
  for (float t = 0;; t += static_cast<float>(engine::Time::deltaTime())) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) co_return;
    engine::Vector3 p = camera->transform()->position();
    // Towards a level the view stays inside the map's bounds, up and down
    // too: a top-row level must not pull the sea's edge into view.
    engine::Vector3 goal =
        onlyX ? Clamp({target.x, target.y, p.z}) : engine::Vector3{target.x, target.y, p.z};
    if ((onlyX && p.x == goal.x) || (!onlyX && t >= 1)) co_return;
    camera->transform()->SetPosition(p + (goal - p) * std::min(t, 1.0f));
    co_await engine::NextFrame{};
  }
}

void KameraMovement::MonkeyStands() {
  PlayMonkey("Idle");
  majmunceSeMrda = false;
  frame::PlaySounds::Stop_Run();
}

// The walk itself. It leaves a chest first if the monkey is at one, follows the planned waypoints
// and then ends in one of three ways: the TV popup, the chest's bonus level or the mission popup.
engine::Routine KameraMovement::KretanjeMajmunceta(int destination, int level) {
  majmunceSeMrda = true;
  engine::Transform* points = Waypoints();
  engine::GameObject* monkey = engine::GameObject::Find("HolderMajmun");
  if (!points || !monkey) co_return;
  // Per-frame step at 60 frames a second, scaled by the frame time in WalkTo.
  float speed = MonkeyWalk::Speed(monkeyCurrentLevelIndex, destination, 1.0f / 60.0f);
  if (StagesParser::pozicijaMajmuncetaNaMapi.sqrMagnitude() >= 1e-10f) {
    co_await WalkSteps(kovcegNaPocetku.Get(), false, speed);
    // Cleared only after the steps back are done, so a walk stopped among them still counts as
    // being at the chest.
    StagesParser::pozicijaMajmuncetaNaMapi = {};
  }
  std::vector<std::string> names;
  std::vector<bool> active;
  for (int i = 0; i < points->childCount(); ++i) {
    names.push_back(points->GetChild(i)->gameObject()->name());
    active.push_back(points->GetChild(i)->gameObject()->activeSelf());
  }
  auto route = MonkeyWalk::Plan(names, active, monkeyCurrentLevelIndex, destination, prejasiTelevizor);
  for (std::size_t n = 0; n < route.visited.size(); ++n) {
    int i = route.visited[n];
    // Only the last leg before a TV is cut to a single frame. With waypoints 3 and 4 and a TV
    // stop, 3 is walked fully and 4 gets one step.
    bool tvStop = route.tvStop >= 0 && n + 1 == route.visited.size();
    co_await WalkTo(points->GetChild(i)->position(), speed, i, tvStop);
  }
  if (route.tvStop >= 0) {
    // Stopped right after setting off towards the TV: the resumed walk
    // goes on from the waypoint past it.
    int past = monkeyCurrentLevelIndex + (destination > monkeyCurrentLevelIndex ? 1 : -1);
    monkeyCurrentLevelIndex = std::clamp(past, 0, points->childCount() - 1);
    MonkeyStands();
    trenutniTelevizor = route.tvStop;
    if (auto* coins = Gui("WATCH VIDEO HOLDER/AnimationHolderGlavni/AnimationHolder/WATCH VIDEO Popup/Coins/Coins Number"))
      if (auto* text = coins->GetComponent<engine::TextMesh>()) text->text = std::to_string(StagesParser::currentMoney);
    OpenPopup("WATCH VIDEO HOLDER/AnimationHolderGlavni");
    makniPopup = 4;
    co_return;
  }
  if (kretanjeDoKovcega) {
    if (StagesParser::pozicijaMajmuncetaNaMapi.sqrMagnitude() < 1e-10f)
      co_await WalkSteps(trenutniKovceg.Get(), true, speed);
    StagesParser::bonusLevel = true;
    // Kept for the return: on the next entry InitLevels and PlaceMonkey recognise the chest by
    // this position.
    StagesParser::pozicijaMajmuncetaNaMapi = monkey->transform()->position();
    MonkeyStands();
    co_await PanTo(monkey->transform()->position(), false);
    // The pan to the chest ignores the bounds, so the view is brought back inside them afterwards.
    if (engine::Camera* camera = engine::Camera::main())
      camera->transform()->SetPosition(Clamp(camera->transform()->position()));
    kretanjeDoKovcega = false;
    StartRoutine(CloseDoorAndPlay());
    runner::missions::MissionManager::OdrediMisiju(StagesParser::currentLevel - 1, 1);
    co_return;
  }
  MonkeyStands();
  // The popup waits for the camera to finish, and the routine can still be stopped by name until
  // then.
  co_await PanTo(monkey->transform()->position(), true);
  OpenMissionPopup(level);
}

// Entered without the islands map (at the end of a book, which a card map
// opened, or by name) the current map is still another's; Play finds this
// island's levels only under its own map id.
void KameraMovement::AdoptIsland() {
  // world counts from 0 and world_index from 1, so world 0 looks for index 1.
  const int index = world + 1;
  // Captures the index alone and not this, because the load callback may run after the component
  // is gone.
  auto adopt = [index](const Configs::MapAll& table) {
    for (const Configs::MapAllData& row : table.mDataMap.values()) {
      if (row.world_type != 1 || row.world_index != index) continue;
      // Already on this island: the stored preferences are not written again.
      if (StagesParser::currentMapId == row.id && StagesParser::currentMapType == 1) return;
      Log::Info("[KameraMovement] 当前地图改为本岛: id=" + std::to_string(row.id));
      StagesParser::currentMapId = row.id;
      StagesParser::currentMapType = row.world_type;
      StagesParser::currSetIndex = index - 1;
      engine::PlayerPrefs::SetInt("CurrentMapId", row.id);
      engine::PlayerPrefs::SetInt("CurrentMapWorldType", row.world_type);
      engine::PlayerPrefs::SetInt("CurrentMapWorldIndex", index);
      engine::PlayerPrefs::Save();
      return;
    }
  };
  auto& configs = frame::ConfigManager::Instance();
  if (auto table = configs.Get<Configs::MapAll>()) return adopt(*table);
  configs.GetOrLoadConfigAsync<Configs::MapAll>(
      [adopt](std::shared_ptr<const Configs::MapAll> table) {
        if (table) adopt(*table);
      },
      [](const std::string& error) { Log::Error("MapAll 加载失败: " + error); });
}

// Acts on DecidePlay's answer. playStarted is set only when a scene change begins, so a second
// press during the door animation is refused, while Stay or a time lock leaves the button usable.
KameraMovement::PlayOutcome KameraMovement::Play() {
  if (playStarted) return PlayOutcome::Refused;
  auto* lock = runner::missions::MissionTimerUpdater::Current();
  PlayOutcome outcome = DecidePlay(lock != nullptr);
  if (lock) {
    if (frame::PlaySounds::soundOn) frame::PlaySounds::Play_Button_LockedLevel_Click();
    lock->ShowTimeLeft();
  }
  if (outcome == PlayOutcome::LevelSelection) {
    playStarted = true;
    engine::SceneManager::LoadScene("LevelSelection");
  } else if (outcome == PlayOutcome::MathGame) {
    playStarted = true;
    StartRoutine(CloseDoorAndPlay());
  }
  return outcome;
}

// Missing door objects cost only the animation; the routines that call this still wait and change
// the scene.
void KameraMovement::PlayDoor() {
  if (engine::GameObject* door = engine::GameObject::Find("LOADING HOLDER NEW"))
    if (engine::Transform* walls = door->transform()->Find("Loading Animation Vrata"))
      if (auto* animator = walls->gameObject()->GetComponent<engine::Animator>())
        animator->Play("Loading Zidovi Dolazak");
}

engine::Routine KameraMovement::CloseDoorAndPlay() {
  PlayDoor();
  co_await engine::WaitForSeconds{kDoorSeconds};
  Game::Routing::RouterManager::Instance().Navigate("MathGame");
}

// The name is taken by value because the routine uses it after the wait, when a caller's string
// might no longer exist.
engine::Routine KameraMovement::LoadIsland(std::string scene) {
  PlayDoor();
  co_await engine::WaitForSeconds{1.1};
  engine::SceneManager::LoadScene(scene);
}

}  // namespace game::maps
