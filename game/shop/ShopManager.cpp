/*
 * Runs the card shop panel: opens it on the shop or the free coins tab, drags the row of cards,
 * tells taps from drags and closes it again. Start looks up the panel's parts and keeps them in
 * static references shared by the helpers and routines, so it has to run before an opening. Each
 * frame Update hands the pointer to Press, Drag, Coast and Release, and Release passes a tap on to
 * Tap, which may switch tabs or go back. At time scale 0, closing and clips take separate paths
 * that do not wait on game time.
 */
#include "game/shop/ShopManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/ui/AnimationExtensions.h"
#include "game/shop/CoinsLabel.h"

namespace game::shop {
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using frame::PlaySounds;

constexpr const char* kCoinsText = "HolderFrame/ShopRamDesnoHolder/ShopRamDesno/FinishCoins/TextFreeCoinsUp1";
constexpr const char* kWatchVideo = "HolderFreeCoinsCard/HolderFreeCoinsCardAnimation/Card3_FC_WatchVideo";
// A release counts as a tap within 0.35 seconds of the press and less than 50 pixels sideways from
// it.
constexpr float kTapSeconds = 0.35f, kTapPixels = 50;
// Both apply per frame: the speed given to a row at its bound, and the factor that slows a
// coasting row.
constexpr float kBounce = 0.075f, kCoastDamping = 0.92f;
constexpr double kOpenDelay = 0.25, kCloseDelay = 0.85;

const char* const kPanelTexts[] = {
    kCoinsText,
    "HolderHeader/ShopHeaderOff/TextFreeCoinsDown", "HolderHeader/ShopHeaderOff/TextFreeCoinsUp",
    "HolderHeader/ShopHeaderOff1/TextShopDown", "HolderHeader/ShopHeaderOff1/TextShopUp",
    "HolderHeader/ShopHeaderOn/TextShopDown", "HolderHeader/ShopHeaderOn/TextShopUp",
    "HolderHeader/ShopHeaderOn1/TextFreeCoinsDown", "HolderHeader/ShopHeaderOn1/TextFreeCoinsUp",
    "HolderFrame/ShopBackground", "HolderFrame/ShopBackground_Dif",
    "HolderFreeCoinsCard/HolderFreeCoinsCardAnimation/Card3_FC_WatchVideo/HolderCard_NotAvailable/"
    "ShopTextOnCard"};
// These paths start at a single card, while those in kPanelTexts start at the panel.
const char* const kFreeCoinsCardTexts[] = {
    "HolderCard/ShopPriceButton/ShopTextCoins1", "HolderCard/ShopPriceButton/ShopTextCoins2",
    "HolderCard/ShopTextOnCard", "HolderCard/ShopCardShine"};
const char* const kShopCardTexts[] = {
    "HolderCard/ShopPriceButton/ShopTextCoins1", "HolderCard/ShopPriceButton/ShopTextCoins2",
    "HolderCard/ShopBuyCoins/ShopTextCoins1", "HolderCard/ShopBuyCoins/ShopTextCoins2",
    "HolderCard/ShopCardShine"};

void Show(GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

Transform* FirstChild(Transform* t) { return t && t->childCount() > 0 ? t->GetChild(0) : nullptr; }
Transform* FirstChild(GameObject* o) { return o ? FirstChild(o->transform()) : nullptr; }

// By name anywhere under `root`, hidden objects too.
Transform* FindDeep(Transform* root, std::string_view name) {
  // Depth first, the root included: with duplicate names the first one met in child order is
  // returned.
  if (!root) return nullptr;
  if (root->gameObject()->name() == name) return root;
  for (Transform* child : root->children())
    if (Transform* found = FindDeep(child, name)) return found;
  return nullptr;
}

void SetX(Transform* t, float x) {
  if (!t) return;
  Vector3 p = t->position();
  p.x = x;
  t->SetPosition(p);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Null both without a main camera and when the ray hits nothing; the ray has no length limit.
GameObject* PickObject(Vector3 screen) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screen),
                                      std::numeric_limits<float>::infinity());
  return hit ? hit->collider->gameObject() : nullptr;
}

