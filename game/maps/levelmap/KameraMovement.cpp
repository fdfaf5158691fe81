#include "game/maps/levelmap/KameraMovement.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/configs/StoryGuide.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/routing/BackButton.h"
#include "game/frame/store/StagesParser.h"
#include "engine/core/Time.h"
#include "game/maps/levelmap/MonkeyWalk.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/missions/MissionTimerUpdater.h"

namespace game::maps {

using engine::Log;
using frame::StagesParser;

namespace {

constexpr int kLevelsPerWorld = 20;

// A decimal number and nothing else ("" and "3a" are not).
std::optional<int> ParseDecimal(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return std::stoi(text);
}

// Moves value towards target by at most step.
float MoveTowards(float value, float target, float step) {
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

// The first row of the current map at the chosen level; null when the table
// is not loaded or holds none.
std::optional<Configs::MapLevelsData> ChosenRow(int mapId, int level) {
  auto& configs = frame::ConfigManager::Instance();
  if (!configs.Get<Configs::MapLevels>()) return std::nullopt;
  for (const auto& [position, row] : configs.GetList<Configs::MapLevels>("map_id", mapId))
    if (row.level == level) return row;
  return std::nullopt;
}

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

void KameraMovement::ComputeBounds(engine::Vector2 doleLevo, engine::Vector2 doleDesno,
                                   engine::Vector2 goreDesno, float ortSize, float aspect) {
  levaGranica = doleLevo.x + ortSize * aspect;
  desnaGranica = doleDesno.x - ortSize * aspect;
  donjaGranica = doleLevo.y + ortSize;
  gornjaGranica = goreDesno.y - ortSize;
}

engine::Vector3 KameraMovement::Clamp(engine::Vector3 p) const {
  // A picture narrower than the view pins the camera to the left/bottom limit.
  p.x = std::max(levaGranica, std::min(p.x, desnaGranica));
  p.y = std::max(donjaGranica, std::min(p.y, gornjaGranica));
  return p;
}

float KameraMovement::PinchSize(float size, float prevDist, float curDist, float speed0,
                                float speed1) const {
  if (makniPopup != 0) return size;
  float touchDelta = curDist - prevDist;
  float a = (prevDist - curDist) * 0.07f;
  bool fast = speed0 > minPinchSpeed || speed1 > minPinchSpeed;
  if (touchDelta - varianceInDistances <= -10 && fast) size = MoveTowards(size, kMaxSize, a * 0.5f);
  if (touchDelta + varianceInDistances > 10 && fast) size = MoveTowards(size, kMinSize, -a * 0.5f);
  return std::clamp(size, kMinSize, kMaxSize);
}

bool KameraMovement::IsTap(const std::string& clicked, const std::string& released,
                           double heldSeconds, engine::Vector2 offset) {
  return clicked == released && heldSeconds < kTapSeconds && std::fabs(offset.x) < kTapPixels &&
         std::fabs(offset.y) < kTapPixels;
}

KameraMovement::BackAction KameraMovement::BackKey() {
  switch (makniPopup) {
    case 0: return BackAction::LeaveMap;
    case 1: case 2: case 4: case 5: case 7: makniPopup = 0; return BackAction::ClosePopup;
    case 3: return BackAction::SoundOnly;
    case 8: makniPopup = 0; return BackAction::CloseCheck;
    case 9: makniPopup = 4; return BackAction::BackToTv;
    default: return BackAction::Nothing;  // 6: the shop tutorial waits for its button
  }
}

std::vector<KameraMovement::CardState> KameraMovement::FillCards(int world) {
  std::vector<CardState> cards;
  if (world < 0 || world >= static_cast<int>(StagesParser::SetsInGame.size())) return cards;
  frame::Set& set = StagesParser::SetsInGame[world];
  set.currentStarsInStageNEW = 0;
  int unlocked = StagesParser::zadnjiOtkljucanNivo;
  int count = std::min(set.stagesOnSet, kLevelsPerWorld);
  for (int n = 1; n <= count; ++n) {
    auto fields = engine::Strings::Split(StagesParser::allLevels[n - 1 + kLevelsPerWorld * world], '#');
    int stars = -1;
    if (fields.size() > 1) engine::Strings::TryParseInt(fields[1], stars);
    set.SetStarOnStage(n - 1, stars);
    if (stars >= 0) set.currentStarsInStageNEW += stars;
    CardState card{n, stars, n == unlocked && stars >= 0, false};
    card.newLevelLoop = stars == 0 && !card.explosion;
    cards.push_back(card);
  }
  StagesParser::zadnjiOtkljucanNivo = 0;
  return cards;
}

std::string KameraMovement::StarsLabel(int world) {
  const frame::Set& set = StagesParser::SetsInGame.at(world);
  return std::to_string(set.currentStarsInStageNEW) + "/" + std::to_string(set.stagesOnSet * 3);
}

std::optional<int> KameraMovement::OpenLevelOf(const std::string& name) {
  if (!engine::Strings::StartsWith(name, "Level")) return std::nullopt;
  auto n = ParseDecimal(name.substr(5));
  if (!n || *n < 1 || *n > kLevelsPerWorld) return std::nullopt;
  int index = *n - 1 + kLevelsPerWorld * StagesParser::currSetIndex;
  if (index < 0 || index >= static_cast<int>(StagesParser::StarsPoNivoima.size()) ||
      StagesParser::StarsPoNivoima[index] == -1)
    return std::nullopt;
  return n;
}

std::string KameraMovement::LessonIdOf(const std::string& taskIds) {
  auto tasks = frame::ConfigManager::Instance().Get<Configs::LevelTask>();
  if (!tasks) return "";
  std::string part;
  auto lessonOf = [&]() -> std::string {
    const auto* row = tasks->mDataMap.Find(part);
    if (!row || row->task_type != 1 || row->content.empty()) return "";
    std::string file = row->content.substr(row->content.find_last_of("/\\") + 1);
    return file.substr(0, file.find_last_of('.'));
  };
  for (std::size_t i = 0; i <= taskIds.size(); ++i) {
    char c = i < taskIds.size() ? taskIds[i] : ',';
    if (c == ',' || c == ';' || c == '\n' || c == '\r' || c == '\t' || c == ' ') {
      if (!part.empty())
        if (std::string id = lessonOf(); !id.empty()) return id;
      part.clear();
    } else {
      part += c;
    }
  }
  return "";
}

KameraMovement::PlayOutcome KameraMovement::DecidePlay(bool timeLocked) {
  if (timeLocked) {
    Log::Warning("点击了被锁定的 Play 按钮，拦截操作");
    return PlayOutcome::Refused;
  }
  Log::Info("点击进入关卡");
  int m = StagesParser::currentMapId, i = StagesParser::currStageIndex + 1;
  Log::Info("关卡表map_id: " + std::to_string(m));
  Log::Info("关卡表 level_index: " + std::to_string(i));
  try {
    auto& configs = frame::ConfigManager::Instance();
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
    try {
      StorePendingStory(*row);
    } catch (const std::exception& e) {
      Log::Error(std::string("前置剧情检查失败: ") + e.what());
    }
    engine::PlayerPrefs::Save();
  } catch (const std::exception& e) {
    Log::Error(std::string("进入关卡前配置解析失败: ") + e.what());
    return PlayOutcome::Stay;
  }
  if (StagesParser::odgledaoTutorial == 1 && StagesParser::currentLevel == 2)
    StagesParser::loadingTip = 3;
  return PlayOutcome::MathGame;
}

void KameraMovement::Start() {
  // The back key follows this map's popup states, not the button's own route.
  if (auto* back = engine::GameObject::Find("ButtonBackToWorlds"))
    if (auto* button = back->GetComponent<frame::BackButton>()) button->enableEscKey = false;
  // The picture's corners bound the camera centre.
  auto* doleLevo = engine::GameObject::Find("DoleLevo");
  auto* doleDesno = engine::GameObject::Find("DoleDesno");
  auto* goreDesno = engine::GameObject::Find("GoreDesno");
  if (engine::Camera* camera = engine::Camera::main(); camera && doleLevo && doleDesno && goreDesno) {
    auto xy = [](engine::GameObject* o) {
      engine::Vector3 p = o->transform()->position();
      return engine::Vector2{p.x, p.y};
    };
    ComputeBounds(xy(doleLevo), xy(doleDesno), xy(goreDesno), camera->orthographicSize(),
                  camera->aspect());
  }
  engine::GameObject* holder = engine::GameObject::Find("LevelsWorld" + std::to_string(world));
  if (!holder) return;
  for (const CardState& card : FillCards(world)) {
    engine::Transform* level = holder->transform()->Find("Level" + std::to_string(card.level));
    if (!level) continue;
    bool locked = card.stars < 0;
    if (auto* padlock = level->Find("Katanac")) padlock->gameObject()->SetActive(locked);
    if (auto* stars = level->Find("Stars")) stars->gameObject()->SetActive(card.stars > 0);
    if (auto* number = level->Find("TextNumberLevel"))
      if (auto* text = number->gameObject()->GetComponent<engine::TextMesh>())
        text->text = locked ? "" : std::to_string(card.level);
  }
}

namespace {
engine::Transform* Waypoints() {
  engine::GameObject* holder = engine::GameObject::Find("IzmedjneTacke");
  return holder ? holder->transform() : nullptr;
}
}  // namespace

int KameraMovement::GetMapLevelIndex(int level) {
  engine::Transform* points = Waypoints();
  if (!points) return -1;
  for (int i = 0; i < points->childCount(); ++i)
    if (ParseDecimal(points->GetChild(i)->gameObject()->name()) == level) return i;
  return -1;
}

void KameraMovement::OpenMissionPopup(int level) {
  StagesParser::currStageIndex = level - 1;
  StagesParser::currentLevel = level + kLevelsPerWorld * StagesParser::currSetIndex;
  StagesParser::nivoZaUcitavanje = StagesParser::currSetIndex + 10;
  runner::missions::MissionManager::OdrediMisiju(StagesParser::currentLevel - 1, 1);
  makniPopup = 1;
}

void KameraMovement::LevelTapped(const std::string& name) {
  auto level = OpenLevelOf(name);
  if (!level) return;
  int destination = GetMapLevelIndex(*level);
  if (destination < 0) {
    OpenMissionPopup(*level);
    return;
  }
  if (makniPopup != 0) return;
  StopAllRoutines();
  if (destination == monkeyCurrentLevelIndex) {
    OpenMissionPopup(*level);
    return;
  }
  StartRoutine(KretanjeMajmunceta(destination, *level));
}

engine::Routine KameraMovement::KretanjeMajmunceta(int destination, int level) {
  majmunceSeMrda = true;
  engine::Transform* points = Waypoints();
  engine::GameObject* monkey = engine::GameObject::Find("HolderMajmun");
  if (!points || !monkey) co_return;
  std::vector<std::string> names;
  std::vector<bool> active;
  for (int i = 0; i < points->childCount(); ++i) {
    names.push_back(points->GetChild(i)->gameObject()->name());
    active.push_back(points->GetChild(i)->gameObject()->activeSelf());
  }
  auto route = MonkeyWalk::Plan(names, active, monkeyCurrentLevelIndex, destination, prejasiTelevizor);
  int start = monkeyCurrentLevelIndex;
  for (int i : route.visited) {
    engine::Vector3 target = points->GetChild(i)->position();
    while ((monkey->transform()->position() - target).sqrMagnitude() >= 1e-10f) {
      float step = MonkeyWalk::Speed(start, destination, static_cast<float>(engine::Time::deltaTime()));
      engine::Vector3 d = target - monkey->transform()->position();
      float length = std::sqrt(d.sqrMagnitude());
      monkey->transform()->SetPosition(length <= step ? target
                                                      : monkey->transform()->position() + d * (step / length));
      monkeyCurrentLevelIndex = i;
      co_await engine::NextFrame{};
    }
    monkeyCurrentLevelIndex = i;
  }
  majmunceSeMrda = false;
  if (route.tvStop >= 0) {
    makniPopup = 4;  // the TV popup asks before the walk goes on
    co_return;
  }
  OpenMissionPopup(level);
}

KameraMovement::PlayOutcome KameraMovement::Play() {
  if (playStarted) return PlayOutcome::Refused;
  PlayOutcome outcome = DecidePlay(runner::missions::MissionTimerUpdater::LevelLocked());
  if (outcome == PlayOutcome::LevelSelection) {
    playStarted = true;
    engine::SceneManager::LoadScene("LevelSelection");
  } else if (outcome == PlayOutcome::MathGame) {
    playStarted = true;
    StartRoutine(CloseDoorAndPlay());
  }
  return outcome;
}

engine::Routine KameraMovement::CloseDoorAndPlay() {
  co_await engine::WaitForSeconds{kDoorSeconds};
  Game::Routing::RouterManager::Instance().Navigate("MathGame");
}

}  // namespace game::maps
