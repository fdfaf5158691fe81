// The older run manager's taps, its pause screen transitions on real time,
// and the shop panel with the player frozen behind it.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/ui/AnimationExtensions.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/ManageFull.h"
#include "game/runner/scenery/RunWithSpeed.h"

namespace game::runner::run {

using engine::GameObject;
using frame::PlaySounds;

namespace {

// Turns the name of a tapped object into an action through Dispatch, and carries out the pause and
// shop ones. PauseToggle stops time and brings up the pause screen; the pause transitions start
// their clips through ScreenClip, share one completion, and let Transition do the last step, such
// as restoring time or loading a scene. Opening the shop from pause goes through Freeze, which
// lets time run again but holds the player, camera and clouds still. They stay held after the
// panel closes, until PauseHolePlay calls Unfreeze.
constexpr double kHidePauseDelay = 0.75, kShopDelay = 0.5, kCloseShopDelay = 0.85;

void Sound(void (*play)()) {
  if (PlaySounds::soundOn) play();
}

engine::Transform* FirstChild(engine::Transform* t) {
  return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

engine::Transform* Named(const char* name) {
  GameObject* obj = GameObject::Find(name);
  return obj ? obj->transform() : nullptr;
}

void SetActive(engine::Transform* t, bool on) {
  if (t) t->gameObject()->SetActive(on);
}

void SetCollider(engine::Transform* t, bool on) {
  if (auto* c = t ? t->gameObject()->GetComponent<engine::Collider>() : nullptr) c->SetEnabled(on);
}

// The clouds are looked up by name at each call; a scene without them, or without the component,
// is left as it is.
void Clouds(bool moving) {
  if (auto* clouds = GameObject::Find("OBLACI"))
    if (auto* run = clouds->GetComponent<scenery::RunWithSpeed>()) run->continueMoving = moving;
}

}  // namespace

// ---- taps ----

void ManageFull::Dispatch(const std::string& name) {
  // An empty name matches no button, so it ends here before the chain of comparisons.
  if (name.empty()) return;
  if (name == "GO screen") {
    Sound(PlaySounds::Play_Run);
    StartRun();
    if (auto* model = GameObject::Find("VaziduZivivaz"))
      if (auto* a = model->GetComponent<engine::Animator>()) a->SetBool("Run", true);
    StartRoutine(showPickPowers(), "showPickPowers");
  } else if (name == "ButtonPause") {
    Sound(PlaySounds::Play_Button_Pause);
    PauseToggle();
  } else if (name == "PauseHolePlay") {
    Sound(PlaySounds::Play_Button_Pause);
    StartRoutine(unPause(), "unPause");
    // The player is held only if the shop was opened from the pause screen. After a plain pause,
    // unPause alone is enough.
    if (playerStopiran) Unfreeze();
  } else if (name == "PauseHoleMain") {
    Sound(PlaySounds::Play_Button_GoBack);
    StartRoutine(backToMenu(), "backToMenu");
  } else if (name == "PauseHoleRestart") {
    Sound(PlaySounds::Play_Button_RestartLevel);
    StartRoutine(restartLevel(), "restartLevel");
  } else if (name == "PauseHoleFreeCoins" || name == "PauseHoleShop") {
    // Both buttons freeze the player in the same way; the flag only chooses which card the panel
    // opens on.
    Freeze(name == "PauseHoleShop");
  } else if (name == "HolderBack") {
    CloseShopPanel();
  } else if (name == "ShopHeaderOff1") {
    // Two near-identical names: with the 1 it brings up the shop card, without it the free coins
    // card. The match is on the whole name, so the order of these tests does not matter.
    ShowShopCard();
  } else if (name == "ShopHeaderOff") {
    ShowFreeCoinsCard();
  } else if (name == "PowersCardCoinx2" || name == "PowersCardMagnet" ||
             name == "PowersCardShield") {
    TakeCard(name);
  } else if (name == "FailedMainHole" || name == "FailedRestartHole" || name == "ButtonRestart1" ||
             name == "ButtonMain1" || name == "ButtonPlay1") {
    ExitButton(name);
  } else if (name == "ButtonFreeCoins1" || name == "ButtonShop1" || name == "FailedFreeCoinsHole" ||
             name == "FailedShopHole") {
    ShopButton(name);
  } else if (name == "FinishKeyPrice") {
    StartRoutine(BuyKeys(), "BuyKeys");
  }
}

// ---- pause ----

void ManageFull::PauseToggle() {
  // The screen is moved to the camera's current place on every toggle, since the camera follows
  // the run. Its z is kept.
  if (auto* cam = engine::Camera::main(); cam && pauseScreenHolder) {
    engine::Vector3 at = cam->transform()->position();
    pauseScreenHolder->SetPosition({at.x, at.y, pauseScreenHolder->position().z});
  }
  // Activated ahead of either branch, because both play a clip on the screen's first child.
  SetActive(pauseScreenHolder.Get(), true);
  // The time scale is the pause state itself: exactly 1 means running, and anything else takes the
  // closing branch.
  if (engine::Time::timeScale() == 1) {
    engine::Time::SetTimeScale(0);
    // Must come before the new routine starts, or it would stop that one too. It also ends this
    // manager's other routines, such as a power-up card display still under way.
    StopAllRoutines();
    StartRoutine(showPauseScreen(), "showPauseScreen");
  } else {
    StartRoutine(dropPauseScreen(), "dropPauseScreen");
  }
}

void ManageFull::HidePauseScreen() { SetActive(pauseScreenHolder.Get(), false); }

// ---- screen transitions ----

void ManageFull::ScreenClip(engine::Transform* on, const char* clip, engine::Completion<void> done) {
  // The animation and the manager are held as Refs because the clip ends later; the callback
  // checks self before it touches helpBool.
  engine::Ref<engine::Animation> anim =
      on ? on->gameObject()->GetComponent<engine::Animation>() : nullptr;
  engine::Ref<ManageFull> self = this;
  StartRoutine(frame::AnimationExtensions::Play(anim, clip, false, [self, done](bool) {
    done.Resolve();
    if (self) self->helpBool = true;
  }));
}

// Each transition waits for its own clips, so a late clip of an earlier one
// never ends it.
engine::Routine ManageFull::Transition(engine::Completion<void> done, std::function<void()> last) {
  // Everything after this line waits for the completion, so the last step cannot run until a clip
  // has ended. It may be null when there is nothing more to do.
  co_await done;
  helpBool = false;
  if (last) last();
}

engine::Routine ManageFull::showPauseScreen() {
  engine::Completion<void> done;
  // The button and the screen animate together on one completion, so the wait is over when the
  // shorter clip ends.
  ScreenClip(FirstChild(pauseButton.Get()), "FinishButtonsClick", done);
  ScreenClip(FirstChild(pauseScreenHolder.Get()), "PauseShow", done);
  co_await Transition(done, nullptr);
}

engine::Routine ManageFull::dropPauseScreen() {
  engine::Completion<void> done;
  ScreenClip(FirstChild(pauseButton.Get()), "FinishButtonsClick", done);
  ScreenClip(FirstChild(pauseScreenHolder.Get()), "PauseGo", done);
  co_await Transition(done, [this] {
    // The game runs again before the screen is switched off: hiding comes 0.75 seconds later,
    // which leaves the closing clip time to finish.
    engine::Time::SetTimeScale(1);
    // The method is called by its name as text, so renaming HidePauseScreen means changing this
    // string as well.
    Invoke("HidePauseScreen", kHidePauseDelay);
  });
}

engine::Routine ManageFull::unPause() {
  engine::Completion<void> done;
  ScreenClip(Named("ButtonPlay_Pause"), "FinishButtonsClick", done);
  // Closing the screen and restoring time are left to this second routine, which has its own
  // completion. The wait below covers only the play button's clip.
  StartRoutine(dropPauseScreen(), "dropPauseScreen");
  co_await Transition(done, nullptr);
}

engine::Routine ManageFull::backToMenu() {
  engine::Completion<void> done;
  ScreenClip(Named("ButtonMain_Pause"), "FinishButtonsClick", done);
  ScreenClip(FirstChild(pauseScreenHolder.Get()), "PauseGo", done);
  // The step captures nothing, so it does not depend on this manager once the load has been asked
  // for.
  co_await Transition(done, [] {
    engine::SceneManager::LoadScene(kMenuScene);
    // Pause left the time scale at 0. It is set back here so that the stop does not carry over
    // into the menu.
    engine::Time::SetTimeScale(1);
  });
}

engine::Routine ManageFull::restartLevel() {
  engine::Completion<void> done;
  ScreenClip(Named("ButtonRestart_Pause"), "FinishButtonsClick", done);
  ScreenClip(FirstChild(pauseScreenHolder.Get()), "PauseGo", done);
  co_await Transition(done, [] {
    // Loads the active scene again by its build index, so the same code restarts whichever level
    // is running.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
    engine::Time::SetTimeScale(1);
  });
}

// ---- shop panel ----

void ManageFull::ShowShopCard() {
  // One tab shows its "on" header and card, the other its "off" header, which is also the tap
  // target for switching. ShowFreeCoinsCard is the mirror image, and the two must stay opposite.
  SetActive(shopHeaderOn.Get(), true);
  SetActive(shopHeaderOff.Get(), false);
  SetActive(freeCoinsHeaderOn.Get(), false);
  SetActive(freeCoinsHeaderOff.Get(), true);
  SetActive(holderFreeCoinsCard.Get(), false);
  SetActive(holderShopCard.Get(), true);
}

void ManageFull::ShowFreeCoinsCard() {
  SetActive(shopHeaderOn.Get(), false);
  SetActive(shopHeaderOff.Get(), true);
  SetActive(freeCoinsHeaderOff.Get(), false);
  SetActive(freeCoinsHeaderOn.Get(), true);
  SetActive(holderShopCard.Get(), false);
  SetActive(holderFreeCoinsCard.Get(), true);
}

engine::Routine ManageFull::OpenShopCard() {
  // The right card is chosen while the panel may still be hidden; the panel itself appears half a
  // second later.
  ShowShopCard();
  co_await engine::WaitForSeconds{kShopDelay};
  SetActive(shopHolder.Get(), true);
}

engine::Routine ManageFull::OpenFreeCoinsCard() {
  ShowFreeCoinsCard();
  co_await engine::WaitForSeconds{kShopDelay};
  SetActive(shopHolder.Get(), true);
}

void ManageFull::CloseShopPanel() {
  engine::Log::Info("ime: " +
                    (buttonShopBack ? buttonShopBack->gameObject()->name() : std::string("none")));
  PlayClip(FirstChild(buttonShopBack.Get()), "BackButtonClick");
  // Only the panel closes here. If Freeze opened it, playerStopiran stays set and the player
  // remains held.
  StartRoutine(closeShop(), "closeShop");
}

engine::Routine ManageFull::closeShop() {
  co_await engine::WaitForSeconds{kCloseShopDelay};
  if (shopHolder) {
    SetActive(shopHolder.Get(), false);
    // Once hidden, the panel is parked at x and y of -5 with its z kept. ShopButton moves it to
    // the camera before opening it again.
    shopHolder->SetPosition({-5, -5, shopHolder->position().z});
  }
  // Puts the child that played BackButtonClick back at its holder's origin for the next opening.
  if (auto* first = FirstChild(buttonShopBack.Get())) first->SetLocalPosition({0, 0, 0});
}

void ManageFull::Freeze(bool shopCard) {
  playerStopiran = true;
  auto* monkey = playerController.Get();
  if (monkey) monkey->heCanJump = false;
  // The pause button is disabled while the shop is up: time runs at 1 below, and PauseToggle would
  // take that for a game in play.
  SetCollider(Named("ButtonPause"), false);
  Clouds(false);
  // A kinematic body is not moved by gravity or forces, so the player hangs where it was although
  // time is running.
  if (player)
    if (auto* rb = player->GetComponent<engine::Rigidbody2D>())
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  if (monkey) {
    monkey->maxSpeedX = 0;
    if (monkey->animator) monkey->animator->SetEnabled(false);
  }
  if (cameraFollow) {
    // Has to be read before the next statement clears it, since Unfreeze restores the vertical
    // follow from this copy.
    frozenFollowY_ = cameraFollow->cameraFollowY;
    cameraFollow->cameraFollowX = cameraFollow->cameraFollowY = cameraFollow->moveUp =
        cameraFollow->moveDown = false;
  }
  // The pause screen that leads here had set the scale to 0. Time runs again for the shop, which
  // is why the player, clouds and camera were stopped one by one above.
  engine::Time::SetTimeScale(1);
  if (shopCard)
    StartRoutine(OpenShopCard(), "OpenShopCard");
  else
    StartRoutine(OpenFreeCoinsCard(), "OpenFreeCoinsCard");
}

void ManageFull::Unfreeze() {
  auto* monkey = playerController.Get();
  if (monkey) monkey->heCanJump = true;
  // Closes the panel as part of resuming, whether or not the back button has closed it already.
  PlayClip(FirstChild(buttonShopBack.Get()), "BackButtonClick");
  StartRoutine(closeShop(), "closeShop");
  playerStopiran = false;
  SetCollider(Named("ButtonPause"), true);
  Clouds(true);
  if (player)
    if (auto* rb = player->GetComponent<engine::Rigidbody2D>())
      rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
  if (monkey) {
    if (monkey->animator) monkey->animator->SetEnabled(true);
    // The speed limit returns to the starting speed, not to the value it had when the freeze
    // began.
    monkey->maxSpeedX = monkey->startSpeedX;
  }
  if (cameraFollow) {
    // The horizontal follow is switched on without a saved value; moveUp and moveDown stay off as
    // Freeze left them.
    cameraFollow->cameraFollowX = true;
    // The vertical follow comes back as the freeze found it.
    cameraFollow->cameraFollowY = frozenFollowY_;
  }
}

}  // namespace game::runner::run
