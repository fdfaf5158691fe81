/*
 * Drives a run whose HUD, shop and end screens are found by object name and laid out around the
 * main camera. Manage's coin and point events feed this manager's own totals, and points also grow
 * the progress bar, whose height brings up the star marks. Update starts the run on Space and
 * passes the name under a released pointer to Dispatch. The power cards show for a few seconds: a
 * taken card applies its power-up, and a timer dismisses the others.
 */
#include "game/runner/run/ManageFull.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/run/RunPowerUps.h"
#include "game/runner/run/SetRandomStarsManager.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"

namespace game::runner::run {

using engine::GameObject;
using engine::Vector3;
using frame::PlaySounds;
using player::MonkeyController2D;

namespace {

// Both count from the moment showPickPowers starts: the animators come on at 0.85 seconds and the
// cards are dismissed at 3.5, about 2.65 seconds later.
constexpr double kCardsSeconds = 3.5, kCardsAnimatorDelay = 0.85;

// A missing object is logged by name and returned as null. The helpers below accept null, so the
// scene still starts with that part absent.
engine::Transform* Found(const char* name) {
  GameObject* obj = GameObject::Find(name);
  if (!obj) engine::Log::Error(std::string("[ManageFull] the scene has no \"") + name + "\"");
  return obj ? obj->transform() : nullptr;
}

// An object that exists but has no TextMesh gives null with no message in the log.
engine::TextMesh* FoundText(const char* name) {
  engine::Transform* t = Found(name);
  return t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

void Hide(engine::Transform* t) {
  if (t) t->gameObject()->SetActive(false);
}

// RaycastFunction finds objects by their colliders, so switching one off makes a card untappable
// while it stays visible.
void SetCollider(engine::Transform* t, bool on) {
  if (auto* c = t ? t->gameObject()->GetComponent<engine::Collider>() : nullptr) c->SetEnabled(on);
}

void PlayDefault(engine::Transform* t) {
  if (auto* a = t ? t->gameObject()->GetComponent<engine::Animation>() : nullptr) a->Play();
}

void Sound(void (*play)()) {
  if (PlaySounds::soundOn) play();
}

// The card's two count texts, under its fourth child.
void ShowCount(engine::Transform* card, int count) {
  // A card with fewer than four children has no count texts and is left alone.
  engine::Transform* texts = card && card->childCount() > 3 ? card->GetChild(3) : nullptr;
  for (int i = 0; texts && i < 2 && i < texts->childCount(); ++i)
    if (auto* label = texts->GetChild(i)->gameObject()->GetComponent<engine::TextMesh>())
      label->text = std::to_string(count);
}

}  // namespace

// showPickPowers reaches DisappearPickPowers through Invoke with this very string, so the two must
// stay the same.
void ManageFull::DeclareMethods(engine::MethodTable& t) {
  t.Add("ApplyPowerUp", &ManageFull::ApplyPowerUp);
  t.Add("KeyCollected", &ManageFull::KeyCollected);
  t.Add("ShowWinScreen", &ManageFull::ShowWinScreen);
  t.Add("showFailedScreen", &ManageFull::showFailedScreen);
  t.Add("DisappearPickPowers", &ManageFull::DisappearPickPowers);
  t.Add("HidePauseScreen", &ManageFull::HidePauseScreen);
}

void ManageFull::PlayClip(engine::Transform* on, const char* clip) const {
  if (auto* a = on ? on->gameObject()->GetComponent<engine::Animation>() : nullptr) a->Play(clip);
}

// ---- scene start ----

void ManageFull::Start() {
  // The follow component is read from the main camera's parent; a camera without a parent leaves
  // cameraFollow as it was.
  if (auto* cam = engine::Camera::main(); cam && cam->transform()->parent())
    cameraFollow =
        cam->transform()->parent()->gameObject()->GetComponent<camera::CameraFollow2D_new>();
  if (goScreen) goScreen->SetActive(true);
  if (goScreen2) goScreen2->SetActive(true);
  starManager = GetComponent<SetRandomStarsManager>();
  player = GameObject::FindWithTag("Monkey");
  if (player) playerController = player->GetComponent<MonkeyController2D>();
  FindSceneObjects();
  // Has to come after the lookup, since it hides what was found, and before AnchorHud, which
  // measures the screen's edges. The camera size is set here, so in another order the HUD would be
  // pinned to the old edges.
  PrepareScreens();
  AnchorHud();
  if (PlaySounds::musicOn) {
    PlaySounds::Play_BackgroundMusic_Gameplay();
    if (PlaySounds::Level_Failed_Popup && PlaySounds::Level_Failed_Popup->isPlaying())
      PlaySounds::Stop_Level_Failed_Popup();
  }
  for (engine::Transform* card :
       {powerCard_CoinX2.Get(), powerCard_Magnet.Get(), powerCard_Shield.Get()})
    ShowCount(card, 1);
  // The runner's pickups credit Manage's run counters; what they add from
  // now on is this run's, so the HUD, the bar and the stars follow it.
  Manage::CoinsAdded.Add(this, [this](int n) {
    // Coins go in one at a time so that each gets the doubling: 3 coins add 6 while double coins
    // is on. Zero or a negative n adds none.
    for (int i = 0; i < n; ++i) CoinAdded();
  });
  Manage::PointsAdded.Add(this, [this](int n) {
    // Zero and deductions are dropped, so these events can only raise the total and the bar.
    if (n > 0) AddPoints(n);
  });
}

void ManageFull::FindSceneObjects() {
  coinsCollectedText = FoundText("TextCoins");
  pauseButton = Found("HolderPause");
  coinsHolder = Found("HolderCoins");
  holderKeys = Found("HolderKeys");
  textPtsGameplay = FoundText("TextPtsGameplay");
  progressBarScale = Found("ProgressBar_ScaleY");
  wonStar1 = Found("HolderWonStar1");
  wonStar2 = Found("HolderWonStar2");
  wonStar3 = Found("HolderWonStar3");
  PickPowers = Found("HolderPowersMove");
  powerCard_CoinX2 = Found("PowersCardCoinx2");
  powerCard_Magnet = Found("PowersCardMagnet");
  powerCard_Shield = Found("PowersCardShield");
  pauseScreenHolder = Found("HolderPauseScreen");
  shopHolder = Found("_HolderShop");
  shopLevaIvica = Found("ShopRamLevoHolder");
  shopDesnaIvica = Found("ShopRamDesnoHolder");
  shopHeaderOn = Found("ShopHeaderOn");
  // The scene's names cross here: the "1" marks the shop's off header, but the on header for free
  // coins.
  shopHeaderOff = Found("ShopHeaderOff1");
  freeCoinsHeaderOn = Found("ShopHeaderOn1");
  freeCoinsHeaderOff = Found("ShopHeaderOff");
  holderShopCard = Found("HolderShopCard");
  holderFreeCoinsCard = Found("HolderFreeCoinsCard");
  buttonShopBack = Found("HolderBack");
  FailedScreenHolder = Found("HolderFailed");
  Win_CompletedScreenHolder = Found("HolderFinish");
  Win_ShineHolder = Found("HolderShineFinish");
  star1 = Found("FinishStar1");
  star2 = Found("FinishStar2");
  star3 = Found("FinishStar3");
  keyHole1 = Found("FinishKeyHole1_");
  keyHole2 = Found("FinishKeyHole2_");
  keyHole3 = Found("FinishKeyHole3_");
  buttonBuyKeys = Found("FinishKeyPrice");
  textKeyPrice1 = FoundText("TextKeyPrice1");
  textKeyPrice2 = FoundText("TextKeyPrice2");
  buttonFacebookShare = Found("FinishFacebook");
  holderFinishInfo = Found("HolderFinishInfo");
  holderTextCompleted = Found("HolderTextCompleted");
  textPtsFinish = FoundText("TextPts");
  newHighScore = Found("NewHighScore");
  holderKeepPlaying = Found("HolderKeepPlaying");
  // Searched under the player and not in the whole scene; if it is absent, coinMagnet stays unset
  // and nothing is logged.
  if (player)
    if (auto* magnet = player->transform()->Find("CoinMagnet")) coinMagnet = magnet->gameObject();
  if (auto* s = Found("Shield")) shield = s->gameObject();
  if (shield) shield->SetActive(false);
}

// Hiding comes before the camera check, so the screens are closed even when there is no main
// camera.
void ManageFull::PrepareScreens() {
  for (engine::Transform* t :
       {shopHeaderOff.Get(), freeCoinsHeaderOn.Get(), holderFreeCoinsCard.Get(),
        holderKeepPlaying.Get(), newHighScore.Get(), holderTextCompleted.Get(),
        pauseScreenHolder.Get(), FailedScreenHolder.Get(), Win_CompletedScreenHolder.Get(),
        Win_ShineHolder.Get()})
    Hide(t);
  auto* cam = engine::Camera::main();
  if (!cam) return;
  const float size = cam->aspect() > 1.5f ? 15 : 16.5f;
  cam->SetOrthographicSize(size);
  // The shop's scale is taken relative to a camera size of 5, so it fills the same share of the
  // view: size 15 triples it and 16.5 makes it 3.3 times as large.
  if (shopHolder) shopHolder->SetLocalScale(shopHolder->localScale() * (size / 5));
}

void ManageFull::AnchorHud() {
  auto* cam = engine::Camera::main();
  if (!cam) return;
  // Viewport (0, 0) is the bottom left corner and (1, 1) the top right, so these are the view's
  // edges in world units at the camera's present place and size.
  const float left = cam->ViewportToWorldPoint({0, 0, 0}).x;
  const float right = cam->ViewportToWorldPoint({1, 1, 1}).x;
  const float top = cam->ViewportToWorldPoint({1, 1, 1}).y;
  const float centre = cam->ViewportToWorldPoint({0.5f, 0.5f, 0.5f}).x;
  // An axis given as nullopt keeps its present value, so an object can be moved to an edge without
  // losing its depth.
  auto place = [](engine::Transform* t, std::optional<float> x, std::optional<float> y,
                  std::optional<float> z) {
    if (!t) return;
    Vector3 p = t->position();
    t->SetPosition({x.value_or(p.x), y.value_or(p.y), z.value_or(p.z)});
  };
  place(pauseButton.Get(), right, top, std::nullopt);
  place(coinsHolder.Get(), left, top, std::nullopt);
  place(holderKeys.Get(), centre, top,
        pauseButton ? std::optional<float>(pauseButton->position().z) : std::nullopt);
  place(shopHolder.Get(), centre, std::nullopt, std::nullopt);
  place(shopLevaIvica.Get(), left, std::nullopt, std::nullopt);
  // The right frame copies height and depth from the left one, so the two line up.
  if (shopLevaIvica)
    place(shopDesnaIvica.Get(), right, shopLevaIvica->position().y, shopLevaIvica->position().z);
  Hide(shopHolder.Get());
  engine::Transform* camera = cam->transform();
  // The places above are world positions, so the objects join the camera after being placed.
  // Passing true keeps those positions, and from then on the HUD travels with the view.
  for (engine::Transform* t : {pauseButton.Get(), coinsHolder.Get(), holderKeys.Get()})
    if (t) t->SetParent(camera, true);
  // With the top edge at y 15 the cards sit at 9.75.
  place(PickPowers.Get(), centre, 0.65f * top, std::nullopt);
  Hide(PickPowers.Get());
  Vector3 at = camera->position();
  if (goScreen) place(goScreen->transform(), at.x, at.y, std::nullopt);
  // goScreen2 takes its place from goScreen, which must therefore be set first.
  if (goScreen && goScreen2)
    goScreen2->transform()->SetPosition(goScreen->transform()->position() + Vector3{0.1f, 0, 1});
  for (engine::Transform* t : {goScreen ? goScreen->transform() : nullptr,
                               goScreen2 ? goScreen2->transform() : nullptr, PickPowers.Get()})
    if (t) t->SetParent(camera, true);
}

// ---- every frame ----

void ManageFull::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space) && goScreen && goScreen->activeSelf()) {
    StartRun();
    Sound(PlaySounds::Play_Run);
  }
  bool released = engine::Input::GetMouseButtonUp(0) ||
                  (engine::Input::touchCount() > 0 &&
                   engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended);
  if (!released) return;
  // No press is remembered here: what lies under the pointer at the release decides, and an empty
  // name is passed on when the ray hits nothing.
  releasedItem = RaycastFunction(engine::Input::mousePosition());
  Dispatch(releasedItem);
}

