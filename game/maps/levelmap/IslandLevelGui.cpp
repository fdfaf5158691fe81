/*
 * Builds the level map's interface in code under "_GUI", far from the map itself and seen by its
 * own camera. BuildIslandGui sets up that camera and root, then calls one builder for each part:
 * counters, popups, reward icons and the no-connection notice. The video, unlock and reward popups
 * share PopupHolder and wait below the view, while the notice stays in place with its body
 * switched off. The tutorial is only registered as a template here.
 */
#include "game/maps/levelmap/IslandLevelGui.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/hub/HubParts.h"
#include "game/maps/levelmap/ChestReward.h"
#include "game/maps/levelmap/PopupStateView.h"

namespace game::maps {

using hub::Drawn;
using hub::Label;
using hub::Node;

namespace {

// The camera and the root both use this height, so they must move together.
constexpr float kInterfaceY = 100;
// Closed popups rest this far below the root, at y = 100 - 35 = 65.
constexpr float kClosedDrop = -35;
constexpr const char* kTutorial = "Tutorial Shop";

// Creates an outer object with the given name and returns the inner, animated holder, so callers
// hang their content on the part that moves. The state names are the same for each popup built
// here.
engine::GameObject* PopupHolder(const char* name, engine::GameObject* gui) {
  auto* holder = Node("AnimationHolderGlavni", Node(name, gui), {0, kClosedDrop, 0});
  auto* animator = holder->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  animator->AddState("OpenPopup", 0.4f);
  animator->AddState("ClosePopup", 0.4f);
  return holder;
}

// Panels draw at order 40. Popup content uses 41 and up, buttons 42 and their captions 43, which
// keeps each layer above the one before.
engine::GameObject* Panel(engine::GameObject* parent, const char* name, engine::Vector3 scale) {
  auto* panel = Drawn(name, parent, {0, 0, 0}, "Hub/panel", 40);
  panel->transform()->SetLocalScale(scale);
  return panel;
}

// A button with its caption in the child "Text".
engine::GameObject* Button(const char* name, engine::GameObject* parent, engine::Vector3 at, bool yes,
                           const char* caption) {
  auto* button = Drawn(name, parent, at, yes ? "IslandMap/button" : "IslandMap/button_no", 42);
  button->transform()->SetLocalScale({0.9f, 0.9f, 1});
  hub::Tappable(button, {2.4f, 0.9f});
  Label("Text", button, {0, 0.05f, 0}, caption, 0.32f, 43);
  return button;
}

// Positions are relative to the interface root, so the group at {-7.6, 4.3} sits top left and the
// stars top right.
void BuildCounters(engine::GameObject* gui) {
  auto* holder = Node("INTERFACE HOLDER", gui);
  auto* topLeft = Node("_TopLeft", holder, {-7.6f, 4.3f, 0});
  auto* bananas = Node("BananaHolder", topLeft);
  Drawn("Icon", bananas, {0, 0, 0}, "IslandMap/banana", 20)->transform()->SetLocalScale({0.6f, 0.6f, 1});
  auto* count = Label("Bananas", bananas, {0.8f, 0, 0}, "0", 0.35f, 21);
  hub::Pulses(count, {"Shake"});
  auto* coins = Node("Coins", topLeft, {2.4f, 0, 0});
  Drawn("Icon", coins, {0, 0, 0}, "Hub/coin", 20)->transform()->SetLocalScale({0.5f, 0.5f, 1});
  Label("Coins Number", coins, {0.9f, 0, 0}, "0", 0.35f, 21);
  auto* stars = Node("TotalStars", holder, {6.9f, 4.3f, 0});
  Drawn("Icon", stars, {0, 0, 0}, "WorldMaps/star", 20)->transform()->SetLocalScale({0.6f, 0.6f, 1});
  Label("Stars Number", stars, {1.0f, 0, 0}, "0/60", 0.35f, 21);
  // The way back to the worlds, made with the scene, sits bottom left.
  if (engine::GameObject* back = engine::GameObject::Find("ButtonBackToWorlds")) {
    // Parented without keeping its world position, then given a place relative to the holder. If
    // the scene has no such button, this step is skipped and the rest of the interface still gets
    // built.
    back->transform()->SetParent(holder->transform(), false);
    back->transform()->SetLocalPosition({-8.0f, -4.0f, 0});
    auto* renderer = back->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Sprite::Load("WorldMaps/back");
    renderer->sortingOrder = 20;
  }
}

// The popup hangs under two nested holders: the outer one carries the animator, and the plain
// "AnimationHolder" lies between it and the content.
void BuildTvPopup(engine::GameObject* gui) {
  auto* popup = Node("WATCH VIDEO Popup", Node("AnimationHolder", PopupHolder("WATCH VIDEO HOLDER", gui)));
  Panel(popup, "Background", {0.8f, 0.75f, 1});
  hub::Tappable(popup, {7.2f, 4.5f});  // holds taps meant for the panel
  Label("WatchVideoText", popup, {0, 1.5f, 0}, "Watch video", 0.45f, 41);
  // Starts both empty and hidden, so the popup opens without this line.
  Label("NotAvailableText", popup, {0, 0.9f, 0}, "", 0.3f, 41)->SetActive(false);
  Drawn("Televizor", popup, {-1.4f, 0.3f, 0}, "IslandMap/tv", 41);
  Label("WatchVideoReward", popup, {0.6f, 0.5f, 0}, "+1000", 0.45f, 41);
  auto* coins = Node("Coins", popup, {0.6f, -0.2f, 0});
  Drawn("Icon", coins, {-0.7f, 0, 0}, "Hub/coin", 41)->transform()->SetLocalScale({0.4f, 0.4f, 1});
  Label("Coins Number", coins, {0.3f, 0, 0}, "0", 0.3f, 41);
  Button("Button_WatchVideoYES", popup, {-1.4f, -1.4f, 0}, true, "Yes");
  Button("Button_WatchVideoNO", popup, {1.4f, -1.4f, 0}, false, "No");
}

// Same frame and button places as the video popup. The price "x 0" is only a starting text.
void BuildUnlockPopup(engine::GameObject* gui) {
  auto* popup = Node("UNLOCK Popup", Node("AnimationHolder", PopupHolder("UNLOCK HOLDER", gui)));
  Panel(popup, "Background", {0.8f, 0.75f, 1});
  hub::Tappable(popup, {7.2f, 4.5f});
  Label("Bonus Level", popup, {0, 1.5f, 0}, "Bonus level", 0.45f, 41);
  Label("Unlock", popup, {0, 0.7f, 0}, "Unlock", 0.35f, 41);
  Drawn("Banana", popup, {-0.4f, -0.1f, 0}, "IslandMap/banana", 41)->transform()->SetLocalScale({0.7f, 0.7f, 1});
  Label("Price", popup, {0.5f, -0.1f, 0}, "x 0", 0.35f, 41);
  Button("Button_UnlockBonusYES", popup, {-1.4f, -1.4f, 0}, true, "Yes");
  Button("Button_UnlockBonusNO", popup, {1.4f, -1.4f, 0}, false, "No");
}

void BuildRewardPopup(engine::GameObject* gui) {
  auto* holder = PopupHolder("REWARD HOLDER", gui);
  // Made first, so the popup's button in front of it takes the taps.
  auto* blocker = Node("PomocniColliderKodOtvaranjaKovcega", holder, {0, 35, 0});
  hub::Tappable(blocker, {0.1f, 0.1f});
  // Zero scale leaves it no area to catch taps until something scales it up.
  blocker->transform()->SetLocalScale({0, 0, 0});
  auto* popup = Node("RewardCollectPopup", Node("AnimationHolder", holder));
  Panel(popup, "Background", {0.8f, 0.75f, 1});
  hub::Tappable(popup, {7.2f, 4.5f});
  Label("RewardText", popup, {0, 1.6f, 0}, "Reward", 0.45f, 41);
  for (int k = 1; k <= 3; ++k) {
    // Gives x = -1.8, 0 and 1.8 for slots 1 to 3, slightly in front of the panel. No picture is
    // set yet, since the reward is not known when the scene is built.
    auto* slot = Drawn("Reward" + std::to_string(k), popup, {-1.8f + 1.8f * (k - 1), 0.3f, -0.5f}, "", 41);
    Label("Count", slot, {0.45f, -0.55f, 0}, "1", 0.3f, 42);
  }
  Button("Button_CollectReward", popup, {0, -1.4f, 0}, true, "Collect");
}

// The power-up icons the reward slots copy, kept hidden where the shop has them.
void BuildRewardIcons(engine::GameObject* gui) {
  auto* shop = Node("ShopHolder", gui);
  const std::pair<int, const char*> icons[] = {
      {1, "IslandMap/magnet"}, {2, "IslandMap/double_coins"}, {3, "IslandMap/shield"}};
  for (auto [type, sprite] : icons) {
    std::string path = ChestReward::IconOf(type);
    engine::GameObject* parent = shop;
    // The path begins with the shop node that was just created, so the walk starts behind that
    // first name.
    std::size_t start = std::string("ShopHolder/").size();
    for (std::size_t end; (end = path.find('/', start)) != std::string::npos; start = end + 1) {
      std::string name = path.substr(start, end - start);
      // Reuses a folder that an earlier icon made. All three paths share their first folders, and
      // a second copy would split the icons over branches with equal names, where a lookup by path
      // could enter the wrong one.
      engine::Transform* next = parent->transform()->Find(name);
      parent = next ? next->gameObject() : Node(name, parent);
    }
    // What remains after the last slash is the icon's own name, such as "Magnet Icon".
    Drawn(path.substr(start), parent, {}, sprite, 41);
  }
  // Switching off the top node hides all the icons at once.
  shop->SetActive(false);
}

// Built without PopupHolder because this notice isn't parked below the view: its holder stays at
// the root's height, and hiding depends on the body being inactive.
void BuildNoConnectionPopup(engine::GameObject* gui) {
  auto* root = Node("NO INTERNET HOLDER", gui);
  auto* holder = Node("AnimationHolderGlavni", root);
  auto* animator = holder->AddComponent<engine::Animator>();
  animator->AddState("Idle", 1, true);
  animator->AddState("OpenPopup", 0.4f);
  animator->AddState("ClosePopup", 0.4f);
  auto* body = Node("AnimationHolder", holder);
  auto* popup = Node("NoInternetPopup", body);
  // Raised from 40 to 50 so the notice covers any other popup, whose layers end at 43. Its texts
  // and button follow at 51 and 52.
  Panel(popup, "Background", {0.7f, 0.6f, 1})->GetComponent<engine::SpriteRenderer>()->sortingOrder = 50;
  hub::Tappable(popup, {6.3f, 3.6f});
  auto* text = Node("Text", popup);
  Label("NoInternet", text, {0, 0.6f, 0}, "", 0.4f, 51);
  Label("CheckConnection", text, {0, -0.1f, 0}, "", 0.3f, 51);
  Node("Loading Buffer HOLDER", holder);
  Node("PomocniColliderKodProveravanjaKonekcije", holder);
  // Made by hand because Button draws at 42, which would put it behind this panel.
  auto* ok = Drawn("Button_CheckOK", popup, {0, -1.2f, 0}, "IslandMap/button", 51);
  ok->transform()->SetLocalScale({0.8f, 0.8f, 1});
  hub::Tappable(ok, {2.4f, 0.9f});
  Label("Text", ok, {0, 0.05f, 0}, "", 0.32f, 52);
  // The view is attached to the holder, not the body, so it stays active while the body it
  // controls is off.
  holder->AddComponent<PopupStateView>()->content = body;
  body->SetActive(false);
  // Added last, when the children it sits above are all in place.
  root->AddComponent<frame::CheckInternetConnection>();
}

void RegisterTutorial() {
  // The interface can be built more than once, while the template needs registering only the first
  // time.
  if (engine::Templates::Exists(kTutorial)) return;
  engine::Templates::Register(kTutorial, [] {
    auto* root = engine::GameObject::Create(kTutorial);
    auto* pointer = Node("Pointer", root);
    hub::Pulses(pointer, {"Pulse"});
    hub::Tappable(pointer, {1, 1});
    Node("SpotLightMalaKocka2", pointer);
    auto* arrow = Drawn("RedArrow", Node("RedArrowHolder", pointer), {}, "IslandMap/arrow", 60);
    // Only the drawing is off; the arrow object itself stays active.
    arrow->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
    hub::Pulses(arrow, {"Point"});
    return root;
  });
}

}  // namespace

// Call it after the scene has made "ButtonBackToWorlds", or BuildCounters won't find the button to
// place.
void BuildIslandGui() {
  auto* guiCamera = frame::CreateSceneCamera("GUICamera", "Untagged");
  guiCamera->transform()->SetPosition({0, kInterfaceY, -10});
  guiCamera->GetComponent<engine::Camera>()->SetDepth(1);
  // Clearing only depth keeps the picture already drawn by the map's camera, and the higher camera
  // depth puts the interface on top of it.
  guiCamera->GetComponent<engine::Camera>()->SetClearFlags(engine::CameraClearFlags::Depth);
  auto* gui = engine::GameObject::Find("_GUI");
  // An existing root is reused, so anything the scene already hung under it moves along to the
  // interface height.
  if (!gui) gui = Node("_GUI", nullptr);
  gui->transform()->SetPosition({0, kInterfaceY, 0});
  BuildCounters(gui);
  BuildTvPopup(gui);
  BuildUnlockPopup(gui);
  BuildRewardPopup(gui);
  BuildRewardIcons(gui);
  BuildNoConnectionPopup(gui);
  frame::CreateLoadingDoor()->SetName("LOADING HOLDER NEW");
  RegisterTutorial();
}

}  // namespace game::maps
