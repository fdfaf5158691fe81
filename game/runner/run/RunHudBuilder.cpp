/*
 * Builds the run's HUD in code under the game manager, from the start screen and corner counters
 * to the popups and the loading door. BuildRunHud calls one function for each group; these create
 * nodes by path and hang pictures, labels, colliders, clips and animator states on them. The run
 * manager finds the parts by the same paths, states and clip names, so a rename has to be made on
 * both sides. Nothing is remembered between calls, and the tree has to stand before code looks up
 * its nodes.
 */
#include "game/runner/run/RunHudBuilder.h"

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/missions/TopMissionsBuilder.h"

namespace game::runner::run {

using engine::GameObject;
using engine::TextAnchor;
using engine::Vector3;

namespace {

constexpr int kHudOrder = 40;    // the mission strip draws at 40 too
constexpr int kPopupOrder = 60;  // popups over the HUD
// The tests expect the same -35 for a closed popup, so the two change together.
constexpr float kParked = -35;   // a popup's rest below its holder

// The node at `path` under `root`, made where missing.
GameObject* Path(GameObject* root, const std::string& path, Vector3 at = {}) {
  engine::Transform* t = root->transform();
  size_t from = 0;
  // Takes one part per round: for "A/B" the search starts at 0, then at 2, and the round that
  // finds no further slash is the last.
  while (from <= path.size()) {
    size_t slash = path.find('/', from);
    std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    engine::Transform* next = t->Find(part);
    // A part that exists is reused, which lets separate calls hang their children under one node.
    if (!next) next = GameObject::Create(part, t)->transform();
    t = next;
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  // Only the last node is placed; parents made on the way stay where they were created. An
  // existing node is moved as well, so a second call without a position puts it back to its
  // parent's origin.
  t->SetLocalPosition(at);
  return t->gameObject();
}

engine::SpriteRenderer* Picture(GameObject* obj, const char* name, int order, Vector3 scale) {
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(std::string("Runner/Hud/") + name);
  r->sortingOrder = order;
  // The scale is set on the node itself, so whatever hangs below inherits it.
  obj->transform()->SetLocalScale(scale);
  return r;
}

engine::TextMesh* Text(GameObject* root, const std::string& path, Vector3 at, float size, int order,
                       TextAnchor anchor = TextAnchor::MiddleCenter, const std::string& text = "") {
  auto* obj = Path(root, path, at);
  auto* label = obj->AddComponent<engine::TextMesh>();
  // Labels made without a text stay empty until someone fills them by path, as SetNumber does in
  // the run manager.
  label->text = text;
  label->anchor = anchor;
  label->alignment = engine::TextAlignment::Center;
  label->characterSize = size;
  label->fontStyle = engine::FontStyle::Bold;
  label->sortingOrder = order;
  obj->AddComponent<frame::TextMeshEffects>();
  return label;
}

GameObject* Button(GameObject* root, const std::string& path, Vector3 at, const char* picture,
                   Vector3 scale, int order) {
  auto* obj = Path(root, path, at);
  Picture(obj, picture, order, scale);
  // A starting size; PowerCards replaces it with the shape of its cards.
  obj->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
  return obj;
}

// A clip played by "Play()": the child "Icon Animation" grows in.
void IconClips(GameObject* holder) {
  auto* anim = holder->AddComponent<engine::Animation>();
  // Otherwise the icon would grow in when the level starts, before a power-up is taken.
  anim->playAutomatically = false;
  auto appear = std::make_shared<engine::AnimationClip>("PowerUp Icon Appear", 0.3);
  // The track is aimed at the child, so the holder keeps its own scale and place.
  appear->SetLocalScale({{0, {0.0001f, 0.0001f, 1}}, {0.3f, {1, 1, 1}}}, "Icon Animation");
  // Holds the last key, so the icon stays at full size after its 0.3 s.
  appear->wrapMode = engine::WrapMode::ClampForever;
  anim->clip = appear;
  anim->AddClip(appear);
  auto blink = std::make_shared<engine::AnimationClip>("PowerUp Icon Disappear NEW", 1.5);
  // Dips to 0.6 twice, at 0.25 and 0.75 s, is back at full size at 1 s and then shrinks to the
  // hidden size by 1.5 s, the moment the run manager switches the magnet off.
  blink->SetLocalScale({{0, {1, 1, 1}}, {0.25f, {0.6f, 0.6f, 1}}, {0.5f, {1, 1, 1}}, {0.75f, {0.6f, 0.6f, 1}},
                        {1, {1, 1, 1}}, {1.5f, {0.0001f, 0.0001f, 1}}},
                       "Icon Animation");
  blink->wrapMode = engine::WrapMode::ClampForever;
  anim->AddClip(blink);
}

// The "not enough" shake of a coin or banana counter.
void ShakeClip(GameObject* counter) {
  auto* anim = counter->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  // The resting place is read now and written into the keys, so the counter has to be placed
  // before this call; if it were moved later, the shake would pull it back. A counter at x 2.2
  // goes to 2.5, 1.9 and 2.35 and ends at 2.2.
  Vector3 p = counter->transform()->localPosition();
  auto shake = std::make_shared<engine::AnimationClip>("NotEnough", 0.4);
  shake->SetLocalPosition({{0, p}, {0.1f, p + Vector3{0.3f, 0, 0}}, {0.2f, p - Vector3{0.3f, 0, 0}},
                           {0.3f, p + Vector3{0.15f, 0, 0}}, {0.4f, p}});
  anim->clip = shake;
  anim->AddClip(shake);
}

// Holder, the popup parked below it (first child) and its panel.
GameObject* Popup(GameObject* root, const std::string& holder, const std::string& inner, const char* panel) {
  // Path returns the lower node, the one parked at -35. The holder above it was made on the way
  // and gets its own place in the next step.
  auto* popup = Path(root, holder + "/AnimationHolderGlavni", {0, kParked, 0});
  popup->transform()->parent()->SetLocalPosition({0, 0, -2});
  popup->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("OpenPopup", 0.4f).AddState(
      "ClosePopup", 0.4f);
  // The body hangs under the parked node, so what callers add to it moves with the popup. It is
  // returned in place of the holder for that reason.
  auto* body = Path(popup, "AnimationHolder/" + inner);
  Picture(Path(body, "Panel"), panel, kPopupOrder, {1, 1, 1});
  return body;
}

void StartScreen(GameObject* gm) {
  auto* go = Path(gm, "GO screen", {0, 0, 1});
  go->SetLayer(2);  // out of the way of the monkey's probes
  // Over the monkey's head, and narrow enough to clear the power cards.
  Text(go, "GO screen Text", {0, 3.2f, 0}, 0.75f, kHudOrder + 2, TextAnchor::MiddleCenter);
  // One order below the text and a little behind it, so the words stay readable on the banner.
  Picture(Path(go, "Banner", {0, 3.2f, 0.1f}), "banner", kHudOrder + 1, {0.9f, 0.8f, 1});
  go->AddComponent<engine::BoxCollider>()->size = {60, 30, 1};
  auto* gate = go->AddComponent<engine::BoxCollider2D>();
  gate->SetSize({60, 30});
  // As a trigger it reports contact without blocking whatever runs into it.
  gate->SetIsTrigger(true);
}

void Corners(GameObject* gm) {
  auto* hud = Path(gm, "Gameplay Scena Interface");
  // Children count from the corner: the coin at 0.9 stands at -12.1 in the HUD.
  auto* left = Path(hud, "_TopLeft", {-13, 0, 0});
  Picture(Path(left, "Coins", {0.9f, 6.5f, 0}), "coin", kHudOrder, {0.9f, 0.9f, 1});
  Text(left, "Coins/CoinsGamePlayText", {0.8f, 0, 0}, 0.6f, kHudOrder + 2, TextAnchor::MiddleLeft, "0");
  Picture(Path(left, "PTS", {0.9f, 5.4f, 0}), "points", kHudOrder, {0.9f, 0.9f, 1});
  Text(left, "PTS/PTS Number", {0.8f, 0, 0}, 0.6f, kHudOrder + 2, TextAnchor::MiddleLeft, "0");
  struct Icon {
    const char* holder;
    const char* picture;
    float x;
  };
  for (Icon i : {Icon{"Magnet Icon Holder", "magnet", 0.9f}, Icon{"DoubleCoins Icon Holder", "doublecoins", 2.2f}}) {
    auto* holder = Path(left, i.holder, {i.x, 4.2f, 0});
    // Starts at the hidden size, which is the first key of the appear clip and the value the run
    // manager goes back to when it hides the icon.
    Picture(Path(holder, "Icon Animation"), i.picture, kHudOrder, {0.0001f, 0.0001f, 1});
    holder->transform()->Find("Icon Animation")->SetLocalScale({0.0001f, 0.0001f, 1});
    IconClips(holder);
  }
  auto* right = Path(hud, "_TopRight", {13, 0, 0});
  Button(right, "Pause Button", {-1, 6.4f, 0}, "pause", {1.4f, 1.4f, 1}, kHudOrder);
  missions::BuildTopMissions(hud)->transform()->SetLocalPosition({-4.5f, 6.6f, 0});
}

// A column on the right, clear of the monkey's path, inside a 4:3 view too.
void PowerCards(GameObject* gm) {
  auto* holder = Path(gm, "POWERS HOLDER", {8.6f, 0, 0});
  struct Card {
    const char* name;
    const char* picture;
    float y;
  };
  // The names do double duty: UsePowerCard uses them to find the node and also compares them to
  // pick the power, so they must match its strings exactly.
  for (Card c : {Card{"Power_Double Coins Interface", "doublecoins", 2.9f},
                 Card{"Power_Magnet Interface", "magnet", 0.3f}, Card{"Power_Shield Interface", "shield", -2.3f}}) {
    auto* card = Button(holder, c.name, {0, c.y, 0}, "card", {1, 1, 1}, kHudOrder);
    card->GetComponent<engine::BoxCollider>()->size = {1.9f, 2.3f, 1};
    // The three cards have the same state name because DisappearPickPowers plays that one string
    // on each of them.
    card->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("PowerCardCoinx2_Disappear", 0.5f);
    Picture(Path(card, "Icon", {0, 0.15f, 0}), c.picture, kHudOrder + 1, {1.05f, 1.05f, 1});
    Text(card, "Number", {0.5f, 0.72f, 0}, 0.42f, kHudOrder + 3);
    Text(card, "Text/Cost Number", {0, -0.82f, 0}, 0.42f, kHudOrder + 3);
    // Drawn above the card's icon and numbers, and kept off until UsePowerCard enables the
    // renderer.
    Picture(Path(card, "Disabled"), "disabled", kHudOrder + 4, {1, 1, 1})->SetEnabled(false);
  }
  // This path is used twice by the run manager: the label takes the new balance after a purchase,
  // and the node itself shakes when there are too few coins.
  auto* coins = Path(holder, "CoinsHolder/Coins", {-0.9f, -4.6f, 0});
  Picture(Path(coins, "Coin"), "coin", kHudOrder, {0.8f, 0.8f, 1});
  Text(coins, "Coins Number", {0.6f, 0, 0}, 0.55f, kHudOrder + 2, TextAnchor::MiddleLeft);
  ShakeClip(coins);
}

void PausePopup(GameObject* gm) {
  auto* p = Popup(gm, "PAUSE HOLDER", "PAUSE PopUp", "panel_pause");
  Text(p, "PauseText", {0, 2, 0}, 0.9f, kPopupOrder + 2);
  // Buttons draw one order above the panel and the title two above, so the panel covers neither.
  Button(p, "Menu Button_Pause", {-3, -1, 0}, "home", {2, 2, 1}, kPopupOrder + 1);
  Button(p, "Play Button_Pause", {0, -1, 0}, "play", {2.4f, 2.4f, 1}, kPopupOrder + 1);
  Button(p, "Restart Button_Pause", {3, -1, 0}, "restart", {2, 2, 1}, kPopupOrder + 1);
}

void KeepPlayingPopup(GameObject* gm) {
  // The holder, the two nodes made by Popup and this inner name form the prefix kKeepPlaying of
  // the run manager, and the paths below continue it.
  auto* p = Popup(gm, "Keep Playing HOLDER", "Popup za Keep Playing", "panel_keep");
  // Four layers follow from it: the panel at 60, pictures and buttons at 61, labels at 62 and the
  // text on a button at 63.
  const int o = kPopupOrder;
  Text(p, "Text/Keep Playing", {0, 3.6f, 0}, 0.9f, o + 2);
  Picture(Path(p, "Text/Price Banana", {-0.6f, 2, 0}), "banana", o + 1, {1, 1, 1});
  // Two labels are called Banana Number. This one sits under Text beside the price; the one under
  // Bananas shows what the player has, so the parent in the path matters.
  Text(p, "Text/Banana Number", {0.3f, 2, 0}, 0.7f, o + 2, TextAnchor::MiddleLeft);
  auto* bananas = Path(p, "Bananas", {-4.6f, 0.1f, 0});
  Picture(Path(bananas, "Icon"), "banana", o + 1, {1, 1, 1});
  Text(bananas, "Banana Number", {0.8f, 0, 0}, 0.6f, o + 2, TextAnchor::MiddleLeft);
  // Played when a revive cannot be paid for; the same clip on the coins below answers a banana
  // that costs too much.
  ShakeClip(bananas);
  auto* coins = Path(p, "CoinsHolder/Coins", {2.2f, 0.1f, 0});
  Picture(Path(coins, "Icon"), "coin", o + 1, {0.9f, 0.9f, 1});
  Text(coins, "Coins Number", {0.8f, 0, 0}, 0.6f, o + 2, TextAnchor::MiddleLeft);
  ShakeClip(coins);
  Button(p, "Button Buy Banana", {-3.2f, -2.8f, 0}, "button", {1, 1, 1}, o + 1);
  Text(p, "Button Buy Banana/BuyText", {0, 0, 0}, 0.6f, o + 3);
  Picture(Path(p, "Text/Cost Coin", {-4, -1.2f, 0}), "coin", o + 1, {0.6f, 0.6f, 1});
  Text(p, "Text/BananaCost", {-3.5f, -1.2f, 0}, 0.45f, o + 2, TextAnchor::MiddleLeft);
  Button(p, "Button Play_Revive", {3.2f, -2.8f, 0}, "play", {2.6f, 2.6f, 1}, o + 1);
  Button(p, "Button Cancel", {6.2f, 4.2f, 0}, "close", {1.4f, 1.4f, 1}, o + 1);
}

// A button whose collider waits for the level's result to be saved.
GameObject* WinButton(GameObject* root, const std::string& path, Vector3 at, const char* picture, float size) {
  auto* b = Button(root, path, at, picture, {size, size, 1}, kPopupOrder + 1);
  // Taps miss the button until other code enables the collider.
  b->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  return b;
}

// The star that grows in with its firework.
void WinStar(GameObject* stars, int i) {
  // Stars 1, 2 and 3 stand at x -2.3, 0 and 2.3.
  const Vector3 at{-2.3f + 2.3f * (i - 1), 0, 0};
  Picture(Path(stars, "Empty " + std::to_string(i), at + Vector3{0, 0, 0.1f}), "star_empty", kPopupOrder + 1,
          {1.9f, 1.9f, 1});
  auto* star = Path(stars, "Stars Polja " + std::to_string(i), at);
  Picture(star, "points", kPopupOrder + 2, {0.0001f, 0.0001f, 1});
  auto* anim = star->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  auto grow = std::make_shared<engine::AnimationClip>("StarIn", 0.35);
  // Shoots past its size to 2.3 and settles at 1.9, the scale of the empty star it has to cover.
  grow->SetLocalScale({{0, {0.0001f, 0.0001f, 1}}, {0.25f, {2.3f, 2.3f, 1}}, {0.35f, {1.9f, 1.9f, 1}}});
  grow->wrapMode = engine::WrapMode::ClampForever;
  anim->clip = grow;
  anim->AddClip(grow);
  // A child of the star, so it grows along with it from almost nothing once it is made active.
  auto* fire = Path(star, "Star Vatromet", {0, 0, -0.1f});
  Picture(fire, "firework", kPopupOrder + 3, {1.15f, 1.15f, 1});
  fire->SetActive(false);
}

void LosePopup(GameObject* gm) {
  // Creates the scene node on the way without placing it. WinPopups fetches the same node and
  // gives it its depth and animator, so the win and lose popups share a parent.
  auto* holder = Path(gm, "Level Win_Lose SCENA/Popup za LOSE HOLDER");
  holder->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("LevelLoseUlaz", 0.4f);
  auto* p = Path(holder, "Popup za LOSE");
  Picture(Path(p, "Panel"), "panel_small", kPopupOrder, {1, 1, 1});
  Text(p, "Header za LOSE popup/Text/Level Failed", {0, 2, 0}, 0.9f, kPopupOrder + 2);
  Button(p, "Button Mapa_Failed", {-3.2f, -1.2f, 0}, "map", {2, 2, 1}, kPopupOrder + 1);
  Button(p, "Button Home_Failed", {0, -1.2f, 0}, "home", {2, 2, 1}, kPopupOrder + 1);
  Button(p, "Button Restart_Failed", {3.2f, -1.2f, 0}, "restart", {2, 2, 1}, kPopupOrder + 1);
}

void WinPopups(GameObject* gm) {
  // Found again if LosePopup has made it, and moved to -3 together with the popup below it.
  auto* scene = Path(gm, "Level Win_Lose SCENA", {0, 0, -3});
  scene->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("LevelWinLoseDolazak", 0.4f);
  auto* burst = Path(scene, "Partikli Level Finish Win", {0, 0, -0.5f});
  burst->AddComponent<engine::ParticleSystem>();
  // Inactive so that no particles show before the level is won.
  burst->SetActive(false);
  const int o = kPopupOrder;
  // Both popups get the same header, buttons and side labels; the stars, the bar and the points
  // after the loop go to the first one only.
  for (const char* name : {"Popup za WIN HOLDER", "Popup za WIN HOLDER_BONUS"}) {
    auto* holder = Path(scene, name);
    holder->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("LevelWinUlaz", 0.4f);
    auto* p = Path(holder, "Popup za WIN");
    Picture(Path(p, "Panel"), "panel_keep", o, {1, 1, 1});
    Text(p, "Header za win popup/Text/Level", {-2.3f, 3.9f, 0}, 0.85f, o + 2, TextAnchor::MiddleRight);
    Text(p, "Header za win popup/Text/Level No", {-1.5f, 3.9f, 0}, 0.85f, o + 2);
    Text(p, "Header za win popup/Text/Completed", {-0.2f, 3.9f, 0}, 0.85f, o + 2, TextAnchor::MiddleLeft);
    WinButton(p, "Button Mapa_Win", {-3.4f, -3.3f, 0}, "map", 2);
    WinButton(p, "Button Next_Win", {0, -3.3f, 0}, "play", 2.4f);
    WinButton(p, "Button Restart_Win", {3.4f, -3.3f, 0}, "restart", 2);
    Text(holder, "FB Invite Large/Text/Invite", {-8.5f, 1, 0}, 0.5f, o);
    Text(holder, "FB Invite Large/Text/Number", {-8.5f, 0.4f, 0}, 0.5f, o);
    Text(holder, "FB Share/Text/Share", {8.5f, 1, 0}, 0.5f, o);
    Text(holder, "FB Share/Text/Number", {8.5f, 0.4f, 0}, 0.5f, o);
    // Five labels in a row at x -5, -2.5, 0, 2.5 and 5. They hang on the holder, outside the
    // panel's own node.
    for (int i = 1; i <= 5; ++i)
      Text(holder, "Friends FB level WIN/Friends Level Win " + std::to_string(i) + " HOLDER/FB/Fb Invite 1",
           {-5 + 2.5f * (i - 1), -6, 0}, 0.4f, o);
  }
  // Relies on the loop above having built this popup.
  auto* p = scene->transform()->Find("Popup za WIN HOLDER/Popup za WIN")->gameObject();
  auto* stars = Path(p, "Stars", {0, 2, 0});
  for (int i = 1; i <= 3; ++i) WinStar(stars, i);
  auto* bar = Path(p, "ProgressBarHolder", {0, -0.05f, 0});
  Picture(Path(bar, "Back", {0, 0, 0.1f}), "bar_back", o + 1, {1, 1, 1});
  auto* pivot = Path(bar, "ProgressBarPivot", {-3.9f, 0, 0});
  // Empty at the start. Scaling the pivot in x fills the bar from the left, because the picture
  // sits 3.9 to the right of it: at 0.5 the picture's centre is at -1.95, at 1 it is at 0, the
  // middle of the bar.
  pivot->transform()->SetLocalScale({0, 1, 1});
  Picture(Path(pivot, "Fill", {3.9f, 0, 0}), "bar_fill", o + 2, {0.975f, 1, 1});
  Picture(Path(bar, "Goal", {4.7f, 0, 0}), "points", o + 2, {0.7f, 0.7f, 1});
  Text(bar, "3StarsPtsText", {5.2f, 0, 0}, 0.45f, o + 3, TextAnchor::MiddleLeft);
  auto* field = Path(p, "Polje za unos poena Na Level WIN", {0, -1.35f, 0});
  Text(field, "Points Number level win", {0, 0, 0}, 0.9f, o + 2, TextAnchor::MiddleCenter, "0");
}

void LevelEndPopups(GameObject* gm) {
  auto* rate = Popup(gm, "RATE HOLDER", "RATE Popup", "panel_small");
  Text(rate, "Rate", {0, 2.6f, 0}, 0.8f, kPopupOrder + 2);
  Text(rate, "Text 1", {0, 1.3f, 0}, 0.5f, kPopupOrder + 2);
  Button(rate, "RateButtonNO", {4.8f, 3, 0}, "close", {1.2f, 1.2f, 1}, kPopupOrder + 1);
  Button(rate, "RateButtonYES", {0, -2.4f, 0}, "play", {1.4f, 1.4f, 1}, kPopupOrder + 1);
  auto* video = Popup(gm, "WATCH VIDEO HOLDER", "WATCH VIDEO Popup", "panel_small");
  Text(video, "Free Coins", {0, 2.6f, 0}, 0.8f, kPopupOrder + 2);
  Text(video, "WatchVideoText", {0, 1, 0}, 0.5f, kPopupOrder + 2);
  Text(video, "NotAvailableText", {0, 0, 0}, 0.5f, kPopupOrder + 2);
  for (const char* b : {"WatchButtonNO", "WatchButtonYES"}) {
    // The std::string makes this a comparison of the text; two plain char pointers would be
    // compared by address.
    float x = std::string(b) == "WatchButtonNO" ? -2.5f : 2.5f;
    Button(video, b, {x, -2, 0}, "button", {0.8f, 0.8f, 1}, kPopupOrder + 1);
    // Undoes the button's 0.8, since 0.8 times 1.25 is 1, and the label keeps its full size.
    Text(video, std::string(b) + "/Text", {0, 0, 0}, 0.6f, kPopupOrder + 3)->transform()->SetLocalScale({1.25f, 1.25f, 1});
  }
  auto* stars = Path(rate, "RateGameHolder", {0, -0.4f, 0});
  // Names count from 0 here, unlike the win stars, which count from 1. The row runs from x -3 to 3
  // in steps of 1.5.
  for (int i = 0; i < 5; ++i) {
    auto* star = Button(stars, "RateGame" + std::to_string(i), {-3 + 1.5f * i, 0, 0}, "star_empty",
                        {1.2f, 1.2f, 1}, kPopupOrder + 1);
    // Only the renderer is off, so a star can be lit by enabling it without touching the node.
    Picture(Path(star, "On"), "points", kPopupOrder + 2, {1, 1, 1})->SetEnabled(false);
  }
  LosePopup(gm);
  WinPopups(gm);
}

void Door(GameObject* gm) {
  // Waits 40 units up, out of sight, until its animator state is played.
  auto* door = Path(gm, "LOADING HOLDER NEW/Loading Animation Vrata", {0, 40, -4});
  // The exit test counts on these 0.75 s: it looks for the old scene at 0.7 s and for the new one
  // at 0.9 s.
  door->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("Loading Zidovi Dolazak", 0.75f);
  // At order 70 it covers the rest of this HUD, whose highest order is 63.
  Picture(door, "door", kPopupOrder + 10, {30, 16, 1});
}

}  // namespace

// Meant to be called once for a manager: Path would find the nodes of the first call again, and
// each would get a second set of renderers, colliders and clips.
void BuildRunHud(GameObject* gameManager) {
  StartScreen(gameManager);
  Corners(gameManager);
  PowerCards(gameManager);
  PausePopup(gameManager);
  KeepPlayingPopup(gameManager);
  LevelEndPopups(gameManager);
  Door(gameManager);
}

}  // namespace game::runner::run
