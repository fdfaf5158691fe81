/*
 * Builds three runner menu scenes in code. The scene manager holds one builder per scene and runs
 * it on load. Each builder lays down the camera, back key and backdrop, then the pictures, buttons
 * and labels, and adds a manager component to an object of its own. Names and parent-child order
 * are part of the contract, since screens of this kind find their parts by name or by child
 * position. Small helpers here make the pieces that repeat: logo, switches, flag strip and big
 * text buttons.
 */
#include "game/runner/menus/MenuScenes.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/routing/BackButton.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/runner/menus/MainMenuManage.h"
#include "game/runner/menus/MainMenuManageFull.h"
#include "game/runner/menus/MainMenuManager.h"
#include "game/runner/menus/MenuParts.h"

namespace game::runner::menus {
namespace {

using engine::GameObject;
using frame::PlaySounds;

// The first of three consecutive indices: the menus take 70, 71 and 72, so moving this base moves
// them all.
constexpr int kMainMenuIndex = 70;

void Logo(const char* name, engine::Vector3 at) {
  auto* logo = Drawn(name, nullptr, at, "RunnerMenus/logo", 10);
  // The title hangs under the logo picture, so it follows the logo's position, and its order 11 is
  // one above the picture's 10.
  Label("Title", logo, {0.8f, 0.1f, -0.01f}, "MATH MONKEY", 0.46f, 11);
}

// A switch with its off-overlay as the first child's first child.
GameObject* Switch(const char* name, GameObject* parent, engine::Vector3 at, const char* sprite,
                   bool on) {
  auto* button = Button(name, parent, at, sprite, 30);
  // Code that reaches the slash by child position needs "Icon" to stay the button's first child
  // and "Off" the first child of "Icon"; put other children after them.
  auto* overlay = Drawn("Off", Node("Icon", button), {0, 0, -0.01f}, "RunnerMenus/slash", 31);
  // The slash means off, so it is disabled while the setting is on. The state is read once, at
  // build time; a later change has to toggle this renderer itself.
  overlay->GetComponent<engine::SpriteRenderer>()->SetEnabled(!on);
  return button;
}

// The scene argument has no name because the builders take a parent instead, with null for a root
// object. The corner buttons hang under "Dock_" nodes, so their positions are offsets from the
// dock: x -0.95 lies left of a right-hand dock and y 1 lies above a bottom one.
void BuildMainMenu(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  frame::CreateBackKey();
  Backdrop();
  Logo("HolderLogoGlavni", {0, 2.7f, 0});
  Drawn("HolderMajmun", nullptr, {-5.6f, -2.2f, 0}, "Hub/monkey", 12)->transform()->SetLocalScale({1.6f, 1.6f, 1});
  Node("LifeManager", nullptr);
  Button("PlayMainFly", nullptr, {0, -0.9f, 0}, "RunnerMenus/play", 20);
  Caption("PlayText", nullptr, {0, -2.75f, -0.01f}, "PLAY", 0.5f, 21);
  auto* topRight = Node("Dock_GoreDesno", nullptr);
  Switch("MusicMain", topRight, {-2.7f, -1, 0}, "RunnerMenus/music", PlaySounds::musicOn);
  Switch("SoundMain", topRight, {-0.95f, -1, 0}, "RunnerMenus/sound", PlaySounds::soundOn);
  auto* bottomRight = Node("Dock_DoleDesno", nullptr);
  Button("ButtonShop", bottomRight, {-0.95f, 1, 0}, "RunnerMenus/shop", 30);
  // The dock carries the offset and the button sits at its origin, so moving the dock moves the
  // button without touching the button's own local position.
  auto* dock = Node("ButtonFreeCoinsDock", bottomRight, {-2.7f, 1, 0});
  Button("ButtonFreeCoins", dock, {}, "RunnerMenus/freecoins", 30);
  auto* topLeft = Node("Dock_GoreLevo", nullptr);
  Button("ButtonExit", topLeft, {0.95f, -1, 0}, "RunnerMenus/exit", 30);
  Node("Dock_DoleLevo", nullptr);
  // These two give the off pictures an object to be read from by name, as nothing drawn on this
  // screen uses them.
  SpriteHolder("MusicOffMain", "RunnerMenus/music_off");
  SpriteHolder("SoundOff", "RunnerMenus/sound_off");
  CardShop();
  // Added last, so every object above already exists when the component starts.
  GameObject::Create("MainMenuManage")->AddComponent<MainMenuManage>();
}

// The strip is one holder that moves as a whole: backing, arrows and flags are its children and
// keep their places relative to each other.
void FlagStrip() {
  auto* holder = Node("HolderLanguageFlagsMove", nullptr);
  auto* animation = holder->AddComponent<engine::Animation>();
  // Without this the holder could start a clip by itself as the scene opens; the strip is to move
  // only when asked.
  animation->playAutomatically = false;
  // Parked above the screen; the show clip brings the strip down.
  auto park = std::make_shared<engine::AnimationClip>("MainLanguageFlagsPosition", 0.01);
  // Both keys hold the same point, so playing this clip puts the strip at y 7 almost at once
  // instead of sliding it there.
  park->SetLocalPosition({{0, {0, 7, 0}}, {0.01f, {0, 7, 0}}});
  animation->AddClip(park);
  // Only the show clip gets a name, with null for the way back. It runs from y 7, where the park
  // clip leaves the strip, down to y 0.5, so the two heights must stay equal.
  Slides(holder, "MainLanguageFlagsShow", nullptr, {0, 7, 0}, {0, 0.5f, 0});
  Drawn("StripBack", holder, {0, 0, 0.01f}, "RunnerMenus/strip", 40)->transform()->SetLocalScale({1.8f, 1, 1});
  Button("MainLanguageSlideLevo", holder, {-8.2f, 0, -0.02f}, "RunnerMenus/arrow_left", 43);
  Button("MainLanguageSlideDesno", holder, {8.2f, 0, -0.02f}, "RunnerMenus/arrow_right", 43);
  // Flags run right from x -6.6 in steps of 1.65: flag 1 sits at the node itself, and flag 5 at 4
  // * 1.65 = 6.6, the middle of the strip.
  auto* flags = Node("Zastave", holder, {-6.6f, 0, 0});
  // Numbering starts at 1 in the object names and the sprite names alike. Each flag also gets a
  // "Referenca" holder with the same picture, so a flag's sprite can be read without going through
  // its button.
  for (int n = 1; n <= MainMenuManageFull::kFlags; ++n) {
    const std::string sprite = "RunnerMenus/flag" + std::to_string(n);
    Button("Flag" + std::to_string(n), flags, {(n - 1) * 1.65f, 0, -0.01f}, sprite, 42);
    SpriteHolder("Flag" + std::to_string(n) + "Referenca", sprite);
  }
}

void BuildMainMenuFull(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  // Home, as from the other menus (only the hub's back closes the app); the
  // menu hands the key on unless its card shop is open.
  frame::CreateBackKey()->GetComponent<frame::BackButton>()->enableEscKey = false;
  Backdrop();
  Logo("HolderLogoGlavni", {0.6f, 2.5f, 0});
  auto* monkey = Drawn("VaziduZivivaz", nullptr, {-5.4f, -2.0f, 0}, "Hub/monkey", 12);
  monkey->transform()->SetLocalScale({1.6f, 1.6f, 1});
  monkey->AddComponent<engine::Animator>()->AddState("Idle Main Screen", 1, true);
  Button("MainPlayButton", nullptr, {0.6f, -1.3f, 0}, "RunnerMenus/play", 20);
  Caption("PlayText", nullptr, {0.6f, -3.15f, -0.01f}, "PLAY", 0.5f, 21);
  auto* topRight = Node("HolderGornjiDesniUgaoDugmici", nullptr);
  // Unlike the switches of the plain menu, these two have no slash overlay; their off pictures are
  // in the sprite holders made further down.
  Button("ButtonMusic", topRight, {-2.7f, -1, 0}, "RunnerMenus/music", 30);
  Button("ButtonSound", topRight, {-0.95f, -1, 0}, "RunnerMenus/sound", 30);
  auto* topLeft = Node("HolderGornjiLeviUgaoDugmici", nullptr);
  Button("ButtonLanguage", topLeft, {0.95f, -1, 0}, "RunnerMenus/language", 30);
  Drawn("TrenutniJezik", topLeft, {2.55f, -1, 0}, "RunnerMenus/flag4", 30);
  Label("Text2letters", topLeft, {2.55f, -1.75f, -0.01f}, "ENG", 0.3f, 31);
  auto* bottomRight = Node("HolderDonjiDesniUgaoDugmici", nullptr);
  Button("ButtonShop", bottomRight, {-0.95f, 1, 0}, "RunnerMenus/shop", 30);
  Button("ButtonFreeCoins", bottomRight, {-2.7f, 1, 0}, "RunnerMenus/freecoins", 30);
  auto* bottomLeft = Node("HolderDonjiLeviUgaoDugmici", nullptr);
  Button("ButtonNews", bottomLeft, {2.2f, 1, 0}, "RunnerMenus/news", 30);
  auto* board = Drawn("HolderLeaderboardMove", nullptr, {11.0f, -0.4f, 0}, "RunnerMenus/board_panel", 50);
  // The panel slides 4.5 units left, from x 11 to 6.5. The tab is its child at x -2.7, so it
  // travels along, from 8.3 to 3.8.
  Slides(board, "MainLeaderboardShow", "MainLeaderboardGo", {11.0f, -0.4f, 0}, {6.5f, -0.4f, 0});
  Label("Title", board, {0, 2.05f, -0.01f}, "Leaderboard", 0.28f, 51);
  Button("MainLeaderboardArrow", board, {-2.7f, -1.3f, -0.01f}, "RunnerMenus/tab", 51);
  Button("MainButtonLeaderboard", board, {0, 0.2f, -0.01f}, "RunnerMenus/trophy", 51);
  FlagStrip();
  SpriteHolder("ButtonMusicOff", "RunnerMenus/music_off");
  SpriteHolder("ButtonSoundOff", "RunnerMenus/sound_off");
  CardShop();
  GameObject::Create("MainMenuManageFull")->AddComponent<MainMenuManageFull>();
}

// The button rests at scale 1.3. The clip sets absolute scales, so its first and last keys must
// repeat 1.3, or the button would jump on a press and stay at another size.
GameObject* BigButton(const char* name, float y, const char* text) {
  auto* button = Button(name, nullptr, {0, y, 0}, "RunnerMenus/subscribe", 20);
  button->transform()->SetLocalScale({1.3f, 1.3f, 1});
  Label("Text", button, {0.35f, 0, -0.01f}, text, 0.36f, 21);
  auto* animation = button->AddComponent<engine::Animation>();
  animation->playAutomatically = false;
  auto clip = std::make_shared<engine::AnimationClip>("Press", 0.3);
  clip->SetLocalScale({{0, {1.3f, 1.3f, 1}}, {0.15f, {1.15f, 1.15f, 1}}, {0.3f, {1.3f, 1.3f, 1}}});
  animation->clip = clip;
  animation->AddClip(clip);
  return button;
}

void BuildMainMenuSimple(engine::Scene&) {
  frame::CreateSceneCamera("Main Camera");
  frame::CreateBackKey();
  Backdrop();
  Logo("Logo", {0, 3.2f, 0});
  BigButton("Main Campaign", 1.0f, "Campaign");
  BigButton("Main Endless", -0.9f, "Endless");
  BigButton("Main More Apps", -2.8f, "More Games");
  // Made before the two sound buttons, because the loop below takes their pictures from this
  // component's array.
  auto* menu = GameObject::Create("MainMenuManager")->AddComponent<MainMenuManager>();
  menu->arrayOfButtonMeshes = {engine::Sprite::Load("RunnerMenus/sound"),
                               engine::Sprite::Load("RunnerMenus/sound_off"),
                               engine::Sprite::Load("RunnerMenus/music"),
                               engine::Sprite::Load("RunnerMenus/music_off")};
  // The last number picks from the array just filled: 2 is the music picture and 0 the sound one,
  // each followed by its off version.
  for (auto [name, x, look] : {std::tuple{"ButtonMusic", 5.6f, 2}, std::tuple{"ButtonSound", 7.0f, 0}}) {
    // Both buttons are built with the music sprite, so both volumes take its size; the next line
    // changes only the drawn picture.
    auto* button = Button(name, nullptr, {x, 3.8f, 0}, "RunnerMenus/music", 30);
    button->GetComponent<engine::SpriteRenderer>()->sprite = menu->arrayOfButtonMeshes[look];
    auto* animation = button->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    auto clip = std::make_shared<engine::AnimationClip>("Pulse", 0.3);
    clip->SetLocalScale({{0, {1, 1, 1}}, {0.15f, {1.15f, 1.15f, 1}}, {0.3f, {1, 1, 1}}});
    animation->clip = clip;
    animation->AddClip(clip);
  }
}

}  // namespace

// Nothing is built here. Call it before the first load of any of these scenes, since loading by
// name needs the entry.
void Register() {
  engine::SceneManager::Register(kMainMenuScene, kMainMenuIndex, BuildMainMenu);
  engine::SceneManager::Register(kMainMenuFullScene, kMainMenuIndex + 1, BuildMainMenuFull);
  engine::SceneManager::Register(kMainMenuSimpleScene, kMainMenuIndex + 2, BuildMainMenuSimple);
}

}  // namespace game::runner::menus