std::string ManageFull::RaycastFunction(Vector3 screenPoint) const {
  auto* cam = engine::Camera::main();
  if (!cam) return {};
  auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(screenPoint), 1e9f);
  return hit ? hit->collider->gameObject()->name() : std::string();
}

void ManageFull::StartRun() {
  engine::Time::SetTimeScale(1);
  for (auto* go : {goScreen.Get(), goScreen2.Get()}) {
    if (!go) continue;
    // The start screens move from the camera back to this object, keeping their world position.
    // Switching them off also stops Space from starting the run again, since Update checks that
    // goScreen is active.
    go->transform()->SetParent(transform(), true);
    go->SetActive(false);
  }
  if (playerController) playerController->state = MonkeyController2D::State::running;
}

// ---- power-ups ----

engine::Routine ManageFull::showPickPowers() {
  if (PickPowers) PickPowers->gameObject()->SetActive(true);
  // Scheduled before the wait, so the time runs from the moment the cards show and not from when
  // their animators come on.
  Invoke("DisappearPickPowers", kCardsSeconds);
  co_await engine::WaitForSeconds{kCardsAnimatorDelay};
  for (engine::Transform* card :
       {powerCard_CoinX2.Get(), powerCard_Magnet.Get(), powerCard_Shield.Get()})
    if (auto* a = card ? card->gameObject()->GetComponent<engine::Animator>() : nullptr)
      a->SetEnabled(true);
}