float CameraScale() {
  engine::Camera* camera = engine::Camera::main();
  // The panel is laid out for an orthographic size of 5: that gives 1, a size of 7.5 gives 1.5,
  // and no camera gives 1.
  return camera ? camera->orthographicSize() / 5 : 1;
}

// The panel in front of the camera, its frames at the view's edges; hidden.
void PlacePanel() {
  engine::Camera* camera = engine::Camera::main();
  Transform* panel = ShopManager::shopHolder.Get();
  // Without a camera or a panel nothing is moved, and the panel is not hidden either.
  if (!camera || !panel) return;
  Vector3 p = panel->position();
  panel->SetPosition({camera->ViewportToWorldPoint({0.5f, 0.5f, 0.5f}).x, p.y,
                      camera->transform()->position().z + 5});
  // The right frame takes its height and depth from the left one, so it is placed only when the
  // left exists.
  if (Transform* left = ShopManager::shopLevaIvica.Get()) {
    SetX(left, camera->ViewportToWorldPoint({0, 0, 0}).x);
    if (Transform* right = ShopManager::shopDesnaIvica.Get())
      right->SetPosition({camera->ViewportToWorldPoint({1, 1, 1}).x, left->position().y,
                          left->position().z});
  }
  panel->gameObject()->SetActive(false);
}

float LeftFrameX() {
  Transform* left = ShopManager::shopLevaIvica.Get();
  return left ? left->position().x : 0;
}

// Steps (1) to (4) of an opening: coins, place, headers, card.
void Prepare(bool shopTab) {
  Transform* panel = ShopManager::shopHolder.Get();
  if (!panel) {
    engine::Log::Warning("[ShopManager] no card shop in this scene");
    return;
  }
  // The coin total as stored, and after every payment while the panel stands.
  if (Transform* coins = panel->Find(kCoinsText)) {
    // Follow first writes the total held in memory; the next line replaces it with the stored one.
    // Swapping the two would leave the memory figure on show. Later payments arrive through the
    // follower.
    CoinsLabel::Follow(coins->gameObject(), cards::NoRefresh);
    cards::SetText(coins, "", std::to_string(engine::PlayerPrefs::GetInt("TotalMoney")), cards::NoRefresh);
  }
  if (engine::Camera* camera = engine::Camera::main())
    panel->SetPosition(camera->transform()->position() + Vector3{0, 0, 5});
  using S = ShopManager;
  // The chosen tab's headers are always set, the other tab's only when its exists flag says that
  // tab is offered.
  if (shopTab) {
    Show(S::shopHeaderOff.Get(), false);
    Show(S::shopHeaderOn.Get(), true);
    if (S::freeCoinsExists) {
      Show(S::freeCoinsHeaderOn.Get(), false);
      Show(S::freeCoinsHeaderOff.Get(), true);
    }
  } else {
    Show(S::freeCoinsHeaderOff.Get(), false);
    Show(S::freeCoinsHeaderOn.Get(), true);
    if (S::shopExists) {
      Show(S::shopHeaderOn.Get(), false);
      Show(S::shopHeaderOff.Get(), true);
    }
  }
  GameObject* card = (shopTab ? S::holderShopCard : S::holderFreeCoinsCard).Get();
  Show((shopTab ? S::holderFreeCoinsCard : S::holderShopCard).Get(), false);
  Show(card, true);
  // The row starts at desnaGranica, its rightmost allowed position, so an earlier drag does not
  // carry over.
  if (card) SetX(card->transform(), S::desnaGranica);
}

// The open flag is raised even without a panel, so callers check shopHolder first.
void ShowPanel() {
  if (Transform* panel = ShopManager::shopHolder.Get()) panel->gameObject()->SetActive(true);
  ShopManager::otvorenShop = true;
}

void PlayByGameTime(Transform* target, const std::string& clip) {
  if (!target) return;
  if (auto* anim = target->GetComponent<engine::Animation>()) anim->Play(clip);
}

void ClosePanel() {
  Transform* panel = ShopManager::shopHolder.Get();
  if (panel) {
    panel->gameObject()->SetActive(false);
    // The hidden panel is parked away from the view at its old depth; the next Prepare puts it
    // back before the camera.
    panel->SetPosition({-5, -5, panel->position().z});
  }
  ShopManager::otvorenShop = false;
  // The click clip plays on this child, so its local position is put back to zero for the next
  // opening.
  if (Transform* click = FirstChild(ShopManager::buttonShopBack.Get())) click->SetLocalPosition({0, 0, 0});
}

