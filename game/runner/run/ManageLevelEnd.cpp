// The run manager at the level end: the lose and win popups, the run carried
// into the saved totals, the points count-up with its bar and stars, and the
// hand-over to the level recorder.
#include <algorithm>
#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/Saturating.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/runner/run/SetRandomStarsManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/run/Manage.h"
#include "game/shop/ShopMoney.h"

namespace game::runner::run {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::PlayerPrefsKeys;
using frame::PlaySounds;
using frame::StagesParser;

namespace {

constexpr double kParticlesDelay = 1.2;
constexpr double kStarsDelay = 2;
constexpr float kActiveSecondsForBonus = 40;
constexpr float kSecondStarFill = 0.7f;
constexpr float kBarFillPerSecond = 0.5f;
constexpr const char* kWinButtons[] = {"Popup za WIN/Button Mapa_Win",
                                       "Popup za WIN/Button Next_Win",
                                       "Popup za WIN/Button Restart_Win"};

void PlayState(engine::Transform* t, const char* state) {
  if (auto* a = t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr) a->Play(state);
}

void Store(std::string_view key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

// The highest level played only rises.
void StoreLastPlayed() {
  if (!PlayerPrefs::HasKey(PlayerPrefsKeys::POSLEDNJI_ODIGRAN_NIVO) ||
      PlayerPrefs::GetInt(PlayerPrefsKeys::POSLEDNJI_ODIGRAN_NIVO) < StagesParser::currentLevel)
    Store(PlayerPrefsKeys::POSLEDNJI_ODIGRAN_NIVO, StagesParser::currentLevel);
}

void Show(engine::Transform* root, std::string_view path, bool on) {
  if (auto* t = root ? root->Find(path) : nullptr) t->gameObject()->SetActive(on);
}

void SetText(engine::Transform* root, std::string_view path, const std::string& text, bool fit) {
  auto* t = root ? root->Find(path) : nullptr;
  auto* label = t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
  if (!label) return;
  label->text = text;
  if (auto* fx = label->GetComponent<frame::TextMeshEffects>())
    fx->RefreshTextOutline(fit, true, false);
}

void StopGameplayMusic() {
  if (PlaySounds::BackgroundMusic_Gameplay && PlaySounds::BackgroundMusic_Gameplay->isPlaying())
    PlaySounds::Stop_BackgroundMusic_Gameplay();
}

}  // namespace

// The level recorder beside the manager; only the level end uses it.
void Manage::FindRecorder() { starManager = GetComponent<SetRandomStarsManager>(); }

// ---- presenting ----

void Manage::PresentLevelEnd(engine::Transform* holder, bool win) {
  StopGameplayMusic();
  if (PlaySounds::soundOn)
    win ? PlaySounds::Play_Level_Completed_Popup() : PlaySounds::Play_Level_Failed_Popup();
  if (!win) pauseEnabled = false;
  if (!holder) {
    engine::Log::Error(std::string("[Manage] the scene has no ") + (win ? "win" : "lose") +
                       " popup");
    return;
  }
  engine::Transform* scene = holder->parent();
  if (scene && guiCamera) {
    engine::Vector3 at = guiCamera->transform()->position();
    scene->SetPosition({at.x, at.y, holder->position().z});
  }
  holder->gameObject()->SetActive(true);
  PlayState(scene, "LevelWinLoseDolazak");
  PlayState(holder, win ? "LevelWinUlaz" : "LevelLoseUlaz");
  if (win) Invoke("OpaliPartikle", kParticlesDelay);
}

void Manage::OpaliPartikle() {
  auto* scene = Win_CompletedScreenHolder ? Win_CompletedScreenHolder->parent() : nullptr;
  Show(scene, "Partikli Level Finish Win", true);
}

// ---- loss ----

void Manage::showFailedScreen() {
  ++lossReports;
  // The run is over: its active time stops, so a tutorial run's timed finish
  // can no longer come, and a finish arriving later is not a win.
  lost_ = true;
  measureTime = false;
  PresentLevelEnd(FailedScreenHolder.Get(), false);
  // The run's coins and points are not kept; what was spent during it already is.
  shop::ShopMoney::Store();
}

// ---- win ----

void Manage::ShowWinScreen() {
  // A run ends once: a second finish would add its coins to the totals again.
  if (winShown_) {
    engine::Log::Warning("[Manage] The win screen is already shown; the second finish is ignored");
    return;
  }
  if (lost_) {
    engine::Log::Warning("[Manage] The run is lost; a finish after the failed screen is ignored");
    return;
  }
  winShown_ = true;
  pauseEnabled = false;
  measureTime = false;
  if (StagesParser::bonusLevel)
    WinBonusLevel();
  else
    WinRegularLevel();
}

void Manage::WinBonusLevel() {
  engine::Transform* win = Win_CompletedScreenHolder.Get();
  SetText(win, "Popup za WIN/Header za win popup/Text/Level", frame::LanguageManager::BonusLevel,
          true);
  SetText(win, "Popup za WIN/Header za win popup/Text/Completed", frame::LanguageManager::Completed,
          true);
  Show(win, "Friends FB level WIN", false);
  Show(win, "FB Share", false);
  if (win) win->gameObject()->SetActive(true);
  Show(win, "FB Invite Large", false);
  PresentLevelEnd(win, true);
  RecordWin();
}

std::optional<int> Manage::StoredBest() {
  const int index = StagesParser::currentLevel - 1;
  if (index < 0 || index >= StagesParser::kLevels) {
    engine::Log::Error("[Manage] no saved entry for level " +
                       std::to_string(StagesParser::currentLevel));
    return std::nullopt;
  }
  auto entry = StagesParser::ParseLevelEntry(StagesParser::allLevels[index]);
  if (!entry) {
    engine::Log::Error("[Manage] the saved entry of level " + std::to_string(index + 1) +
                       " is broken: \"" + StagesParser::allLevels[index] + "\"");
    return std::nullopt;
  }
  return entry->points;
}

void Manage::WinRegularLevel() {
  engine::Transform* win = Win_CompletedScreenHolder.Get();
  SetText(win, "Popup za WIN/Header za win popup/Text/Level No",
          std::to_string(StagesParser::currStageIndex + 1), false);
  // The three-star points come from the mission table: a row asking INT_MAX
  // must not wrap the run's points.
  if (aktivnoVreme <= kActiveSecondsForBonus)
    points = engine::SaturatingAdd(points, missions::MissionManager::points3Stars);
  pointsForDisplay = points;
  // Without a readable entry the run's points count as a first result.
  const int best = StoredBest().value_or(0);
  pointsGained_ = 0;
  if (points > best)
    pointsGained_ = engine::SaturatingSub(points, best);
  else
    points = best;  // the stored best stays the level's result
  for (const char* item : {"FB Invite Large", "FB Share", "Friends FB level WIN"})
    Show(win, item, false);
  if (win) win->gameObject()->SetActive(true);
  PresentLevelEnd(win, true);
  StartRoutine(waitForStars(), "waitForStars");
}

// The whole win is one commit, its saves in the order the win makes them
// (coins, points, bananas, the recorder's result, the last level played):
// a kill keeps all of it or none, so a win kept without its result can never
// add its points again when the level is won next.
void Manage::RecordWin() {
  shop::ShopMoney::Add(coinsCollected, [this] {
    if (!StagesParser::bonusLevel) {
      if (pointsGained_ > 0) {
        StagesParser::currentPoints =
            engine::SaturatingAdd(StagesParser::currentPoints, pointsGained_);
        Store(PlayerPrefsKeys::TOTAL_POINTS, StagesParser::currentPoints);
      }
      StagesParser::currentBananas += bananas;
      Store(PlayerPrefsKeys::TOTAL_BANANAS, StagesParser::currentBananas);
      StagesParser::ServerUpdate = 1;
    }
    if (starManager) starManager->GoBack();
    if (!StagesParser::bonusLevel) StoreLastPlayed();
  });
  StartRoutine(WaitForSave(), "WaitForSave");
}

void Manage::ShowStar(const engine::Ref<GameObject>& star) const {
  if (!star) return;
  if (auto* a = star->GetComponent<engine::Animation>()) a->Play();
  Show(star->transform(), "Star Vatromet", true);
}

engine::Routine Manage::waitForStars() {
  const int goal = missions::MissionManager::points3Stars;
  const int shown = pointsForDisplay;
  engine::Transform* win = Win_CompletedScreenHolder.Get();
  SetText(win, "Popup za WIN/ProgressBarHolder/3StarsPtsText",
          goal < 1 ? "500" : std::to_string(goal), false);
  StagesParser::ClearSaved();
  co_await engine::WaitForSeconds{kStarsDelay};
  // A goal of 0 makes any points a full bar, and no points an empty one; a
  // negative goal gives a share below 0, an empty bar.
  float target = goal != 0 ? float(shown) / float(goal) : (shown > 0 ? 1.0f : 0.0f);
  target = std::clamp(target, 0.0f, 1.0f);
  // Wide enough to pass even a shown total of INT_MAX.
  std::int64_t counted = 0;
  bool secondStar = false;
  ShowStar(star1);
  starsGained = 1;
  if (PlaySounds::soundOn) PlaySounds::Play_GetStar();
  // At least 1 a frame, so the count-up ends for any points and frame rate.
  std::int64_t step = 1;
  if (target > 0)
    step = std::int64_t(std::clamp<double>(
        float(engine::Time::deltaTime()) * float(shown) * 0.5f / target, 1.0, 1e12));
  else
    step = std::max(1, shown);
  engine::Ref<engine::Transform> bar =
      win ? win->Find("Popup za WIN/ProgressBarHolder/ProgressBarPivot") : nullptr;
  engine::Ref<engine::Transform> label =
      win ? win->Find("Popup za WIN/Polje za unos poena Na Level WIN/Points Number level win")
          : nullptr;
  // The bar's fill, kept here too so a scene without a bar still ends.
  float drawn = bar ? bar->localScale().x : 0.0f;
  auto secondStarCheck = [&] {
    if (secondStar || drawn < kSecondStarFill) return;
    secondStar = true;
    starsGained = 2;
    if (PlaySounds::soundOn) PlaySounds::Play_GetStar2();
    ShowStar(star2);
  };
  while (drawn < target || counted <= shown) {
    secondStarCheck();
    counted += step;
    if (auto* text = label ? label->gameObject()->GetComponent<engine::TextMesh>() : nullptr)
      text->text = std::to_string(std::min<std::int64_t>(counted, shown));
    co_await engine::NextFrame{};
    drawn = std::min(target, drawn + float(engine::Time::deltaTime()) * kBarFillPerSecond);
    if (bar) {
      engine::Vector3 s = bar->localScale();
      bar->SetLocalScale({drawn, s.y, s.z});
    }
  }
  // The bar ends at its target exactly: the last step may have reached 0.7.
  secondStarCheck();
  if (drawn == 1.0f) {
    starsGained = 3;
    if (PlaySounds::soundOn) PlaySounds::Play_GetStar3();
    ShowStar(star3);
  }
  RecordWin();
}

engine::Routine Manage::waitForStars1() {
  const int goal = missions::MissionManager::points3Stars;
  StagesParser::ClearSaved();
  co_await engine::WaitForSeconds{2};
  ShowStar(star1);
  starsGained = 1;
  if (PlaySounds::soundOn) PlaySounds::Play_GetStar();
  co_await engine::WaitForSeconds{0.25};
  if (points >= kSecondStarFill * goal) {
    ShowStar(star2);
    starsGained = 2;
    if (PlaySounds::soundOn) PlaySounds::Play_GetStar2();
    co_await engine::WaitForSeconds{0.25};
    if (points >= goal) {
      ShowStar(star3);
      starsGained = 3;
      if (PlaySounds::soundOn) PlaySounds::Play_GetStar3();
    }
  }
  RecordWin();
}

// ---- after the save ----

void Manage::EnableWinButtons() {
  for (const char* path : kWinButtons)
    if (auto* t = Win_CompletedScreenHolder ? Win_CompletedScreenHolder->Find(path) : nullptr)
      if (auto* c = t->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(true);
}

engine::Routine Manage::WaitForSave() {
  co_await StagesParser::Saved();
  EnableWinButtons();
  StagesParser::ClearSaved();
  if (StagesParser::bonusLevel) co_return;
  if (!PlayerPrefs::HasKey(PlayerPrefsKeys::ALREADY_RATED) && StagesParser::currStageIndex == 5) {
    OpenPopup(Child("RATE HOLDER"));
    makniPopup = 1;
  }
}

// ---- operations for scene data ----

void Manage::UnlockWorld(int world) {
  auto* holder = GameObject::Find("WORLD UNLOCKED TURBO HOLDER");
  auto* cam = engine::Camera::main();
  if (!holder || !cam) return;
  engine::Transform* t = holder->transform();
  const std::string n = std::to_string(world);
  Show(t, "WORLD UNLOCKED HOLDER/AllWorldPicturesHolder/WorldBg" + n, true);
  Show(t, "WORLD UNLOCKED HOLDER/Number Holder/WorldNumber" + n, true);
  engine::Transform* c = cam->transform();
  t->SetPosition(c->position() + c->TransformDirection({0, 0, 1}) * 2.0f);
  t->SetLocalScale(t->localScale() * (cam->orthographicSize() / 7.5f));
  holder->SetActive(true);
}

void Manage::WatchVideoCallback() {
  shop::ShopMoney::Add(watchVideoReward);
  CountMoney(Label("WATCH VIDEO HOLDER/AnimationHolderGlavni/AnimationHolder/WATCH VIDEO "
                   "Popup/Coins/Coins Number"),
             watchVideoReward);
  StagesParser::ServerUpdate = 1;
}

}  // namespace game::runner::run
