// The older run manager's level end: the failed screen, the finish screen
// with its key reveal and key purchase, the stars by coins, the level's
// record, and the exits that wait for their button's click.
#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/runner/run/SetRandomStarsManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/ui/AnimationExtensions.h"
#include "game/runner/run/ManageFull.h"
#include "game/shop/ShopMoney.h"

namespace game::runner::run {

using engine::GameObject;
using engine::WaitForSeconds;
using frame::PlaySounds;
using frame::StagesParser;

namespace {

// Runs the level's end, from the screen coming up to the scene being left. ShowWinScreen writes
// the key price and starts CheckKeys. With three keys that leads straight on to waitForStars; with
// fewer it ends at the key holes, and BuyKeys fills them and starts waitForStars itself. The stars
// finish in GoBack, which hands starsGained and collectedPoints to the level recorder. ExitButton
// stands apart from that chain: it stores a scene load in command, and DoAfterAnimation runs it
// when the button's clip is over.
constexpr int kTwoStarCoins = 70, kThreeStarCoins = 90;

void Sound(void (*play)()) {
  if (PlaySounds::soundOn) play();
}

// Null in gives null out, so calls can be nested to reach a grandchild without checking each
// level.
engine::Transform* FirstChild(engine::Transform* t) {
  return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

void StopGameplayMusic() {
  if (PlaySounds::BackgroundMusic_Gameplay && PlaySounds::BackgroundMusic_Gameplay->isPlaying())
    PlaySounds::Stop_BackgroundMusic_Gameplay();
}

// Only x and y follow the camera. The object keeps its own z, and so its depth order among the
// other screens.
void ToCamera(engine::Transform* t, float dy) {
  auto* cam = engine::Camera::main();
  if (!t || !cam) return;
  engine::Vector3 at = cam->transform()->position();
  t->SetPosition({at.x, at.y + dy, t->position().z});
}

// Each missing key costs kKeyPrice: with 1 key held, (3 - 1) * 800 = 1600. Three keys give 0, and
// the max keeps a higher count from turning into a negative price.
int KeyPrice(int keys) { return std::max(0, (3 - keys) * ManageFull::kKeyPrice); }

}  // namespace

// ---- the two screens ----

void ManageFull::showFailedScreen() {
  ToCamera(FailedScreenHolder.Get(), 0);
  SetActive(FailedScreenHolder.Get(), true);
  PlayClip(FirstChild(FailedScreenHolder.Get()), "FailedShow");
}

void ManageFull::ShowWinScreen() {
  // The price is worked out from the same KeyPrice that BuyKeys charges, so the label and the cost
  // agree as long as keysCollected does not change in between.
  const std::string price = std::to_string(KeyPrice(keysCollected));
  if (textKeyPrice1) textKeyPrice1->text = price;
  if (textKeyPrice2) textKeyPrice2->text = price;
  StopGameplayMusic();
  Sound(PlaySounds::Play_Level_Completed_Popup);
  ToCamera(Win_CompletedScreenHolder.Get(), -3);
  SetActive(Win_CompletedScreenHolder.Get(), true);
  ToCamera(Win_ShineHolder.Get(), 0);
  // Cleared for each finish screen, so that ButtonPlay1 can raise the stage index once on this
  // one.
  nextLevelTaken_ = false;
  PlayClip(FirstChild(Win_CompletedScreenHolder.Get()), "FinishTableShow");
  // The key reveal runs on its own from here; whether stars follow at once depends on the key
  // count.
  StartRoutine(CheckKeys(), "CheckKeys");
}

// ---- keys ----

void ManageFull::KeyHole(engine::Transform* hole, bool filled) const {
  PlayClip(hole, filled ? "FinishKeyYes" : "FinishKeyNo");
}

namespace {
// The tint goes on the sprite of the button's parent, not on the button itself. Alpha 0 makes that
// sprite invisible while its object stays active.
void ShareTint(engine::Transform* share, float alpha) {
  auto* parent = share ? share->parent() : nullptr;
  if (auto* r = parent ? parent->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr)
    r->SetColor({1, 1, 1, alpha});
}
}  // namespace

// The finish points, the info panel away, the caption in.
void ManageFull::ShowCompleted() {
  // The points are copied from the gameplay label as text, not computed again. The caption
  // holderTextCompleted is left to the callers, which turn it on as FinishPriceClick starts.
  if (textPtsFinish && textPtsGameplay) textPtsFinish->text = textPtsGameplay->text;
  ShareTint(buttonFacebookShare.Get(), 0);
  SetActive(holderFinishInfo.Get(), false);
}

engine::Routine ManageFull::CheckKeys() {
  engine::Transform* holes[] = {keyHole1.Get(), keyHole2.Get(), keyHole3.Get()};
  const int keys = keysCollected;
  // Nothing is left to buy here, so the purchase button and its parent go before the holes fill,
  // and this is the one branch that goes on to the stars.
  if (keys == 3) {
    ShowCompleted();
    SetActive(buttonBuyKeys.Get(), false);
    if (buttonBuyKeys) SetActive(buttonBuyKeys->parent(), false);
    co_await WaitForSeconds{0.75};
    KeyHole(holes[0], true);
    co_await WaitForSeconds{0.25};
    KeyHole(holes[1], true);
    co_await WaitForSeconds{0.25};
    KeyHole(holes[2], true);
    co_await WaitForSeconds{0.5};
    PlayClip(FirstChild(Win_CompletedScreenHolder.Get()), "FinishPriceClick");
    SetActive(holderTextCompleted.Get(), true);
    co_await WaitForSeconds{0.35};
    // The share button's grandchild appears first; the parent sprite, hidden by ShowCompleted,
    // comes back 0.45 seconds later.
    SetActive(FirstChild(FirstChild(buttonFacebookShare.Get())), true);
    co_await WaitForSeconds{0.45};
    ShareTint(buttonFacebookShare.Get(), 1);
    StartRoutine(waitForStars(), "waitForStars");
  } else if (keys == 2) {
    // With two keys the routine ends after the third hole shows empty. No stars are given and
    // nothing is recorded until BuyKeys has run.
    co_await WaitForSeconds{0.75};
    KeyHole(holes[0], true);
    co_await WaitForSeconds{0.25};
    KeyHole(holes[1], true);
    co_await WaitForSeconds{0.75};
    KeyHole(holes[2], false);
  } else if (keys == 1) {
    co_await WaitForSeconds{0.75};
    engine::Log::Info("Kljuc");
    KeyHole(holes[0], true);
    co_await WaitForSeconds{0.75};
    KeyHole(holes[1], false);
    co_await WaitForSeconds{0.25};
    KeyHole(holes[2], false);
  } else {
    // Reached with zero keys, and with any count outside 1 to 3: every hole is shown empty.
    co_await WaitForSeconds{0.75};
    KeyHole(holes[0], false);
    co_await WaitForSeconds{0.25};
    KeyHole(holes[1], false);
    co_await WaitForSeconds{0.25};
    KeyHole(holes[2], false);
  }
}

engine::Routine ManageFull::BuyKeys() {
  // The count is read once, so the price and the holes to fill stay in step across the waits
  // below.
  const int k = keysCollected;
  const int price = KeyPrice(k);
  // The missing keys cost what the button shows, out of the coins held.
  if (StagesParser::currentMoney < price) {
    engine::Log::Info("[ManageFull] " + std::to_string(price) + " coins for the keys, " +
                      std::to_string(StagesParser::currentMoney) + " held");
    // Leaves before anything has changed, so the button stays enabled and the purchase can be
    // tried again.
    co_return;
  }
  // The collider goes off before the coins are taken and before the first wait, so the button is
  // already disabled while the holes fill.
  if (auto* c =
          buttonBuyKeys ? buttonBuyKeys->gameObject()->GetComponent<engine::Collider>() : nullptr)
    c->SetEnabled(false);
  if (price > 0) {
    shop::ShopMoney::Add(-price);
    StagesParser::ServerUpdate = 1;
  }
  engine::Transform* holes[] = {keyHole1.Get(), keyHole2.Get(), keyHole3.Get()};
  // Shrinks a hole's second child to nothing, ahead of the filled clip. A hole with fewer than two
  // children is left alone.
  auto empty = [&](int i) {
    if (holes[i] && holes[i]->childCount() > 1) holes[i]->GetChild(1)->SetLocalScale({0, 0, 0});
  };
  // Holes fill from the first missing one. With k = 1, holes 1 and 2 are emptied together, hole 1
  // fills at once and hole 2 follows after 0.25 seconds. With k = 3 nothing is replayed.
  if (k >= 0 && k <= 2) {
    for (int i = k; i < 3; ++i) empty(i);
    for (int i = k; i < 3; ++i) {
      if (i > k) co_await WaitForSeconds{0.25};
      KeyHole(holes[i], true);
    }
  }
  co_await WaitForSeconds{0.45};
  ShowCompleted();
  PlayClip(FirstChild(Win_CompletedScreenHolder.Get()), "FinishPriceClick");
  SetActive(holderTextCompleted.Get(), true);
  co_await WaitForSeconds{0.35};
  // The button's parent is kept until the price clip has had 0.35 seconds; the three-key path
  // hides it at the start instead.
  if (buttonBuyKeys) SetActive(buttonBuyKeys->parent(), false);
  SetActive(FirstChild(FirstChild(buttonFacebookShare.Get())), true);
  co_await WaitForSeconds{0.45};
  ShareTint(buttonFacebookShare.Get(), 1);
  StartRoutine(waitForStars(), "waitForStars");
}

// ---- stars ----

engine::Routine ManageFull::waitForStars() {
  SetActive(Win_ShineHolder.Get(), true);
  co_await WaitForSeconds{0.75};
  struct Step {
    engine::Transform* star;
    const char* clip;
    void (*sound)();
  };
  const Step steps[] = {{star1.Get(), "FinishStars1", PlaySounds::Play_GetStar},
                        {star2.Get(), "FinishStars2", PlaySounds::Play_GetStar2},
                        {star3.Get(), "FinishStars3", PlaySounds::Play_GetStar3}};
  engine::Transform* table = GameObject::Find("FinishButtonTable")
                                 ? GameObject::Find("FinishButtonTable")->transform()
                                 : nullptr;
  // The first star has no coin condition; the others need 70 and 90. With 75 coins the second
  // passes, the third breaks the loop, and starsGained stays at 2.
  for (int i = 0; i < 3; ++i) {
    if (i == 1 && coinsCollected < kTwoStarCoins) break;
    if (i == 2 && coinsCollected < kThreeStarCoins) break;
    starsGained = i + 1;
    PlayClip(steps[i].star, steps[i].clip);
    SetActive(FirstChild(steps[i].star), true);
    // The star's own clip gets half a second before the table shakes and the sound plays, so both
    // come as the star lands.
    co_await WaitForSeconds{0.5};
    PlayClip(table, "FinishShakingTableStars");
    Sound(steps[i].sound);
    if (i < 2) co_await WaitForSeconds{0.25};
  }
  // Recording waits for the loop to end, because starsGained grows by one on each pass and is
  // final only here.
  GoBack();
}

void ManageFull::GoBack() {
  // Looked up on first use if nothing has set it yet. Without a recorder the stars and points are
  // not passed on.
  if (!starManager) starManager = GetComponent<SetRandomStarsManager>();
  if (!starManager) {
    engine::Log::Error("[ManageFull] no level recorder beside the run manager");
    return;
  }
  starManager->GoBack(starsGained, collectedPoints);
}

// ---- exits ----

void ManageFull::ExitButton(const std::string& name) {
  // Names starting with "Failed" belong to the failed screen; this picks which screen's closing
  // clip plays.
  const bool failed = name.rfind("Failed", 0) == 0;
  if (name == "ButtonPlay1") {
    // A second tap returns before the sound, the stage index and the command, so two taps move
    // from stage 4 to 5, not to 6.
    if (nextLevelTaken_) return;  // one level further per finish screen
    nextLevelTaken_ = true;
  }
  const bool toMenu = name == "FailedMainHole" || name == "ButtonMain1";
  const bool restart = name == "FailedRestartHole" || name == "ButtonRestart1";
  Sound(toMenu    ? PlaySounds::Play_Button_GoBack
        : restart ? PlaySounds::Play_Button_RestartLevel
                  : PlaySounds::Play_Button_NextLevel);
  // The two failed-screen names are tap targets, while the click clip sits on differently named
  // objects. The finish-screen buttons use their own name for both.
  const char* buttonName = name == "FailedMainHole"      ? "ButtonMain_Failed"
                           : name == "FailedRestartHole" ? "ButtonRestart_Failed"
                                                         : name.c_str();
  GameObject* button = GameObject::Find(buttonName);
  PlayClip(button ? button->transform() : nullptr, "FinishButtonsClick");
  // A restart leaves the gameplay music playing into the reloaded level.
  if (!restart) StopGameplayMusic();
  if (name == "ButtonPlay1") StagesParser::currStageIndex += 1;
  if (toMenu)
    command = [] { engine::SceneManager::LoadScene(kMenuScene); };
  else if (restart)
    command = [] {
      engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
    };
  else
    command = [] { engine::SceneManager::LoadScene("LoadingScene"); };
  engine::Transform* screen =
      FirstChild(failed ? FailedScreenHolder.Get() : Win_CompletedScreenHolder.Get());
  // The empty completion means nobody waits for the screen clip. The exit is timed by the button's
  // clip alone.
  ScreenClip(screen, failed ? "FailedGo" : "FinishTableGo1", {});
  StartRoutine(DoAfterAnimation(button, "FinishButtonsClick"), "DoAfterAnimation");
}

engine::Routine ManageFull::DoAfterAnimation(engine::Ref<GameObject> object, std::string clip) {
  while (true) {
    auto* anim = object ? object->GetComponent<engine::Animation>() : nullptr;
    // Checked again every frame. A missing button or animation also ends the loop, so the exit
    // still happens, only without a delay.
    if (!anim || !anim->IsPlaying(clip)) break;
    co_await engine::NextFrame{};
  }
  // Every waiting exit runs the latest command, but the scene is left once.
  if (exited_ || !command) co_return;
  // Set before the command runs, so another waiting exit finds the flag up and stops.
  exited_ = true;
  command();
}

void ManageFull::ShopButton(const std::string& name) {
  GameObject* obj = GameObject::Find(name);
  engine::Transform* clickOn = obj ? obj->transform() : nullptr;
  // On the failed screen the named object is a holder, and the click clip plays on its first
  // child.
  if (name.rfind("Failed", 0) == 0) clickOn = FirstChild(clickOn);
  PlayClip(clickOn, "FinishButtonsClick");
  if (auto* cam = engine::Camera::main(); cam && shopHolder)
    shopHolder->SetPosition(cam->transform()->position() + engine::Vector3{0, 0, 5});
  if (name == "ButtonShop1" || name == "FailedShopHole")
    StartRoutine(OpenShopCard(), "OpenShopCard");
  else
    StartRoutine(OpenFreeCoinsCard(), "OpenFreeCoinsCard");
}

}  // namespace game::runner::run