engine::Routine OpenCard(bool shopTab) {
  Prepare(shopTab);
  co_await engine::WaitForSeconds{kOpenDelay};
  // Asked again after the wait, since the panel can be gone by then, for example when its scene
  // was left. This also ends an opening for which Prepare found no panel.
  if (!ShopManager::shopHolder) co_return;
  ShowPanel();
  // Opening the free coins tab gives the video card its normal face back; the shop tab leaves the
  // flag as it is.
  if (!shopTab && ShopManager::videoNotAvailable) ShopManager::ResetVideoNotAvailable();
  GameObject* card = (shopTab ? ShopManager::holderShopCard : ShopManager::holderFreeCoinsCard).Get();
  // Played only after ShowPanel, so the arrival clip starts on a visible card.
  PlayByGameTime(FirstChild(card), "DolazakShop_A");
  if (engine::PlayerPrefs::HasKey("otisaoDaLajkuje")) {
    if (GameObject* fb = GameObject::Find("FacebookManager")) fb->SendMessage("CheckLikes");
    engine::Log::Info("Nagradi ga iz Shop");
  }
}

}  // namespace

ShopManager* ShopManager::Instance() { return instance_.Get(); }

void ShopManager::Awake() {
  engine::DontDestroyOnLoad(gameObject());
  // If another shop is still alive its panel may be open, so the flag is kept in that case.
  if (!instance_) otvorenShop = false;  // no shop alive: no panel open
  instance_ = this;
  // Cleared on waking rather than at the start, so a menu starting in the
  // same frame reads it whatever the order.
  shopExists = false;
}

void ShopManager::OnDestroy() {
  // When a newer shop has taken over instance_, the older one must not clear the reference or the
  // open flag as it goes.
  if (instance_.Get() != this) return;
  instance_ = nullptr;
  otvorenShop = false;  // its panel goes with it
}

void ShopManager::Start() {
  FindShared();
  if (Transform* panel = shopHolder.Get()) {
    // The unscaled size is saved before the first scaling, so RescaleShop starts from it each time
    // and scales do not pile up.
    originalScale = panel->localScale();
    offset = 3.5f;
    panel->SetLocalScale(originalScale * CameraScale());
  }
  PlacePanel();
  // Must follow PlacePanel, which moves the left frame this limit is measured from.
  desnaGranica = LeftFrameX() + 3.5f;
  SetSortingLayers();
  shopExists = false;
  Show(shopHeaderOn.Get(), false);
  Show(shopHeaderOff.Get(), false);
  Show(freeCoinsHeaderOff.Get(), false);
  // With both shop headers hidden, the free coins header stands alone and is centred at local x 0.
  if (GameObject* alone = freeCoinsHeaderOn.Get()) {
    Vector3 p = alone->transform()->localPosition();
    alone->transform()->SetLocalPosition({0, p.y, p.z});
  }
}

void ShopManager::FindShared() {
  Transform* root = transform();
  auto object = [root](const char* name) -> GameObject* {
    // The shop's own tree is searched first because it also yields hidden objects; the scene-wide
    // search is the fallback. A part found in neither is logged and stays null, which the users of
    // these references check for.
    Transform* t = FindDeep(root, name);
    if (!t) {
      GameObject* any = GameObject::Find(name);
      t = any ? any->transform() : nullptr;
    }
    if (!t) engine::Log::Warning(std::string("[ShopManager] no object \"") + name + "\"");
    return t ? t->gameObject() : nullptr;
  };
  auto place = [&](const char* name) -> Transform* {
    GameObject* o = object(name);
    return o ? o->transform() : nullptr;
  };
  shopHolder = place("_HolderShop");
  shopLevaIvica = place("ShopRamLevoHolder");
  shopDesnaIvica = place("ShopRamDesnoHolder");
  shopHeaderOn = object("ShopHeaderOn");
  // The numbering crosses over: the shop's unlit header is "ShopHeaderOff1" and the free coins one
  // is "ShopHeaderOff". Tap compares against the same object names.
  shopHeaderOff = object("ShopHeaderOff1");
  freeCoinsHeaderOn = object("ShopHeaderOn1");
  freeCoinsHeaderOff = object("ShopHeaderOff");
  holderShopCard = object("HolderShopCard");
  holderFreeCoinsCard = object("HolderFreeCoinsCard");
  buttonShopBack = place("HolderBack");
}

