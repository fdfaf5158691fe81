/*
 * Runs one restaurant round: it sends customers to free seats, keeps the clock and the labels, and
 * decides when the round is over. Init reads the game mode and begins round_, which holds the
 * money, the goal and the finished flag that the spawners and the per-frame work test. Several
 * triggers can spawn a customer, namely Awake, the start routine, a retry, a timed loop and two
 * checks in Update, and all of them go through createCustomer. They share
 * availableSeatForCustomers: createCustomer marks a seat taken and the leaving customer frees it.
 * A career round ends with a win or a loss, while free play goes on after its goal.
 */
#include "game/sidegames/restaurant/round/MainGameController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/round/RestaurantMoney.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"

namespace game::sidegames::restaurant {
namespace {

using engine::Log;
using engine::PlayerPrefs;

// A plain character pointer, so a literal that follows it has to be wrapped in std::string before
// + can join them.
constexpr const char* kTag = "[MainGameController] ";

std::string TrueFalse(bool b) { return b ? "True" : "False"; }
std::string Number(double v) { return engine::Strings::FormatNumber(v); }

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// Two is the least width, not a limit: 5 becomes 05 and 125 stays 125.
std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// One digit for each seat in index order, 1 for free: free, taken, free gives 101.
std::string SeatsFlag(const std::vector<bool>& seats) {
  std::string s;
  for (bool free : seats) s += free ? '1' : '0';
  return s;
}

}  // namespace

void MainGameController::DeclareMethods(engine::MethodTable& t) {
  // Ties the method to the name that InvokeRepeating and CancelInvoke are given below; the strings
  // have to stay the same.
  t.Add("TrySpawnCustomer", &MainGameController::TrySpawnCustomer);
}

void MainGameController::Awake() {
  // Has to come first: it sets roundStarted_ and marks the seats free, and the lines below depend
  // on both.
  Init();
  Log::Info(kTag + std::string("Init timeScale=") + Number(engine::Time::timeScale()) +
            ", seats=" + std::to_string(seatPositions.size()) +
            ", availableSeatForCustomers=" + std::to_string(availableSeatForCustomers.size()));
  if (!roundStarted_) return;
  // If no customer is created here, the flag stays set and RunArmedSpawn can try from Update.
  // createCustomer clears it.
  canCreateNewCustomer = true;
  if (!round_.gameIsFinished() && HasFreeSeat()) {
    int seat = RandomFreeSeat();
    Log::Info(kTag + std::string("立即创建顾客，座位索引=") + std::to_string(seat));
    createCustomer(seat);
  }
}

void MainGameController::Init() {
  engine::Application::SetTargetFrameRate(50);
  if (nextButton) nextButton->SetActive(false);
  seconds = minutes = 0;
  // Used for three things: the pause in SpawnLoop, the wait before canCreateNewCustomer is set
  // again, and the gap between fallback spawns.
  delay = 5;
  // Zero makes the fallback spawn due in the first Update of a started round.
  nextSpawnTime = 0;
  canCreateNewCustomer = false;
  freeplayGoalMet_ = false;
  // Keeps the number of seats and only marks them free; the vector is not resized here.
  std::fill(availableSeatForCustomers.begin(), availableSeatForCustomers.end(), true);
  // The keys count from one, so additionalItems[0] belongs to shopItem-1.
  for (std::size_t i = 0; i < additionalItems.size(); ++i)
    if (additionalItems[i])
      additionalItems[i]->SetActive(PlayerPrefs::GetInt("shopItem-" + std::to_string(i + 1)) == 1);

  const std::string mode = PlayerPrefs::GetString("gameMode", "FREEPLAY");
  roundStarted_ = true;
  if (mode == "FREEPLAY") {
    // Free play has candy without looking at the stored canUseCandy and passes 0 as its time,
    // since its clock counts up.
    round_.Begin(mode, freeplayGoalBallance, true, 0);
  } else if (mode == "CAREER") {
    availableTime = PlayerPrefs::GetInt("careerAvailableTime");
    round_.Begin(mode, PlayerPrefs::GetInt("careerGoalBallance"),
                 PlayerPrefs::GetInt("canUseCandy") == 1, availableTime);
  } else {
    // An unknown mode would leave the goal and the clock half set: no round at all.
    round_.Begin(mode, 0, false, 0);
    Log::Error(kTag + std::string("unknown gameMode \"") + mode + "\"; the round does not start");
    roundStarted_ = false;
  }
}

void MainGameController::Start() {
  if (roundStarted_) StartRoutine(StartRound());
}

engine::Routine MainGameController::StartRound() {
  // Awake and Update may already have seated customers during this second, so the free seats are
  // looked up again afterwards.
  co_await engine::WaitForSeconds{1};
  canCreateNewCustomer = true;
  Log::Info(kTag + std::string("初始化完成，尝试创建首个顾客..."));
  if (!round_.gameIsFinished() && HasFreeSeat()) {
    int seat = RandomFreeSeat();
    Log::Info(kTag + std::string("立即创建顾客，座位索引=") + std::to_string(seat));
    createCustomer(seat);
  } else {
    Log::Warning(kTag + std::string("无可用座位或游戏已结束，暂不创建顾客。"));
  }
  // A retry for the case that the restaurant is still empty; TrySpawnCustomer cancels it once a
  // customer is there.
  InvokeRepeating("TrySpawnCustomer", 1.5, 3);
  StartRoutine(SpawnLoop());
  StartRoutine(Heartbeat());
}

void MainGameController::TrySpawnCustomer() {
  if (round_.gameIsFinished()) return;
  // One customer is enough to end the retry for good; from then on the loop and the checks in
  // Update do the spawning.
  if (CustomerCount() > 0) {
    CancelInvoke("TrySpawnCustomer");
    return;
  }
  if (!HasFreeSeat()) {
    Log::Warning(kTag + std::string("重试生成顾客时无可用座位"));
    return;
  }
  int seat = RandomFreeSeat();
  Log::Info(kTag + std::string("重试生成首个顾客，座位索引=") + std::to_string(seat));
  createCustomer(seat);
}

engine::Routine MainGameController::SpawnLoop() {
  while (!round_.gameIsFinished()) {
    co_await engine::WaitForSeconds{double(delay)};
    // The round can finish during the wait, so the flag is tested again before anyone is created.
    if (round_.gameIsFinished()) break;
    // Customers walking off still count, since they keep their tag until they are destroyed.
    int count = CustomerCount();
    if (HasFreeSeat() && count < int(availableSeatForCustomers.size())) {
      int seat = RandomFreeSeat();
      Log::Info(kTag + std::string("SpawnLoop 刷客，现有人数=") + std::to_string(count) +
                ", idx=" + std::to_string(seat));
      createCustomer(seat);
    }
  }
}

engine::Routine MainGameController::Heartbeat() {
  while (!round_.gameIsFinished()) {
    Log::Info(kTag + std::string("Heartbeat time=") + Fixed(engine::Time::time(), 1) +
              ", customers=" + std::to_string(CustomerCount()) +
              ", canCreate=" + TrueFalse(canCreateNewCustomer) +
              ", seatsFlag=" + SeatsFlag(availableSeatForCustomers) +
              ", timeScale=" + Number(engine::Time::timeScale()));
    co_await engine::WaitForSeconds{1};
  }
}

// Sets the spawn flag again after delay seconds. Each createCustomer call starts its own timer, so
// several can be waiting at once, and the earliest to end sets the flag.
engine::Routine MainGameController::reactiveCustomerCreation() {
  co_await engine::WaitForSeconds{double(delay)};
  canCreateNewCustomer = true;
  Log::Info(kTag + std::string("reactiveCustomerCreation -> canCreateNewCustomer = true"));
}

void MainGameController::createCustomer(int seat) {
  // The flag is cleared and the timer started before the checks below, so a failed attempt also
  // waits for a timer. Otherwise RunArmedSpawn would try again and log the error in every frame.
  canCreateNewCustomer = false;
  StartRoutine(reactiveCustomerCreation());
  // The template list must not be empty before a random index into it is taken, and the seat is
  // used in two vectors, so it is checked against both sizes.
  if (customers.empty() || seat < 0 || seat >= int(availableSeatForCustomers.size()) ||
      seat >= int(seatPositions.size())) {
    Log::Error(kTag + std::string("no customer template or seat ") + std::to_string(seat));
    return;
  }
  const engine::GameObject* tpl = customers[engine::Random::Range(0, int(customers.size()))].Get();
  if (!tpl) return;
  // Marked only once the template is known to exist, so an empty template slot does not use up a
  // seat.
  availableSeatForCustomers[seat] = false;
  engine::GameObject* customer =
      engine::Instantiate(tpl, {-11, 0.8f, 0.2f}, engine::Quaternion::Euler(0, 180, 0));
  // CustomerCount finds customers by this tag; without it the count would miss them.
  customer->SetTag("customer");
  const engine::Vector3 p = seatPositions[seat];
  Log::Info(kTag + std::string("顾客实例化完成: ") + customer->name() + ", 目标座位=" +
            std::to_string(seat) + ", 目标坐标=(" + Fixed(p.x, 2) + ", " + Fixed(p.y, 2) + ", " +
            Fixed(p.z, 2) + ")");
  if (auto* c = customer->GetComponent<CustomerController>()) {
    // The customer gets a pointer to this controller's own round_, so the controller must stay
    // alive as long as customers use it. mySeat is the index the customer frees when it leaves.
    c->round = &round_;
    c->mySeat = seat;
    c->destination = p;
  }
}

// Rebuilds freeSeatIndex and returns -1 when at least one seat is free, or 0 when none is. For
// free, taken, free the index list becomes 0, 2 and the result is -1.
int MainGameController::monitorAvailableSeats() {
  if (availableSeatForCustomers.empty()) {
    Log::Warning(kTag + std::string("availableSeatForCustomers 为空"));
    return 0;
  }
  freeSeatIndex.clear();
  std::string list;
  for (std::size_t i = 0; i < availableSeatForCustomers.size(); ++i) {
    if (!availableSeatForCustomers[i]) continue;
    freeSeatIndex.push_back(int(i));
    list += (list.empty() ? "" : ",") + std::to_string(i);
  }
  // The seats are checked every frame; a line only when they changed.
  if (list != lastFreeSeatLog_) {
    lastFreeSeatLog_ = list;
    Log::Info(kTag + std::string("可用座位索引: ") + list);
  }
  return freeSeatIndex.empty() ? 0 : -1;
}

// More than a question: it also refreshes freeSeatIndex, which RandomFreeSeat draws from.
bool MainGameController::HasFreeSeat() { return monitorAvailableSeats() == -1; }

// Call it only right after HasFreeSeat or monitorAvailableSeats has reported a free seat. The list
// must not be empty, and an older one could name a seat that has been taken since.
int MainGameController::RandomFreeSeat() const {
  return freeSeatIndex[engine::Random::Range(0, int(freeSeatIndex.size()))];
}

int MainGameController::CustomerCount() {
  return int(engine::GameObject::FindGameObjectsWithTag("customer").size());
}

void MainGameController::Update() {
  const long frame = engine::Time::frameCount();
  if (frame % 128 == 0)
    Log::Info(kTag + std::string("Tick frame=") + std::to_string(frame) +
              ", timeScale=" + Number(engine::Time::timeScale()) +
              ", gameIsFinished=" + TrueFalse(round_.gameIsFinished()));
  round_.RefreshQueue();
  if (!roundStarted_) return;
  if (!round_.gameIsFinished()) {
    // The clock goes first, because checkGameWinState reads the clockRemaining_ it sets. The spawn
    // checks come last and test the finished flag again, so a round that ends in this frame gets
    // no new customer.
    manageClock();
    manageGuiTexts();
    checkGameWinState();
  }
  RunArmedSpawn();
  RunFallbackSpawn();
}

void MainGameController::RunArmedSpawn() {
  if (!canCreateNewCustomer || round_.gameIsFinished()) return;
  const int result = monitorAvailableSeats();
  const std::string check = std::to_string(result) + ", seatsFlag=" + SeatsFlag(availableSeatForCustomers);
  // This runs in every frame while the flag is set, so a line is logged only when the result or
  // the seats differ from the last one.
  if (check != lastArmedCheck_) {
    lastArmedCheck_ = check;
    Log::Info(kTag + std::string("armed spawn check: monitorAvailableSeats=") + check);
  }
  // createCustomer clears canCreateNewCustomer, so setting the flag once leads to one attempt here
  // at most.
  if (result == -1) createCustomer(RandomFreeSeat());
}

void MainGameController::RunFallbackSpawn() {
  if (round_.gameIsFinished() || engine::Time::time() < nextSpawnTime) return;
  const int count = CustomerCount();
  if (HasFreeSeat() && count < int(availableSeatForCustomers.size())) {
    int seat = RandomFreeSeat();
    Log::Info(kTag + std::string("兜底刷客，现有人数=") + std::to_string(count) +
              ", idx=" + std::to_string(seat));
    createCustomer(seat);
  }
  // Moved on even when no seat was free, so the next try waits too. With a delay of 5 that is 5
  // seconds; a delay below 3 is raised to 3.
  nextSpawnTime = float(engine::Time::time() + std::max(delay, 3));
}

// Career counts down from availableTime, other modes count up from the level's load. The stored
// game time is cut to whole seconds but the label is rounded up: with 60 available and 0.4 seconds
// gone, 59.6 is left, so the game time is 59 and the label shows 01 : 00.
void MainGameController::manageClock() {
  const double t = engine::Time::timeSinceLevelLoad();
  double x = t;
  if (round_.gameMode() == "CAREER") {
    x = availableTime - t;
    round_.SetGameTime(int(std::trunc(x)));
  } else {
    round_.SetGameTime(int(std::trunc(t)));
  }
  // Kept with its fraction, so the loss test can round it up just as the label does and both reach
  // zero in the same frame.
  clockRemaining_ = x;
  const int c = int(std::ceil(x));
  seconds = c % 60;
  minutes = c / 60;
  remainingTime = TwoDigits(minutes) + " : " + TwoDigits(seconds);
  SetLabel(timeText.Get(), remainingTime);
}

void MainGameController::manageGuiTexts() {
  SetLabel(moneyText.Get(), "$" + std::to_string(round_.totalMoneyMade()));
  SetLabel(missionText.Get(), "$" + std::to_string(round_.requiredBalance()));
}

void MainGameController::checkGameWinState() {
  if (round_.gameMode() == "CAREER") {
    // The goal met in the frame the clock reaches zero still wins; the
    // loss comes when the clock shows 00 : 00, so every round ends.
    if (round_.totalMoneyMade() >= round_.requiredBalance())
      EndCareerRound(true);
    else if (std::ceil(clockRemaining_) <= 0)
      EndCareerRound(false);
    return;
  }
  // The flag lets the message and the sound happen once only, although the goal stays met in the
  // frames that follow.
  if (round_.totalMoneyMade() >= round_.requiredBalance() && !freeplayGoalMet_) {
    freeplayGoalMet_ = true;
    Log::Info("Wow, You beat the goal in freeplay mode. But You can continue... :)");
    playNormalSfx(winSfx);
  }
}

void MainGameController::EndCareerRound(bool won) {
  if (won) {
    saveCareerProgress();
    Log::Info("Wow, You beat the level! :)");
  } else {
    Log::Info("Time is up! You have failed :(");
  }
  // Update stops calling checkGameWinState once the round counts as finished, which keeps the
  // prize from being paid again in the next frame.
  round_.Finish();
  Log::Info(kTag + std::string("round end: ") + (won ? "won" : "lost") +
            ", money=" + std::to_string(round_.totalMoneyMade()) + ", goal=" + std::to_string(round_.requiredBalance()));
  if (endGamePlane) endGamePlane->SetActive(true);
  // The first picture is for a win, the second for a loss. A shorter list just leaves the picture
  // unchanged.
  const std::size_t picture = won ? 0 : 1;
  if (picture < endGameTextures.size()) ShowPicture(endGameStatus.Get(), endGameTextures[picture]);
  if (won) {
    playNormalSfx(winSfx);
    if (nextButton) nextButton->SetActive(true);
  } else {
    playNormalSfx(timeEndSfx);
    // The losing sound comes two seconds after the time-up sound, so the two do not start
    // together.
    StartRoutine(PlayLoseAfter(2));
  }
}

engine::Routine MainGameController::PlayLoseAfter(double wait) {
  co_await engine::WaitForSeconds{wait};
  playNormalSfx(loseSfx);
}

void MainGameController::saveCareerProgress() {
  // The progress and the prize are one result: stored together or not at all.
  const int level = PlayerPrefs::GetInt("careerLevelID");
  const int advance = PlayerPrefs::GetInt("userLevelAdvance", 0);
  RestaurantMoney::Keys implied;
  // Progress moves by one step, and only when it is behind the level played: level 3 with progress
  // 2 stores 3. Winning level 2 again with progress 3 changes nothing there, but the prize is
  // still earned.
  if (advance < level) implied.emplace_back("userLevelAdvance", advance + 1);
  RestaurantMoney::Earn(PlayerPrefs::GetInt("careerPrize"), implied);
}

void MainGameController::playNormalSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

void MainGameController::ShowPicture(const engine::GameObject* target, const std::string& texture) {
  if (!target) return;
  if (auto* r = target->GetComponent<engine::SpriteRenderer>()) RestaurantLook::SetTexture(*r, texture);
}

// A missing holder or one without a TextMesh is skipped, so a scene may leave out any of the
// labels.
void MainGameController::SetLabel(const engine::GameObject* holder, const std::string& text) {
  if (!holder) return;
  if (auto* label = holder->GetComponent<engine::TextMesh>()) label->text = text;
}

void MainGameController::OnEnable() { Log::Info(kTag + std::string("OnEnable")); }
void MainGameController::OnDisable() { Log::Info(kTag + std::string("OnDisable")); }

}  // namespace game::sidegames::restaurant