// Pointers let one path serve the three cards, changing the chosen card's counter and flag in
// place. A name that matches neither of the first two is treated as the shield.
void ManageFull::TakeCard(const std::string& name) {
  struct Card {
    engine::Transform* t;
    int* count;
    bool* taken;
  };
  Card c = name == "PowersCardCoinx2"
               ? Card{powerCard_CoinX2.Get(), &brojDoubleCoins, &kupljenDoubleCoins}
           : name == "PowersCardMagnet"
               ? Card{powerCard_Magnet.Get(), &brojMagneta, &kupljenMagnet}
               : Card{powerCard_Shield.Get(), &brojShieldova, &kupljenShield};
  // Off before anything else, so a second tap cannot take the same card again.
  SetCollider(c.t, false);
  *c.count -= 1;
  ShowCount(c.t, *c.count);
  *c.taken = true;
  if (auto* a = c.t ? c.t->gameObject()->GetComponent<engine::Animator>() : nullptr)
    a->Play("GameplayPowerClick2");
  // Double coins is just a flag that CoinAdded reads. Magnet (1) and shield (3) also involve scene
  // objects, so they go through ApplyPowerUp.
  if (name == "PowersCardCoinx2")
    PowerUp_doubleCoins = true;
  else
    ApplyPowerUp(name == "PowersCardMagnet" ? 1 : 3);
}