void ShopManager::SetSortingLayers() {
  std::string layer = engine::SortingLayer::LayerName(1);
  Transform* panel = shopHolder.Get();
  if (layer.empty() || !panel) return;  // the scene defines no second layer
  auto set = [&layer](Transform* under, const char* path) {
    if (Transform* t = under ? under->Find(path) : nullptr)
      if (auto* r = t->GetComponent<engine::Renderer>()) r->sortingLayerName = layer;
  };
  for (const char* path : kPanelTexts) set(panel, path);
  for (auto [card, paths, count] :
       {std::tuple{holderFreeCoinsCard.Get(), kFreeCoinsCardTexts, std::size(kFreeCoinsCardTexts)},
        std::tuple{holderShopCard.Get(), kShopCardTexts, std::size(kShopCardTexts)}}) {
    // The holder's first child is the row, and the row's children are the cards the paths start
    // from.
    Transform* row = FirstChild(card);
    if (!row) continue;
    for (Transform* sub : row->children())
      for (std::size_t i = 0; i < count; ++i) set(sub, paths[i]);
  }
}

void ShopManager::RescaleShop() {
  Transform* panel = shopHolder.Get();
  if (!panel) return;
  float scale = CameraScale();
  panel->SetLocalScale(originalScale * scale);
  // The scale has to be set first, as the frames are children of what it resizes, and PlacePanel
  // then also hides the panel. The limit grows with the scale: at 1.5 it lies 3.5 * 1.5 = 5.25
  // right of the left frame.
  PlacePanel();
  desnaGranica = LeftFrameX() + offset * scale;
}

engine::Routine ShopManager::OpenShopCard() { return OpenCard(true); }
engine::Routine ShopManager::OpenFreeCoinsCard() { return OpenCard(false); }

// Opens at once, without the wait of OpenCard, and plays no clip; ShopCardPaused does that part.
void ShopManager::shopPreparation_Paused() {
  Prepare(true);
  if (shopHolder) ShowPanel();
}

void ShopManager::freeCoinsPreparation_Paused() {
  Prepare(false);
  if (shopHolder) ShowPanel();
  if (videoNotAvailable) ResetVideoNotAvailable();
}

void ShopManager::ShopCardPaused() {
  // The shop is passed as a parameter, not captured: the lambda is a temporary and its captures
  // would be gone when the routine resumes, while parameters live in the routine.
  StartRoutine([](ShopManager* self) -> engine::Routine {
    co_await engine::NextFrame{};
    co_await self->PausedAnim(FirstChild(holderShopCard.Get()), "DolazakShop_A");
  }(this));
}

void ShopManager::FreeCoinsCardPaused() {
  StartRoutine([](ShopManager* self) -> engine::Routine {
    co_await engine::NextFrame{};
    co_await self->PausedAnim(FirstChild(holderFreeCoinsCard.Get()), "DolazakShop_A");
  }(this));
}

engine::Routine ShopManager::CloseShop() {
  co_await engine::WaitForSeconds{kCloseDelay};
  ClosePanel();
}

engine::Routine ShopManager::CloseShopPaused() {
  // Set before the wait, to the moment the panel will close: started at 10 seconds of real time,
  // it becomes 10.85.
  timeToShowNextElement = engine::Time::realtimeSinceStartup() + kCloseDelay;
  co_await engine::WaitForSecondsRealtime{kCloseDelay};  // the wall clock runs at time scale 0
  ClosePanel();
}

void ShopManager::VideoNotAvailable() {
  Transform* card = shopHolder ? shopHolder->Find(kWatchVideo) : nullptr;
  // Without the card the flag stays down, so it is raised only when the other face is really on
  // show.
  if (!card) return;
  Show(card->Find("HolderCard") ? card->Find("HolderCard")->gameObject() : nullptr, false);
  Show(card->Find("HolderCard_NotAvailable") ? card->Find("HolderCard_NotAvailable")->gameObject() : nullptr, true);
  videoNotAvailable = true;
}

