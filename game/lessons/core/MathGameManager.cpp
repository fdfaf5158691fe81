/*
 * Drives a lesson as a small state machine around the current game, the level index and the
 * completion flag. LoadLesson must succeed before StartCurrentLevel, which looks up the lesson's
 * game type in the registry filled by Awake, builds the game and clears the flag. Update then
 * ticks that game until it reports completion, and either moves on through NextLevel or hands over
 * to the completion flow. The generated objects hang under one root, so switching levels means
 * emptying that root.
 */
#include "game/lessons/core/MathGameManager.h"

#include <spdlog/fmt/fmt.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/WallClock.h"
#include "game/frame/privacy/Analytics.h"
#include "game/lessons/core/LessonCompletionHooks.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/lessons/core/MathLessonConfigResolver.h"
#include "game/lessons/core/MathWinFallbackPopup.h"

namespace MathGame::Core {
namespace {

constexpr const char* kTag = "[MathGameManager] ";

// Destroys the direct children of the root for which the filter returns false, or all of them when
// no filter is given. Counting down keeps the indices still to be visited valid even if a
// destroyed child leaves the list at once.
void DestroyChildren(engine::Transform* root, bool (*keep)(engine::Transform*)) {
  if (!root) return;
  for (int i = root->childCount() - 1; i >= 0; --i) {
    engine::Transform* child = root->GetChild(i);
    if (!keep || !keep(child)) engine::Destroy(child->gameObject());
  }
}

}  // namespace

// Builds what later calls rely on: the root for the games, the registry and the music source. A
// missing catalog is only logged here, because LoadLesson asks for it again.
void MathGameManager::Awake() {
  if (!gameRoot) gameRoot = engine::GameObject::Create("MathGameRoot", transform())->transform();
  RegisterDefaultGames();
  engine::Log::Info(std::string(kTag) + "catalogPath: " + catalogPath);
  const MathGameCatalog* loaded = MathLessonConfigResolver::EnsureCatalogLoaded(catalogPath);
  if (loaded) catalog = *loaded;
  if (!loaded || loaded->lessons.empty())
    engine::Log::Error(std::string(kTag) + "catalog 加载失败：目录与兜底扫描均未返回有效课节。");
  InitializeMathGameBgmSource();
}

void MathGameManager::RegisterDefaultGames() {
  for (const MathGameType& type : MathGameTypes::All()) {
    if (type.factory)
      RegisterGame(type.key, type.className, type.factory);
    else
      gameTypeRegistry.erase(type.key);  // not built yet: an unknown type
  }
}

// Registering a key a second time replaces the earlier entry, so a caller can override a default
// game after Awake has run.
void MathGameManager::RegisterGame(const std::string& key, const std::string& className,
                                   MiniGameFactory factory) {
  if (!factory) {
    engine::Log::Error(fmt::format("[MathGameManager] {0} 未实现 IMathMiniGame 接口。", className));
    return;
  }
  gameTypeRegistry[key] = {className, std::move(factory)};
}

// Makes the lesson current and rewinds to its first level, but starts nothing; the caller follows
// up with StartCurrentLevel.
bool MathGameManager::LoadLesson(const std::string& lessonId) {
  engine::Log::Info(std::string(kTag) + "LoadLesson: " + lessonId);
  const MathGameCatalog* loaded = MathLessonConfigResolver::EnsureCatalogLoaded(catalogPath);
  if (!loaded || loaded->lessons.empty()) {
    engine::Log::Error(std::string(kTag) + "catalog 仍为空，无法加载课节。");
    return false;
  }
  catalog = *loaded;
  if (!MathLessonConfigResolver::TryLoadLessonConfig(lessonId, currentLesson, catalogPath) ||
      !currentLesson) {
    engine::Log::Error(std::string(kTag) + "找不到课节: " + lessonId);
    return false;
  }
  // The entry is resolved only to log where the config came from. Failing to resolve it does not
  // fail the load, since the lesson is already in place.
  std::optional<LessonEntry> entry;
  if (MathLessonConfigResolver::TryResolveLessonEntry(lessonId, entry, catalogPath) &&
      !entry->configPath.empty())
    engine::Log::Info(std::string(kTag) + "读取课节配置: " + entry->configPath);
  else
    engine::Log::Info(std::string(kTag) + "读取课节配置: Configs/lessons/" + lessonId +
                      " (fallback)");
  currentLevelIndex = 0;
  return true;
}

// The pointer leads into currentLesson, so it must not be kept once another lesson is loaded. With
// two levels, indices 0 and 1 give a level and 2 gives null.
const LevelConfig* MathGameManager::CurrentLevel() const {
  if (!currentLesson || currentLevelIndex < 0 ||
      currentLevelIndex >= static_cast<int>(currentLesson->levels.size()))
    return nullptr;
  return &currentLesson->levels[currentLevelIndex];
}

// The refusals all come before DisposeCurrent, so a lesson without levels or with an unregistered
// type leaves the running game untouched.
bool MathGameManager::StartCurrentLevel() {
  engine::Log::Info(std::string(kTag) + "StartCurrentLevel");
  if (!currentLesson || currentLesson->levels.empty()) {
    engine::Log::Error(std::string(kTag) + "当前课节无关卡。");
    return false;
  }
  auto it = gameTypeRegistry.find(currentLesson->gameType);
  if (it == gameTypeRegistry.end()) {
    engine::Log::Error(std::string(kTag) + "未注册的游戏类型: " + currentLesson->gameType);
    return false;
  }
  DisposeCurrent();
  const LevelConfig& level = *CurrentLevel();
  currentGame = it->second.factory();
  currentGame->Initialize(gameRoot.Get(), &level);
  // The lesson's sounds go in after Initialize and before StartLevel, so they are in place when
  // play begins.
  SetLessonAudioConfig(currentGame.get(), it->second.className);
  currentGame->StartLevel();
  engine::Log::Info(std::string(kTag) + "已启动关卡: " + level.levelId + " (" +
                    currentLesson->gameType + ")");
  // Re-arms Update for the new game. When Update itself asked for this level, the flag was still
  // true from the level before.
  completionHandled = false;
  currentSubLessonEndTracked = false;
  currentLevelStartTs = engine::WallClock::UtcNowSeconds();
  TrackSubLessonStart();
  SwitchToMathGameBgm();
  return true;
}

void MathGameManager::SetLessonAudioConfig(IMathMiniGame* game, const std::string& className) {
  // The sound setters are a separate interface that a game may lack, in which case the cast gives
  // null. That is logged only if the lesson configures a sound, and the level goes on.
  auto* sounds = dynamic_cast<ILessonSoundFields*>(game);
  if (!currentLesson->successAudio.empty()) {
    if (sounds)
      sounds->SetSfxSuccess(currentLesson->successAudio);
    else
      engine::Log::Error(std::string(kTag) + "无法找到 sfxSuccess 字段在 " + className);
  }
  if (!currentLesson->failAudio.empty()) {
    if (sounds)
      sounds->SetSfxFail(currentLesson->failAudio);
    else
      engine::Log::Error(std::string(kTag) + "无法找到 sfxFail 字段在 " + className);
  }
}

void MathGameManager::TrackSubLessonStart() {
  try {
    const std::string gameType = currentLesson->gameType;
    const std::string levelId = CurrentLevel() ? CurrentLevel()->levelId : "";
    engine::Log::Info("[AnalyticsTrigger] math_sub_lesson_start 事件触发，game_type=" + gameType +
                      ", level_id=" + levelId);
    game::frame::Analytics::Track(
        "math_sub_lesson_start",
        game::frame::Analytics::Properties{{"game_type", gameType}, {"level_id", levelId}},
        "math_game");
  } catch (...) {
    // Analytics never reaches the lesson flow.
  }
}

void MathGameManager::TryTrackSubLessonEnd() {
  try {
    // A clock set back during the level gives 0 instead of a negative duration. A start at 1000000
    // and an end at 1000003 give 3.
    const std::int64_t duration =
        std::max<std::int64_t>(0, engine::WallClock::UtcNowSeconds() - currentLevelStartTs);
    game::frame::Analytics::Properties props;
    std::string gameType, levelId;
    if (currentLesson) props.emplace_back("game_type", gameType = currentLesson->gameType);
    if (const LevelConfig* level = CurrentLevel())
      props.emplace_back("level_id", levelId = level->levelId);
    props.emplace_back("duration_s", std::to_string(duration));
    engine::Log::Info("[AnalyticsTrigger] math_sub_lesson_end 事件触发，game_type=" + gameType +
                      ", level_id=" + levelId + ", duration_s=" + std::to_string(duration));
    game::frame::Analytics::Track("math_sub_lesson_end", props, "math_game");
  } catch (...) {
  }
}

// The game is disposed while its objects still exist; after that everything under the root goes,
// backgrounds included.
void MathGameManager::DisposeCurrent() {
  if (currentGame) currentGame->Dispose();
  currentGame.reset();
  DestroyChildren(gameRoot.Get(), nullptr);
}

// With two levels, index 0 gives 1 < 2 and there is a next one, while index 1 gives 2 < 2 and the
// lesson is over.
bool MathGameManager::HasNextLevel() const {
  return currentLesson && currentLevelIndex + 1 < static_cast<int>(currentLesson->levels.size());
}

bool MathGameManager::NextLevel() {
  if (!HasNextLevel()) return false;
  ++currentLevelIndex;
  return StartCurrentLevel();
}

void MathGameManager::Update() {
  // Ticking before the completion check lets a game that finishes in this tick be handled in the
  // same frame.
  if (currentGame && !completionHandled) currentGame->Tick();
  if (!currentGame || completionHandled || !currentGame->IsCompleted()) return;
  // The end event must go out before NextLevel, which replaces the level index and the start time
  // it reads.
  if (!currentSubLessonEndTracked) {
    currentSubLessonEndTracked = true;
    TryTrackSubLessonEnd();
  }
  if (!HasNextLevel()) {
    HandleLessonCompletedFlow();
    return;
  }
  completionHandled = true;
  engine::Log::Info(fmt::format("[MathGameManager] 当前课节存在后续关卡，自动进入 levels[{0}]",
                                currentLevelIndex + 1));
  if (!NextLevel()) {
    engine::Log::Warning(std::string(kTag) + "NextLevel 调用失败，回退到课节完成流。");
    HandleLessonCompletedFlow();
  }
}

void MathGameManager::HandleLessonCompletedFlow() {
  // The flag stops Update from ticking the finished game, whose objects the callback below
  // destroys, and from entering this flow again.
  completionHandled = true;
  MathGameCompletion::Complete(CurrentLevelStartTs(), [this](const auto& result) {
    TryClearGeneratedExceptBackground();
    PlayMathGameWinSound();
    // The fallback popup appears only when the hook reports that it showed no result popup.
    if (!LessonCompletionHooks::ShowResultPopup(result)) ShowFallbackWinPopup();
  });
}

// A node counts as background by its name, such as "BG_sky", or by a sprite drawn far back:
// sorting order -90 qualifies, -89 does not.
bool MathGameManager::IsBackgroundNode(engine::Transform* t) {
  engine::GameObject* obj = t->gameObject();
  if (engine::Strings::StartsWithIgnoreCase(obj->name(), "bg")) return true;
  auto* renderer = obj->GetComponent<engine::SpriteRenderer>();
  return renderer && renderer->sortingOrder < -89;
}

void MathGameManager::TryClearGeneratedExceptBackground() {
  DestroyChildren(gameRoot.Get(), &MathGameManager::IsBackgroundNode);
}

void MathGameManager::ShowFallbackWinPopup() {
  StopMathGameBgm();
  MathWinFallbackPopup::Show([] { LessonCompletionHooks::ReturnToLevelMap(); },
                             [] { MathWinFallbackPopup::ReloadActiveScene(); });
}

bool MathGameManager::IsCurrentSubLevelEnd() const {
  return MathGameCompletion::IsCurrentSubLevelEnd();
}

void MathGameManager::OnLessonCompletedReturnToMap() {
  // The music and the unlocking are dealt with first, before the call that leaves for the map.
  RestoreOriginalBgm();
  MathGameCompletion::TryUnlockNextMapLevel();
  LessonCompletionHooks::ReturnToLevelMap();
}

}  // namespace MathGame::Core
