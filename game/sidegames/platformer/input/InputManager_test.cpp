// The knight's input: names the device lacks, the touch buttons' names and
// holds, the arrows of one axis, the rig's choice of touch or keys, the
// zone's action in place of a jump, and the knight steered by keys and by
// on-screen buttons under the mouse.
#include "game/sidegames/platformer/input/InputManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platformer/ButtonActivatedZone.h"
#include "engine/platformer/GameManager.h"
#include "engine/platformer/VirtualInput.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/UIScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIObject.h"
#include "game/sidegames/platformer/input/AxisTouchButton.h"
#include "game/sidegames/platformer/input/ButtonHandler.h"
#include "game/sidegames/platformer/input/MobileControlRigRuntimeConfig.h"
#include "game/sidegames/platformer/objects/DestroyParticle.h"
#include "game/sidegames/platformer/objects/PlayerController.h"
#include "game/sidegames/platformer/screens/PauseGame.h"
#include "game/sidegames/platformer/state/MyManager.h"
#include "game/sidegames/platformer/testing/ScriptedKnight.h"

namespace game::sidegames::platformer::input {
using objects::DestroyParticle;
using objects::PlayerController;
using screens::PauseGame;
using state::KnightWallet;
using state::MyManager;

namespace {

namespace kit = engine::platformer;
using engine::KeyCode;
using kit::VirtualInput;
using testing::KnightGameScene;

// A running app with an empty scene and no knight, for tests that need just the input layer. At
// 0.02 s a frame, RunFor(0.2) is about ten frames.
struct Bare {
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  Bare() {
    h.RegisterScene("Elsewhere", 0, [](engine::Scene&) {});
    h.Launch();
  }
};

TEST(KnightInput, NamesTheDeviceLacksReadAsUnpressedAndZeroAndAreProbedOnce) {
  Bare s;
  VirtualInput& in = VirtualInput::Current();
  // The availability tables are consulted in hardware mode alone, so the mode is set before the
  // first name is asked.
  in.SetMode(VirtualInput::Mode::Hardware);
  InputManager& im = InputManager::Instance();
  struct Case {
    const char* name;
    bool button, axis;
  };
  // Each name is asked both as a button and as an axis, since the two answers are cached apart.
  for (Case c :
       {Case{"Jump", true, false}, Case{"Pause", true, false}, Case{"Jetpack", false, false},
        Case{"Horizontal", false, true}, Case{"Vertical", false, true}, Case{"", false, false}}) {
    EXPECT_EQ(im.EnsureButtonAvailable(c.name), c.button) << c.name;
    EXPECT_EQ(im.EnsureAxisAvailable(c.name), c.axis) << c.name;
  }
  int probes = in.probes();
  // Five non-empty names, each probed once as a button and once as an axis: 5 x 2 = 10.
  EXPECT_EQ(probes, 10);  // the empty name is never asked
  EXPECT_FALSE(im.TryGetButton("Jetpack"));
  EXPECT_EQ(im.GetAxisSafe("Jetpack"), 0);
  EXPECT_FALSE(im.EnsureButtonAvailable("Jetpack"));
  // Three more questions about a name already known to be missing leave the count at 10, so a no
  // is cached like a yes.
  EXPECT_EQ(in.probes(), probes);
  // Touch answers every name, defined on the device or not, without asking it.
  in.SetMode(VirtualInput::Mode::Virtual);
  EXPECT_TRUE(im.EnsureButtonAvailable("Jetpack"));
  EXPECT_TRUE(im.EnsureAxisAvailable("Wind"));
  EXPECT_FALSE(im.EnsureButtonAvailable(""));
  // Going virtual must not send even the new name "Wind" to the device.
  EXPECT_EQ(in.probes(), probes);
}

// Builds a button whose handler gets its override while the object is inactive, so the name is
// settled with the override already in place when the object is switched on. Setting it after
// activation would test the wrong order.
ButtonHandler* NamedButton(const char* object, const char* override) {
  auto* b = engine::testing::UIScene::MakeButton(object, engine::ui::CreateCanvas("Canvas"),
                                                 {0, 0, 100, 100});
  b->gameObject()->SetActive(false);
  auto* handler = b->gameObject()->AddComponent<ButtonHandler>();
  handler->buttonNameOverride = override;
  b->gameObject()->SetActive(true);
  return handler;
}

TEST(KnightInput, AButtonIsNamedByItsOverrideOrItsObjectLessOneTrailingButton) {
  Bare s;
  struct Case {
    const char *object, *override, *name;
  };
  // "ButtonButton" loses one suffix and stays "Button", while plain "Button" loses everything and
  // ends up nameless. With an override the object's name plays no part: "Knob" presses "Dash".
  for (Case c :
       {Case{"JumpButton", "", "Jump"}, Case{"Fire", "", "Fire"},
        Case{"ButtonButton", "", "Button"}, Case{"Knob", "Dash", "Dash"}, Case{"Button", "", ""}})
    EXPECT_EQ(NamedButton(c.object, c.override)->_resolvedButtonName, c.name) << c.object;
  // Nameless, a press only warns.
  engine::Log::Clear();
  engine::ui::PointerEventData press;
  NamedButton("Button", "")->OnPointerDown(press);
  EXPECT_TRUE(s.h.LogContains("[ButtonHandler] down on Button", engine::LogLevel::Warning));
}

// What the layer says of one button in every Update.
struct Watch : engine::Behaviour<Watch> {
  // One letter a frame: D for the press, H for held, U for the release, - for idle. Down and up
  // are asked before held, so a frame that is both an edge and held shows the edge.
  std::string seen;
  void Update() override {
    VirtualInput& in = VirtualInput::Current();
    seen += in.GetButtonDown("Fire") ? 'D'
            : in.GetButtonUp("Fire") ? 'U'
            : in.GetButton("Fire")   ? 'H'
                                     : '-';
  }
};

TEST(KnightInput, AClickWithoutAPressHoldsTheButtonForThatFrameAndTheNextThenLetsGo) {
  Bare s;
  VirtualInput::Current().SetMode(VirtualInput::Mode::Virtual);
  ButtonHandler* fire = NamedButton("FireButton", "");
  auto* watch = engine::GameObject::Create("Watch")->AddComponent<Watch>();
  // One idle frame first, which gives the leading "-" and shows that the button starts released.
  s.h.Step();
  fire->GetComponent<engine::ui::Button>()->onClick.Invoke();
  s.h.Step(4);
  // The click shows as D in its own frame and H in the next, then U as the hold ends, then idle:
  // four steps after the first "-".
  EXPECT_EQ(watch->seen, "-DHU-");
  // Held by a press, a click on letting go adds nothing.
  engine::ui::PointerEventData press;
  fire->OnPointerDown(press);
  s.h.Step(2);
  fire->OnPointerUp(press);
  // The click comes after the release in the same frame, as when a finger lifts over the button.
  // Treated as a fresh click it would add another D and H to the record.
  fire->GetComponent<engine::ui::Button>()->onClick.Invoke();
  s.h.Step(3);
  // The second half reads D and H for the two held steps, U for the release, then two idle frames.
  EXPECT_EQ(watch->seen, "-DHU-DHU--");
}

TEST(KnightInput, LettingGoOfOneArrowZeroesTheAxisAtOnceWhileTheOtherIsStillHeld) {
  Bare s;
  VirtualInput& in = VirtualInput::Current();
  in.SetMode(VirtualInput::Mode::Virtual);
  engine::testing::UIScene ui;
  auto* left = ui.MakeImage("LeftButton", ui.canvas, {0, 0, 200, 200})
                   ->gameObject()
                   ->AddComponent<AxisTouchButton>();
  // Just the left arrow needs a value; the right one keeps its default, which the reading of 1
  // below shows to be positive.
  left->axisValue = -1;
  ui.MakeImage("RightButton", ui.canvas, {400, 0, 200, 200})
      ->gameObject()
      ->AddComponent<AxisTouchButton>();
  engine::testing::InputDriver fingers(s.h);
  // The point lies in the middle of the right arrow: 400 + 200 / 2 = 500 across and 200 / 2 = 100
  // up. The last argument is the finger, so both arrows can be held at once.
  fingers.Press({500, 100}, 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1);
  fingers.Press({100, 100}, 1);
  // The newer finger wins: the axis swings to the left although the right arrow is still down.
  EXPECT_LT(in.GetAxis("Horizontal"), -0.9f);
  fingers.Release(1);
  EXPECT_LT(std::abs(in.GetAxis("Horizontal")), 0.1f);
  // The arrow still held brings the axis back at its response speed.
  s.h.RunFor(0.2);
  // The two bounds catch a ramp: after 0.2 s the axis must have left zero but not yet arrived, so
  // neither a jump to 1 nor a stuck axis passes.
  EXPECT_GT(in.GetAxis("Horizontal"), 0.4f);
  EXPECT_LT(in.GetAxis("Horizontal"), 0.9f);
  s.h.RunFor(0.4);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1);
  fingers.Release(0);
  EXPECT_EQ(in.GetAxis("Horizontal"), 0);
  left->gameObject()->SetActive(false);
  // Disabling one arrow takes the shared axis away, even though the right arrow is still active.
  EXPECT_FALSE(in.AxisExists("Horizontal"));
}

TEST(KnightInput, OnADesktopTheRigShowsItsControlsInTheKnightGameAndHidesThemElsewhere) {
  // The flag is static and shared by the whole test run. Were it set, the second half would choose
  // touch and prove nothing about a desktop.
  ASSERT_FALSE(MobileControlRigRuntimeConfig::mobileOrTouchDevice);
  {
    // The inner block ends this scene before Bare launches another, so the two harnesses are not
    // alive together.
    KnightGameScene s(0);
    EXPECT_EQ(VirtualInput::Current().mode(), VirtualInput::Mode::Virtual);
    for (const char* c : {"LeftButton", "RightButton", "JumpButton", "FireButton"})
      EXPECT_TRUE(engine::GameObject::Find(std::string("HUD/TouchControls/") + c)) << c;
  }
  Bare s;
  auto* rig = engine::ui::CreateUIObject("TouchControls", engine::ui::CreateCanvas("Canvas"));
  // Created before the rig component is added, because the rig switches the children it finds when
  // it is enabled.
  engine::GameObject* jump = engine::ui::CreateUIObject("JumpButton", rig);
  rig->AddComponent<MobileControlRigRuntimeConfig>();
  s.h.Step();
  EXPECT_EQ(VirtualInput::Current().mode(), VirtualInput::Mode::Hardware);
  EXPECT_FALSE(jump->activeSelf());
  EXPECT_TRUE(s.h.LogContains("[MobileControlRigRuntimeConfig] input mode: hardware"));
}

// The knight game's first level with a keyboard attached. The driver is built on the base's
// harness, which exists by then because bases are constructed before members.
struct KeyedKnight : KnightGameScene {
  engine::testing::InputDriver keys{h};
  KeyedKnight() : KnightGameScene(0) { h.Step(10); }  // landed
  // Queues one key change and runs one frame so that it is seen. A Hold(true) followed by a
  // Hold(false) is therefore a tap with separate press and release frames.
  void Hold(KeyCode key, bool down) {
    keys.input().QueueKey(key, down);
    h.Step();
  }
  engine::Vector3 at() const { return knight()->transform()->position(); }
};

TEST(KnightInput, JumpInsideAButtonZoneTriggersTheZoneAndStartsNoJump) {
  KeyedKnight s;
  auto* zoneObject = engine::GameObject::Create("Lever");
  zoneObject->transform()->SetPosition(s.at());
  // A trigger, so that the lever overlaps the knight without pushing him away.
  zoneObject->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto* zone = zoneObject->AddComponent<kit::ButtonActivatedZone>();
  int pulled = 0;
  zone->onActivated.Add(zoneObject, [&pulled] { ++pulled; });
  // Gives the physics a few frames to report the overlap; the flag asserted next is what diverts
  // the jump.
  s.h.Step(3);
  ASSERT_TRUE(s.knight()->inButtonActivatedZone);
  float ground = s.at().y;
  s.Hold(KeyCode::Space, true);
  s.Hold(KeyCode::Space, false);
  s.h.Step(10);
  // One pull for the whole press: the action hangs on the frame the key goes down, not on the key
  // being held.
  EXPECT_EQ(pulled, 1);
  EXPECT_NEAR(s.at().y, ground, 0.05f);
}

TEST(KnightInput, KeysWalkRunJumpFireAndPauseTheKnight) {
  KeyedKnight s;
  engine::Vector3 start = s.at();
  s.Hold(KeyCode::RightArrow, true);
  s.h.RunFor(0.5);
  float walked = s.at().x - start.x;
  EXPECT_GT(walked, 1.5f);
  s.Hold(KeyCode::LeftShift, true);
  // Taken after the shift key's own frame, so the walk and the run are both measured over 0.5 s.
  // If the walk covered 2 units, the run must cover more than 2.8.
  float before = s.at().x;
  s.h.RunFor(0.5);
  EXPECT_GT(s.at().x - before, walked * 1.4f) << "running is faster";
  s.Hold(KeyCode::RightArrow, false);
  s.Hold(KeyCode::LeftShift, false);
  s.h.Step(5);
  EXPECT_EQ(s.knight()->horizontalMove(), 0);

  float ground = s.at().y;
  s.Hold(KeyCode::Space, true);
  s.h.Step(10);
  EXPECT_GT(s.at().y, ground + 1);
  s.Hold(KeyCode::Space, false);
  // Time to land again, so that the shot is fired from the ground.
  s.h.RunFor(1.5);

  // One press, one star.
  int stars = KnightWallet::Stars();
  s.Hold(KeyCode::F, true);
  s.Hold(KeyCode::F, false);
  s.h.Step(2);
  // A press can reach both ShootOnce and ShootStart in the same frame, and must still cost a
  // single star.
  EXPECT_EQ(KnightWallet::Stars(), stars - 1);

  engine::GameObject* panel = engine::FindObjectOfType<PauseGame>(true)->pausesplas.Get();
  s.Hold(KeyCode::P, true);
  s.Hold(KeyCode::P, false);
  EXPECT_TRUE(kit::GameManager::Instance().Paused());
  EXPECT_TRUE(panel->activeSelf());
  // The same key has to work while the game is paused, which is why the manager reads it before
  // its paused check.
  s.Hold(KeyCode::P, true);
  s.Hold(KeyCode::P, false);
  EXPECT_FALSE(kit::GameManager::Instance().Paused());
  EXPECT_FALSE(panel->activeSelf());
}

// The level's last coin burst, over: the level-complete panel comes.
void FinishedCoinBurst() {
  auto* burst = engine::GameObject::Create("coinpar(Clone)");
  auto* particles = burst->AddComponent<engine::ParticleSystem>();
  // Stopped at once, so the burst already counts as finished when its owner looks at it.
  particles->Stop();
  auto* end = burst->AddComponent<DestroyParticle>();
  end->par = particles;
  // Called by hand, so the panel is up on return and the caller can assert it without running a
  // frame.
  end->Update();
}

// The game over and the level-complete panel stop time; the pause key then
// neither pauses nor lets the level run on under the panel.
TEST(KnightInput, ThePauseKeyDoesNothingWhileAPanelStopsTime) {
  for (const char* panelName : {"game over", "level complete"}) {
    SCOPED_TRACE(panelName);
    // A fresh scene for each panel, since the first one leaves time stopped and the level over.
    KeyedKnight s;
    MyManager* my = MyManager::Instance();
    engine::GameObject* panel =
        std::string(panelName) == "game over" ? my->gameoverSplash.Get() : my->levelComplete.Get();
    if (panel == my->gameoverSplash.Get())
      my->DecreaseLife(3);
    else
      FinishedCoinBurst();
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_EQ(engine::Time::timeScale(), 0);
    engine::GameObject* pausePanel = engine::FindObjectOfType<PauseGame>(true)->pausesplas.Get();
    // Two presses, because a toggle could fail either way: the first might pause, and the second
    // might resume and set time running under the panel.
    for (int press = 0; press < 2; ++press) {
      s.Hold(KeyCode::P, true);
      s.Hold(KeyCode::P, false);
      EXPECT_FALSE(kit::GameManager::Instance().Paused());
      EXPECT_FALSE(pausePanel->activeSelf());
      EXPECT_EQ(engine::Time::timeScale(), 0);
      EXPECT_TRUE(panel->activeSelf());
    }
  }
}

TEST(KnightInput, OnScreenArrowAndJumpUnderTheMouseSteerTheKnight) {
  KeyedKnight s;
  engine::testing::InputDriver mouse(s.h, engine::testing::InputDriver::Pointer::Mouse);
  auto centre = [](const char* name) {
    auto* o = engine::GameObject::Find(std::string("HUD/TouchControls/") + name);
    // A control that cannot be found gives a point off the screen, so the press hits nothing and
    // the movement checks fail instead of the lookup crashing.
    return engine::testing::InputDriver::ScreenCenterOf(o).value_or(engine::Vector2{-1, -1});
  };
  float x0 = s.at().x;
  mouse.Press(centre("RightButton"));
  s.h.RunFor(0.5);
  EXPECT_GT(s.at().x - x0, 1.5f);
  EXPECT_TRUE(PlayerController::instace->isWalking);
  mouse.Release();
  // Three frames to come to rest before the spot is noted; the ten after it must then move the
  // knight by less than 0.05.
  s.h.Step(3);
  float stopped = s.at().x;
  s.h.Step(10);
  EXPECT_NEAR(s.at().x, stopped, 0.05f);
  EXPECT_FALSE(PlayerController::instace->isWalking);

  float ground = s.at().y;
  mouse.Tap(centre("JumpButton"));
  s.h.Step(8);
  // Measured eight frames after the tap, while the knight is still in the air.
  EXPECT_GT(s.at().y, ground + 0.8f);
  EXPECT_TRUE(s.h.LogContains("[ButtonHandler] down Jump"));
}

}  // namespace
}  // namespace game::sidegames::platformer::input