void ShopManager::ResetVideoNotAvailable() {
  Transform* card = shopHolder ? shopHolder->Find(kWatchVideo) : nullptr;
  if (card) {
    if (Transform* face = card->Find("HolderCard")) face->gameObject()->SetActive(true);
    if (Transform* face = card->Find("HolderCard_NotAvailable")) face->gameObject()->SetActive(false);
  }
  // Cleared even when the card is missing, unlike the raising of it in VideoNotAvailable.
  videoNotAvailable = false;
}

// The target is a reference that can be tested and the clip name is a copy, so neither depends on
// the caller's variables after a suspension.
engine::Routine ShopManager::PausedAnim(engine::Ref<Transform> target, std::string clip) {
  auto* anim = target ? target->GetComponent<engine::Animation>() : nullptr;
  if (!anim) co_return;
  // The callback may run after the shop is destroyed, so it goes through a reference that it
  // checks first.
  engine::Ref<ShopManager> self = this;
  engine::RoutineHandle played = StartRoutine(frame::AnimationExtensions::Play(anim, clip, false, [self](bool) {
    if (auto* s = self.Get()) s->helpBool = true;
  }));
  co_await played;
  // The callback raises helpBool when the clip ends; it is lowered once the wait is over, ready
  // for the next clip.
  helpBool = false;
}

std::string ShopManager::RaycastFunction(Vector3 screen) {
  GameObject* hit = PickObject(screen);
  return hit ? hit->name() : std::string();
}

// ---- every frame: press, drag, coasting, release and tap, back key ----

void ShopManager::Update() {
  // The shop lives on in other scenes: only its shown panel takes the pointer.
  Transform* panel = shopHolder.Get();
  bool shown = panel && panel->gameObject()->activeInHierarchy();
  Vector3 pointer = engine::Input::mousePosition();
  if (shown && engine::Input::GetMouseButtonDown(0)) Press(pointer);
  if (shown && engine::Input::GetMouseButton(0)) Drag(pointer);
  // Coasting is not tied to the panel being shown, and it comes before Release, so a row let go in
  // this frame starts to glide in the next.
  if (released) Coast();
  // While a row coasts, releases are ignored until a new press has cleared the released flag.
  if (shown && !released && engine::Input::GetMouseButtonUp(0)) Release(pointer);
  if (shown && engine::Input::GetKeyUp(engine::KeyCode::Escape)) Back();
}

void ShopManager::Press(Vector3 pointer) {
  // A new press stops a coasting row at once.
  released = false;
  GameObject* hit = PickObject(pointer);
  clickedItem = hit ? hit->name() : "";
  vremeKlika = float(engine::Time::time());
  clickedPos = pointer.x;
  if (started) {
    started = false;
    tempObject = nullptr;
  }
  // Other objects can still be tapped, since clickedItem is already kept, but they start no drag.
  if (!hit || !StartsWith(clickedItem, "Card")) return;
  startX = pointer.x;
  started = true;
  tempObject = hit->transform();
  Transform* row = hit->transform()->parent();
  int n = row ? row->childCount() : 1;
  auto* box = hit->GetComponent<engine::BoxCollider>();
  float e = box ? box->WorldHalfExtents().x : 0;
  float right = shopDesnaIvica ? shopDesnaIvica->position().x : 0;
  // The row position at which the last card ends 1.5 before the right frame, for cards side by
  // side with the first at the row's origin. With the frame at 8, half width 1 and 4 cards: 8 -
  // 1.5 - 6 - 1 = -0.5, and the last card ends at -0.5 + 6 + 1 = 6.5.
  levaGranica = right - 1.5f - 2 * e * float(n - 1) - e;
}

void ShopManager::Drag(Vector3 pointer) {
  Transform* card = tempObject.Get();
  Transform* row = card ? card->parent() : nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!started || !row || !camera) return;
  int n = row->childCount();
  bool wide = camera->aspect() >= 16.0f / 9.0f;
  // Short rows stay put: dragging takes at least 3 cards on a view narrower than 16:9 and at least
  // 4 from 16:9 up.
  if (!((n >= 3 && !wide) || (n >= 4 && wide))) return;
  endX = pointer.x;
  // Turns this frame's pixels into world units: 10 pixels at orthographic size 5 give 0.2. The
  // last value stays behind as the speed Coast begins with.
  pomerajX = (endX - startX) * camera->orthographicSize() / 250;
  if (pomerajX != 0) moved = true;
  // A row narrower than the view has its bounds crossed: the right one wins.
  SetX(row, std::min(std::max(row->position().x + pomerajX, levaGranica), desnaGranica));
  // The next frame measures from here, so each step holds only the movement since the previous
  // frame.
  startX = endX;
  engine::Log::Info("Uledj");
}