void ManageFull::DisappearPickPowers() {
  struct Card {
    engine::Transform* t;
    bool taken;
  };
  for (Card c :
       {Card{powerCard_Magnet.Get(), kupljenMagnet}, Card{powerCard_Shield.Get(), kupljenShield},
        Card{powerCard_CoinX2.Get(), kupljenDoubleCoins}}) {
    // A taken card is skipped because it was given its click animation and lost its collider in
    // TakeCard.
    if (c.taken || !c.t) continue;
    // The same state name is used for all three cards, so each card's animator needs a state
    // called PowerCardCoinx2_Disappear.
    if (auto* a = c.t->gameObject()->GetComponent<engine::Animator>())
      a->Play("PowerCardCoinx2_Disappear");
    SetCollider(c.t, false);
  }
}

// The inner call needs its run:: qualifier: the plain name would find this method and not the free
// function.
void ManageFull::ApplyPowerUp(int kind) {
  // Magnet and double coins last the run here: -1 and -2 change nothing.
  run::ApplyPowerUp(kind, {&PowerUp_magnet, PowerUp_doubleCoins, PowerUp_shield, coinMagnet.Get(),
                           shield.Get(), false});
  // The monkey holds a shield flag of its own, which has to be raised together with the one here.
  if (kind == 3 && playerController) playerController->activeShield = true;
}

// ---- coins, points and keys ----

void ManageFull::CoinAdded() {
  // The doubled total is also what AddPoints compares with 100, so double coins reaches that limit
  // in half the pickups.
  coinsCollected += PowerUp_doubleCoins ? 2 : 1;
  if (coinsCollectedText) coinsCollectedText->text = std::to_string(coinsCollected);
}

