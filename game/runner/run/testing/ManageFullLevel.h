#pragma once
// A level scene carrying the older run manager: the monkey on a ground block,
// the camera rig, the clouds, and every HUD, pause, shop, finish and failed
// object the manager looks up, with the clips and states it plays. Screen
// clips take 0.3 s, button clicks 0.2 s.
//
//   h.RegisterScene("Keys Level", 20, [](engine::Scene&) { BuildManageFullLevel(); });
//   auto* full = engine::GameObject::Find("_GameManager")->GetComponent<ManageFull>();
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/runner/run/SetRandomStarsManager.h"
#include "game/runner/camera/CameraFollow2D_new.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/ManageFull.h"
#include "game/runner/scenery/RunWithSpeed.h"

namespace game::runner::run::testing {

inline constexpr double kScreenClip = 0.3, kClickClip = 0.2;

// `at` is local to the parent, so depths add up down the tree: HolderBack at z -2 inside
// _HolderShop at z 1 ends up at z -1.
inline engine::GameObject* Node(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at = {}) {
  auto* obj = engine::GameObject::Create(name, parent);
  obj->transform()->SetLocalPosition(at);
  return obj;
}

// A tappable node.
inline engine::GameObject* Hole(const std::string& name, engine::Transform* parent,
                                engine::Vector3 at) {
  auto* obj = Node(name, parent, at);
  obj->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
  return obj;
}

// Adds one clip of `length` seconds per name, with automatic play off so that nothing moves until
// a clip is played. Pass firstIsDefault when the caller goes on to use anim->clip, as the key
// holes and star marks do; otherwise this helper does not set it.
inline engine::Animation* Clips(engine::GameObject* obj, std::initializer_list<const char*> names,
                                double length, bool firstIsDefault = false) {
  auto* anim = obj->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  for (const char* n : names) {
    // A new clip for each node, so a curve set on one hole's KeyIn does not reach the other holes'
    // clips of that name.
    auto clip = std::make_shared<engine::AnimationClip>(n, length);
    anim->AddClip(clip);
    if (firstIsDefault && !anim->clip) anim->clip = clip;
  }
  return anim;
}

inline engine::TextMesh* Label(const std::string& name, engine::Transform* parent) {
  return Node(name, parent)->AddComponent<engine::TextMesh>();
}

inline void BuildHud(engine::Transform* root) {
  Label("TextCoins", Node("HolderCoins", root, {-5, 5, 0})->transform());
  auto* pause = Node("HolderPause", root, {5, 5, 0});
  Clips(Hole("ButtonPause", pause->transform(), {}), {"FinishButtonsClick"}, kClickClip);
  auto* keys = Node("HolderKeys", root, {0, 5, 0});
  for (int i = 1; i <= 3; ++i) {
    auto* hole = Node("GamePlayKeyHole" + std::to_string(i), keys->transform(), {float(i), 0, 0});
    auto* anim = Clips(hole, {"KeyIn"}, 0.2, true);
    // The last key falls at 0.2 s, the clip's length, so the hole ends at 1.2 times its size
    // rather than back at 1.
    anim->clip->SetLocalScale({{0, {1, 1, 1}}, {0.2f, {1.2f, 1.2f, 1}}});
  }
  Label("TextPtsGameplay", root);
  auto* bar = Node("ProgressBar_ScaleY", root, {-8, 0, 0});
  // With a y scale of 0 the bar starts with no height, while its width stays at 1.
  bar->transform()->SetLocalScale({1, 0, 1});
  Node("Tile", Node("Inner", bar->transform())->transform())
      ->AddComponent<engine::SpriteRenderer>();
  for (int i = 1; i <= 3; ++i) {
    auto* mark = Node("HolderWonStar" + std::to_string(i), root, {-9, float(i), 0});
    auto* lit = Node("Lit", mark->transform());
    // Matches the first key of MarkIn, so the star is unseen before the clip plays and does not
    // jump when it starts.
    lit->transform()->SetLocalScale({0, 0, 0});
    auto* anim = Clips(mark, {"MarkIn"}, 0.2, true);
    // The path "Lit" makes the curve scale that child; the mark itself keeps its own scale.
    anim->clip->SetLocalScale({{0, {0, 0, 0}}, {0.2f, {1, 1, 1}}}, "Lit");
  }
  auto* cards = Node("HolderPowersMove", root);
  float x = -3;
  for (const char* name : {"PowersCardCoinx2", "PowersCardMagnet", "PowersCardShield"}) {
    // x grows before it is used, so the cards sit at -1, 1 and 3. Their boxes are one unit wide,
    // which leaves a gap of one unit between neighbours.
    auto* card = Hole(name, cards->transform(), {x += 2, 0, -1});
    card->AddComponent<engine::Animator>()
        ->AddState("Idle", 1, true)
        .AddState("GameplayPowerClick2", 0.3f)
        .AddState("PowerCardCoinx2_Disappear", 0.3f);
    // These come before Counts, which makes Counts the fourth child; keep the order for code that
    // reaches children by index.
    for (int c = 0; c < 3; ++c) Node("Part" + std::to_string(c), card->transform());
    auto* counts = Node("Counts", card->transform());
    Label("Count", counts->transform());
    Label("CountShadow", counts->transform());
  }
  Node("NewHighScore", root);
  Node("HolderKeepPlaying", root);
}

inline void BuildPauseAndShop(engine::Transform* root) {
  auto* pause = Node("HolderPauseScreen", root, {0, 0, 2});
  Clips(Node("PauseTable", pause->transform()), {"PauseShow", "PauseGo"}, kScreenClip);
  float x = -5;
  for (const char* name : {"PauseHolePlay", "PauseHoleMain", "PauseHoleRestart",
                           "PauseHoleFreeCoins", "PauseHoleShop"})
    Hole(name, pause->transform(), {x += 2, -4, 0});
  // Tap and click are split here: the holes above carry the colliders, these nodes the click clip.
  // The free coins and shop holes get no such node.
  for (const char* name : {"ButtonPlay_Pause", "ButtonMain_Pause", "ButtonRestart_Pause"})
    Clips(Node(name, pause->transform()), {"FinishButtonsClick"}, kClickClip);
  auto* shop = Node("_HolderShop", root, {0, 0, 1});
  Node("ShopRamLevoHolder", shop->transform(), {-2, 0, 0});
  Node("ShopRamDesnoHolder", shop->transform(), {2, 0, 0});
  // The headers come in pairs at one spot: ShopHeaderOn with ShopHeaderOff1 on the left,
  // ShopHeaderOn1 with ShopHeaderOff on the right. The Off nodes alone have a collider, so they
  // are the ones a tap can hit.
  Node("ShopHeaderOn", shop->transform(), {-1, 1.5f, -2});
  Hole("ShopHeaderOff1", shop->transform(), {-1, 1.5f, -2});
  Node("ShopHeaderOn1", shop->transform(), {1, 1.5f, -2});
  Hole("ShopHeaderOff", shop->transform(), {1, 1.5f, -2});
  Node("HolderShopCard", shop->transform());
  Node("HolderFreeCoinsCard", shop->transform());
  auto* back = Hole("HolderBack", shop->transform(), {0, -1, -2});
  Clips(Node("BackIcon", back->transform()), {"BackButtonClick"}, kClickClip);
}

// Places both screens behind the pause screen and the shop as seen from the camera at z -10: shop
// 1, pause 2, failed 3, finish 4. Nothing here hides a screen, so all of them are still active
// when the manager is added.
inline void BuildEndScreens(engine::Transform* root) {
  auto* failed = Node("HolderFailed", root, {0, 0, 3});
  Clips(Node("FailedTable", failed->transform()), {"FailedShow", "FailedGo"}, kScreenClip);
  float x = -5;
  for (const char* name :
       {"FailedMainHole", "FailedRestartHole", "FailedFreeCoinsHole", "FailedShopHole"}) {
    // The hole takes the tap and its Icon child plays the click. The four holes stand at x -3, -1,
    // 1 and 3.
    auto* hole = Hole(name, failed->transform(), {x += 2, -3, -1});
    Clips(Node("Icon", hole->transform()), {"FinishButtonsClick"}, kClickClip);
  }
  for (const char* name : {"ButtonMain_Failed", "ButtonRestart_Failed"})
    Clips(Node(name, failed->transform()), {"FinishButtonsClick"}, kClickClip);
  auto* finish = Node("HolderFinish", root, {0, 0, 4});
  Clips(Node("FinishTable", finish->transform()),
        {"FinishTableShow", "FinishTableGo1", "FinishPriceClick"}, kScreenClip);
  for (int i = 1; i <= 3; ++i) {
    // float(i) * 2 - 4 gives x -2, 0 and 2; each star below uses the same x, two units higher than
    // its key hole.
    auto* hole = Node("FinishKeyHole" + std::to_string(i) + "_", finish->transform(),
                      {float(i) * 2 - 4, 3, 0});
    Clips(hole, {"FinishKeyYes", "FinishKeyNo"}, 0.2);
    Node("Key", hole->transform());
    Node("Lock", hole->transform());
    auto* star =
        Node("FinishStar" + std::to_string(i), finish->transform(), {float(i) * 2 - 4, 5, 0});
    // Unlike the key holes, which share their two clip names, each star has a clip name of its
    // own.
    Clips(star, {i == 1 ? "FinishStars1" : i == 2 ? "FinishStars2" : "FinishStars3"}, 0.3);
    Node("Glow", star->transform())->SetActive(false);
  }
  Clips(Node("FinishButtonTable", finish->transform()), {"FinishShakingTableStars"}, 0.3);
  auto* price = Node("KeyPriceHolder", finish->transform(), {0, 1, -1});
  Hole("FinishKeyPrice", price->transform(), {});
  Label("TextKeyPrice1", price->transform());
  Label("TextKeyPrice2", price->transform());
  auto* shareHolder = Node("ShareHolder", finish->transform(), {4, 1, 0});
  shareHolder->AddComponent<engine::SpriteRenderer>();
  auto* share = Node("FinishFacebook", shareHolder->transform());
  Node("Label", Node("Face", share->transform())->transform())->SetActive(false);
  Node("HolderFinishInfo", finish->transform());
  Node("HolderTextCompleted", finish->transform());
  Label("TextPts", finish->transform());
  // Started again for this row, which then runs from -3 to 5. Here the hole itself carries the
  // click clip.
  x = -5;
  for (const char* name :
       {"ButtonRestart1", "ButtonMain1", "ButtonPlay1", "ButtonFreeCoins1", "ButtonShop1"})
    Clips(Hole(name, finish->transform(), {x += 2, -4, -1}), {"FinishButtonsClick"}, kClickClip);
  Node("HolderShineFinish", root, {0, 0, 6});
}

inline void BuildManageFullLevel() {
  auto* rig = engine::GameObject::Create("CameraRig");
  // Kept inactive until the follower has its player and controller, so it does not wake with those
  // two unset.
  rig->SetActive(false);
  auto* cam = Node("Main Camera", rig->transform(), {0, 0, -10});
  cam->SetTag("MainCamera");
  // The size is half the height of the view, so at the start it spans y -7.5 to 7.5 and takes in
  // the HUD row at 5 and the buttons at -4.
  cam->AddComponent<engine::Camera>()->SetOrthographicSize(7.5f);
  auto* ground = engine::GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -3, 0});
  ground->transform()->SetLocalScale({200, 1, 1});
  ground->AddComponent<engine::BoxCollider2D>();
  auto* monkey = engine::GameObject::Create("Monkey");
  // Inactive while it is put together, so the controller wakes with the body, the collider and the
  // named children already there.
  monkey->SetActive(false);
  monkey->SetTag("Monkey");
  monkey->transform()->SetPosition({0, -2, 0});
  monkey->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
  monkey->AddComponent<engine::BoxCollider2D>()->SetSize({0.9f, 1.3f});
  Node("CoinMagnet", monkey->transform())->SetActive(false);
  auto* model = Node("VaziduZivivaz", monkey->transform());
  model->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("Running", 1, true);
  auto* controller = monkey->AddComponent<player::MonkeyController2D>();
  Node("Shield", monkey->transform());
  auto* clouds = engine::GameObject::Create("OBLACI");
  // continueMoving is tested before the monkey is, so the clouds move even though the monkey is
  // still inactive when they are made.
  clouds->AddComponent<scenery::RunWithSpeed>()->continueMoving = true;
  auto* follow = rig->AddComponent<camera::CameraFollow2D_new>();
  follow->player = monkey;
  follow->playerController = controller;
  // The rig goes first, so the main camera is already active when the monkey wakes.
  rig->SetActive(true);
  monkey->SetActive(true);
  auto* gm = engine::GameObject::Create("_GameManager");
  auto* hud = Node("Level HUD", gm->transform());
  BuildHud(hud->transform());
  BuildPauseAndShop(hud->transform());
  BuildEndScreens(hud->transform());
  auto* go = Hole("GO screen", gm->transform(), {0, 0, 8});
  // Replaces the unit box from Hole with one that covers the whole view. At z 8 it lies behind the
  // other tappable nodes, so they are nearer to the camera.
  go->GetComponent<engine::BoxCollider>()->size = {100, 100, 1};
  auto* go2 = Node("GO screen 2", gm->transform(), {});
  gm->AddComponent<SetRandomStarsManager>();
  auto* full = gm->AddComponent<ManageFull>();
  // Set after AddComponent returns, so whatever ManageFull does inside that call cannot see either
  // screen yet.
  full->goScreen = go;
  full->goScreen2 = go2;
}

}  // namespace game::runner::run::testing