void ShopManager::Coast() {
  Transform* card = tempObject.Get();
  Transform* row = card ? card->parent() : nullptr;
  if (!row) return;
  float x = row->position().x;
  // The row may run half a unit past the left limit before it is turned back, but turns right at
  // the other one. Clearing bounce allows one turn per release.
  if (x <= levaGranica - 0.5f && bounce) {
    pomerajX = kBounce;
    bounce = false;
  } else if (x >= desnaGranica && bounce) {
    pomerajX = -kBounce;
    bounce = false;
  }
  row->Translate({pomerajX, 0, 0});
  // The steps shrink by 8 percent a frame, so a bounce of 0.075 carries the row 0.075 / 0.08, just
  // under 0.94 units, in all.
  pomerajX *= kCoastDamping;
}

void ShopManager::Release(Vector3 pointer) {
  GameObject* hit = PickObject(pointer);
  releasedItem = hit ? hit->name() : "";
  // Only a drag that moved the row starts a glide and arms one bounce.
  if (moved) {
    moved = false;
    released = true;
    bounce = true;
  }
  startX = endX = 0;
  // The release must be over an object with the same name as the press. Only sideways distance
  // counts, and a short drag within the limits can both glide and tap.
  bool tap = releasedItem == clickedItem && !releasedItem.empty() &&
             engine::Time::time() - vremeKlika < kTapSeconds &&
             std::fabs(pointer.x - clickedPos) < kTapPixels;
  if (tap) Tap(releasedItem, hit);
}

void ShopManager::Tap(const std::string& name, GameObject* card) {
  // The back button and the two unlit headers are matched by full name; anything else must begin
  // with "Card" to react.
  if (name == "HolderBack") return Back();
  if (name == "ShopHeaderOff1") return SwitchTab(true);
  if (name == "ShopHeaderOff") return SwitchTab(false);
  if (!StartsWith(name, "Card")) return;
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
  temp = card;
  PlayClip(FirstChild(card), "ShopCardClick");
  if (name.find("Buy") != std::string::npos && name.find("WatchVideo") == std::string::npos)
    engine::Log::Info("Sta: " + name.substr(name.find('y') + 1));
}

void ShopManager::SwitchTab(bool shopTab) {
  GameObject* card = (shopTab ? holderShopCard : holderFreeCoinsCard).Get();
  // The row is set to its starting position while still hidden, so it does not jump after being
  // shown.
  if (card) SetX(card->transform(), desnaGranica);
  Show(shopHeaderOff.Get(), !shopTab);
  Show(shopHeaderOn.Get(), shopTab);
  Show(freeCoinsHeaderOn.Get(), !shopTab);
  Show(freeCoinsHeaderOff.Get(), shopTab);
  Show((shopTab ? holderFreeCoinsCard : holderShopCard).Get(), false);
  Show(card, true);
  PlayClip(FirstChild(card), "DolazakShop_A");
}

void ShopManager::Back() {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
  Transform* click = FirstChild(buttonShopBack.Get());
  // Game time stands still at scale 0 and CloseShop would never finish waiting, so a paused game
  // closes by real time. In both cases the click clip runs alongside the delay, not before it.
  if (engine::Time::timeScale() != 0) {
    PlayByGameTime(click, "BackButtonClick");
    StartRoutine(CloseShop());
  } else {
    StartRoutine(PausedAnim(click, "BackButtonClick"));
    StartRoutine(CloseShopPaused());
  }
}

// Callers need not know whether the game is paused. A null target is fine on either path, as both
// check it.
void ShopManager::PlayClip(Transform* target, const std::string& clip) {
  if (engine::Time::timeScale() == 0)
    StartRoutine(PausedAnim(target, clip));
  else
    PlayByGameTime(target, clip);
}

}  // namespace game::shop