// The material sits two levels down, on the first child of the bar's first child. A missing link
// gives null, and callers then leave the tiling alone.
engine::Material* ManageFull::BarTexture() const {
  engine::Transform* first = progressBarScale && progressBarScale->childCount() > 0
                                 ? progressBarScale->GetChild(0)
                                 : nullptr;
  engine::Transform* inner = first && first->childCount() > 0 ? first->GetChild(0) : nullptr;
  auto* r = inner ? inner->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  return r ? &r->material() : nullptr;
}

void ManageFull::AddPoints(int value) {
  collectedPoints += value;
  if (textPtsGameplay) textPtsGameplay->text = std::to_string(collectedPoints);
  if (!progressBarScale) return;
  // A full bar is 1 and stands for 1000 points, so 50 points add 0.05. Past 100 coins the number
  // on the HUD still grows, but no new fill starts.
  if (coinsCollected <= 100 && progressBarScale->localScale().y <= 1) {
    StartRoutine(graduallyFillScale(value / 1000.0f), "graduallyFillScale");
    StartRoutine(graduallyFillTile(value / 1000.0f), "graduallyFillTile");
  }
  if (progressBarScale->localScale().y >= 1) {
    progressBarScale->SetLocalScale({1, 1, 1});
    if (auto* m = BarTexture()) m->mainTextureScale = {1, 1};
  }
}

engine::Routine ManageFull::graduallyFillScale(float value) {
  engine::Log::Info("ulaazkak scale");
  engine::Ref<engine::Transform> bar = progressBarScale;
  if (!bar) co_return;
  // Fixed once from the height at the start: at 0.3, a gain of 50 points aims for 0.35.
  const float target = bar->localScale().y + value;
  float t = 0;
  // t is a clock running at twice the game's time, so a target of 0.35 lasts about 0.175 seconds.
  // The loop ends on time and not on arrival, so the bar may stop slightly short.
  while (target > t) {
    co_await engine::NextFrame{};
    // The bar can go away during the wait, so the reference is tested again before use.
    if (!bar) co_return;
    Vector3 s = bar->localScale();
    // Each frame closes a fifth of the remaining gap: from 0.3 toward 0.35 the height goes to
    // 0.31, then 0.318.
    if (s.y <= 1) bar->SetLocalScale({s.x, s.y + (target - s.y) / 5, s.z});
    t += 2 * float(engine::Time::deltaTime());
    const float y = bar->localScale().y;
    // Tested from the top down, so a height of 0.6 picks the second mark and not the first; below
    // 0.2 there is none.
    engine::Transform* mark = y >= 0.8f   ? wonStar3.Get()
                              : y >= 0.5f ? wonStar2.Get()
                              : y >= 0.2f ? wonStar1.Get()
                                          : nullptr;
    // An x scale of 0 means the star has not come up yet; without this test the animation would be
    // started again on later frames.
    if (mark && mark->childCount() > 0 && mark->GetChild(0)->localScale().x == 0) PlayDefault(mark);
    if (y >= 1) {
      bar->SetLocalScale({1, 1, 1});
      if (auto* m = BarTexture()) m->mainTextureScale = {1, 1};
    }
  }
}

engine::Routine ManageFull::graduallyFillTile(float value) {
  engine::Log::Info("ulaazkak tile");
  engine::Material* m = BarTexture();
  if (!m) co_return;
  const float target = m->mainTextureScale.y + value;
  float t = 0;
  while (t < target) {
    co_await engine::NextFrame{};
    // Fetched anew after each wait, because a plain pointer kept across frames could outlive the
    // renderer it came from.
    m = BarTexture();
    if (!m || !progressBarScale) co_return;
    // A full bar is left alone, since graduallyFillScale has then set the tiling to 1.
    if (progressBarScale->localScale().y < 1) {
      engine::Vector2 s = m->mainTextureScale;
      m->mainTextureScale = {s.x + (1 - s.x) / 5, s.y + (target - s.y) / 5};
    }
    t += 2 * float(engine::Time::deltaTime());
  }
}

void ManageFull::KeyCollected() {
  // k is the count before this key, so 0, 1 and 2 pick the three holes. A fourth key is still
  // counted, but the check below returns before the array is read out of range.
  const int k = keysCollected++;
  const char* holes[] = {"GamePlayKeyHole1", "GamePlayKeyHole2", "GamePlayKeyHole3"};
  if (k < 0 || k > 2) return;
  if (auto* hole = GameObject::Find(holes[k])) PlayDefault(hole->transform());
}

}  // namespace game::runner::run
