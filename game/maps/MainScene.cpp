// The hub's opening steps, its language flag, the back key and the tap cycle.
#include "game/maps/MainScene.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/hub/HubPanelParts.h"
#include "game/maps/hub/ResetConfirm.h"
#include "game/shop/ShopManagerFull.h"

namespace game::maps {

using frame::LanguageManager;
using frame::PlaySounds;
using frame::StagesParser;
using hub::Below;
using hub::SetLabel;
using shop::ShopManagerFull;

namespace {

constexpr const char* kShopCoinsLabel =
    "1 Free Coins/Free Coins Tabovi/ShopFCWatchVideo/Polje za unos COINA U shopu - Shop/Coins "
    "Number";

// Touch goes before the mouse: while a finger is down the mouse button is not looked at, and only
// the first touch counts. PointerUp and PointerPosition choose in the same way, so one tap is
// never mixed from two sources.
bool PointerDown() {
  if (engine::Input::touchCount() > 0)
    return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
  return engine::Input::GetMouseButtonDown(0);
}

// A touch cancelled by the system counts as a release too, so the pressed object gets its size
// back.
bool PointerUp() {
  if (engine::Input::touchCount() > 0) {
    const auto phase = engine::Input::GetTouch(0).phase;
    return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
  }
  return engine::Input::GetMouseButtonUp(0);
}

// Where `t` stands in its topmost ancestor: a panel's slide moves both alike.
engine::Vector3 InPanel(const engine::Transform* t) {
  // With the panel at x 0 and an item at 3 this gives 3, and with the panel slid to 10 and the
  // item at 13 it is still 3. For an object without a parent the result is zero.
  const engine::Transform* root = t;
  while (root->parent()) root = root->parent();
  return t->position() - root->position();
}

engine::Vector3 PointerPosition() {
  if (engine::Input::touchCount() > 0) {
    const auto p = engine::Input::GetTouch(0).position;
    return {p.x, p.y, 0};
  }
  return engine::Input::mousePosition();
}

}  // namespace

// Binds method names to members so that they can be called by string. A renamed method needs its
// string changed here and at the places that call it by name.
void MainScene::DeclareMethods(engine::MethodTable& t) {
  t.Add("PromeniZastavuNaOsnovuImena", &MainScene::PromeniZastavuNaOsnovuImena);
  t.Add("OnMonkeyTouched", &MainScene::OnMonkeyTouched);
  // Delayed calls of the hub on itself.
  t.Add("AktivirajSettings", &MainScene::AktivirajSettings);
  t.Add("DeaktivirajSettings", &MainScene::DeaktivirajSettings);
  t.Add("AktivirajLanguages", &MainScene::AktivirajLanguages);
  t.Add("AktivirajLeaderboard", &MainScene::AktivirajLeaderboard);
  t.Add("DeaktivirajLeaderboard", &MainScene::DeaktivirajLeaderboard);
  t.Add("DelayZaOdbrojavanje", &MainScene::DelayZaOdbrojavanje);
  t.Add("SkloniCoinsReward", &MainScene::SkloniCoinsReward);
  t.Add("SkloniDailyRewardsPosleMysteryBox", &MainScene::SkloniDailyRewardsPosleMysteryBox);
  t.Add("UgasiMysteryBox", &MainScene::UgasiMysteryBox);
}

// Numbers count from 1 in the order of kLanguages, so the first language gives 1 and an unknown
// one gives 0. Reordering that list changes which flag goes with which language.
int MainScene::FlagNumber(std::string_view language) {
  for (std::size_t i = 0; i < LanguageManager::kLanguages.size(); ++i)
    if (LanguageManager::kLanguages[i] == language) return static_cast<int>(i) + 1;
  return 0;
}

// Applies the chosen language to the whole hub. A real change is also written to the preferences,
// and InitializeMainScene looks for that key at the next opening to show the right flag.
void MainScene::PromeniZastavuNaOsnovuImena() {
  const std::string& language = LanguageManager::chosenLanguage;
  if (StagesParser::languageBefore != language) {
    StagesParser::jezikPromenjen = 1;
    engine::PlayerPrefs::SetInt(frame::PlayerPrefsKeys::JEZIK_PROMENJEN, 1);
    engine::PlayerPrefs::Save();
  }
  if (engine::GameObject* flag = engine::GameObject::FindWithTag("Zastava")) {
    auto* renderer = flag->GetComponent<engine::Renderer>();
    const bool showsDefault = renderer && renderer->sharedMaterial() &&
                              renderer->sharedMaterial()->mainTexture == "Zastave/0";
    // The flag is redrawn once the language has ever been changed, or when the default picture is
    // still up while the language is not English.
    if (renderer && (StagesParser::jezikPromenjen == 1 || (showsDefault && language != "_en")))
      hub::ShowFlag(FlagNumber(language));
  }
  LanguageManager::RefreshTexts();
  PrevediTekstove();
  if (auto* probe = frame::CheckInternetConnection::Instance()) probe->refreshText();
  // Both lists are emptied before loading, so that no loading message in the old language remains.
  StagesParser::LoadingPoruke.clear();
  StagesParser::RedniBrojSlike.clear();
  StagesParser::UcitajLoadingPoruke();
}

// The centres stand 2 units apart and each box is 1.5 wide, which leaves gaps of 0.5: the first
// covers x -5.75 to -4.25, the second starts at -3.75. Neighbours never overlap, so a point hits
// at most one target.
void MainScene::CreateTapTargets() {
  float x = -5;
  for (std::string_view name : kTapTargets) {
    auto* target = engine::GameObject::Create(std::string(name));
    target->transform()->SetPosition({x, 0, 0});
    target->AddComponent<engine::BoxCollider2D>()->SetSize({1.5f, 1.5f});
    x += 2;
  }
}

// ---- opening ----

void MainScene::Start() {
  // The callback holds this, so the subscription must not outlive the hub.
  LanguageManager::LanguageChanged.Add(this, [this] { PrevediTekstove(); });
  InitializeMainScene();
  CheckMonkeyObjectSetup();
}

void MainScene::InitializeMainScene() {
  StartRoutine(checkConnectionForAutologin());
  // The routine is started on the overlay itself and not on the hub, so it belongs to the
  // overlay's object. Without an overlay the step is skipped.
  if (frame::Loading* overlay = frame::Loading::Instance())
    overlay->StartRoutine(overlay->UcitanaScena(engine::Camera::main(), 4, 0.25f));
  SetLabel(Below(ShopObject(), kShopCoinsLabel), std::to_string(StagesParser::watchVideoReward),
           false, false, true);
  // Only the presence of the key is tested, not its value.
  if (engine::PlayerPrefs::HasKey(frame::PlayerPrefsKeys::JEZIK_PROMENJEN))
    PromeniZastavu(FlagNumber(LanguageManager::chosenLanguage));
  // The markers mean off: tab 2 is marked when sound is off, tab 1 when music is off.
  MarkSettingsTab(2, !PlaySounds::soundOn);
  MarkSettingsTab(1, !PlaySounds::musicOn);
  if (PlaySounds::musicOn) PlaySounds::Play_BackgroundMusic_Menu();
  ShopManagerFull::AktivanTab = 0;
  // Leaves the method when the friend rows are not all set up. A new opening step that does not
  // depend on them has to go above this line.
  if (FriendsObjects.size() < 10) return;
  for (std::size_t i = 0; i < 10; ++i) {
    engine::GameObject* row = FriendsObjects[i].Get();
    if (!row) continue;
    // Only the second row is kept, as the invitation to log in with its reward; the other nine are
    // hidden.
    if (i != 1) {
      row->SetActive(false);
      continue;
    }
    if (auto* invite = Below(row, "FB Invite")) invite->SetActive(true);
    if (auto* friendRow = Below(row, "Friend")) friendRow->SetActive(false);
    if (auto* coin = Below(row, "FB Invite/Coin Shop")) coin->SetActive(false);
    SetLabel(Below(row, "FB Invite/Invite"), LanguageManager::LogIn, true, true, true);
    SetLabel(Below(row, "FB Invite/Coin Number"), "+" + std::to_string(StagesParser::LoginReward),
             false, false, true);
  }
}

// An index past the end is ignored, so a hub with fewer tabs still opens. Only the upper end is
// checked; the index must not be negative.
void MainScene::MarkSettingsTab(int index, bool shown) {
  if (index >= static_cast<int>(SettingsObjects.size())) return;
  if (auto* marker = Below(SettingsObjects[index].Get(), "Shop Tab Element Selected"))
    marker->SetActive(shown);
}

// Null when there is no shop. Callers hand the result straight to Below, and that result on to
// SetLabel, so both helpers have to accept null.
engine::GameObject* MainScene::ShopObject() const {
  ShopManagerFull* shop = ShopManagerFull::ShopObject.Get();
  return shop ? shop->gameObject() : nullptr;
}

// ---- every frame ----

void MainScene::Update() {
  if (ResetConfirm::Showing()) return;  // the dialog takes the taps and the back key
  BackKey();
  TapCycle();
}

// The holder's first child is what is shown or hidden, so its own active flag is the answer. A
// missing or childless holder counts as not busy.
bool MainScene::BusyOverlayShown() const {
  engine::GameObject* holder = engine::GameObject::Find("Loading Buffer HOLDER");
  if (!holder || holder->transform()->childCount() == 0) return false;
  return holder->transform()->GetChild(0)->gameObject()->activeSelf();
}

// One release of the key closes at most one panel, tried in the order settings, shop, leaderboard.
// The game quits only when none of them is open.
void MainScene::BackKey() {
  if (!engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
  if (SettingsOtvoren) {
    SettingsNazad(false);
  } else if (ShopManagerFull::otvorenShop) {
    if (ShopManagerFull* shop = ShopManagerFull::ShopObject.Get()) shop->SkloniShop();
  } else if (LeaderboardOtvoren) {
    ZatvoriLeaderboard();
  } else {
    engine::Application::Quit();
  }
}

// The press is handled first, so a tap that starts and ends within one frame still finds its
// pressed item at the release.
void MainScene::TapCycle() {
  if (PointerDown()) Press(PointerPosition());
  if (PointerUp()) Release(PointerPosition());
}

void MainScene::Press(engine::Vector3 screen) {
  static constexpr std::string_view kFeedback[] = {
      "NekoDugme",    "ButtonSettings", "ButtonLeaderboard", "Custumization",
      "FreeCoins",    "4 Reset Progres", "5 Reset Tutorials", "6 Log Out",
      "4 Agreement",  "5 Privacy",       "6 Contract",        "Button_CheckOK",
      "KNIGHT HOLDER", "SafeBtn",        "EnglishBtn",        "ButtonFacebook"};
  clickedItem = RaycastFunction(screen);
  // Has to be copied right after the cast, since the cast at the release replaces lastHit_. The
  // position within the panel is kept for CarriedBySwipe.
  pressedHit_ = lastHit_;
  if (engine::Transform* hit = pressedHit_.Get()) pressedInPanel_ = InPanel(hit);
  engine::Log::Info("[MainScene] MouseDown - clickedItem: '" + clickedItem + "'");
  bool grows = false;
  for (std::string_view name : kFeedback) grows = grows || clickedItem == name;
  // This button shows its press through a separate picture instead of growing.
  if (clickedItem == "ClearAll") {
    if (auto* selected = Below(ShopObject(), "3 Customize/Costumization BG/ClearAll/ClearAll_Selected"))
      selected->SetActive(true);
  } else if (!clickedItem.empty()) {
    if (engine::GameObject* obj = engine::GameObject::Find(clickedItem)) {
      temp = obj;
      // The scale is kept even for items that do not grow, because Release writes it back without
      // asking which kind was pressed.
      originalScale = obj->transform()->localScale();
      if (grows) obj->transform()->SetLocalScale(originalScale * 1.2f);
    }
  }
  if (clickedItem == kMonkey)
    engine::Log::Info("[MainScene] MouseDown - 检测到猴子 ZozedorIdediva_LP 被点击！");
}

// Turns a press into a tap only when both ends name the same item and no swipe carried it along.
// The look of the press is undone before those checks, so sliding off an item does not leave it
// enlarged.
void MainScene::Release(engine::Vector3 screen) {
  releasedItem = RaycastFunction(screen);
  engine::Log::Info("[MainScene] MouseUp - clickedItem: '" + clickedItem + "', releasedItem: '" +
                    releasedItem + "'");
  const bool monkeyPressed = clickedItem == kMonkey, monkeyReleased = releasedItem == kMonkey;
  if (monkeyReleased) engine::Log::Info("[MainScene] MouseUp - 检测到猴子 ZozedorIdediva_LP 被释放！");
  if (monkeyPressed || monkeyReleased)
    engine::Log::Info("[MainScene] 猴子点击匹配检查 - clickedItem=='" + clickedItem +
                      "', releasedItem=='" + releasedItem + "', 是否匹配: " +
                      (monkeyPressed && monkeyReleased ? "True" : "False"));
  if (clickedItem.empty()) return;
  if (engine::GameObject* pressed = temp.Get()) pressed->transform()->SetLocalScale(originalScale);
  if (auto* selected = Below(ShopObject(), "3 Customize/Costumization BG/ClearAll/ClearAll_Selected"))
    if (selected->activeSelf()) selected->SetActive(false);
  if (clickedItem != releasedItem) {
    if (monkeyPressed || monkeyReleased)
      engine::Log::Warning("[MainScene] 猴子点击不匹配 - clickedItem: '" + clickedItem +
                           "', releasedItem: '" + releasedItem +
                           "'，可能点击时移动了鼠标或射线检测不一致");
    return;
  }
  if (CarriedBySwipe()) {
    engine::Log::Info("[MainScene] '" + clickedItem + "' moved with a swipe of its list: no tap");
    return;
  }
  const std::string name = clickedItem;  // a row may start a press of its own
  RunTapRow(name);
  // Set before the listeners run, so a listener that reads lastTapped sees the current tap, with
  // the item's own action already started.
  lastTapped = name;
  onTargetTapped.Invoke(name);
}

// Compares the hit object's place inside its panel at press and release, so a panel that slides as
// a whole does not count as a swipe. If the object is gone, or the release hit another object of
// the same name, the answer is false and the tap stands.
bool MainScene::CarriedBySwipe() const {
  const engine::Transform* hit = pressedHit_.Get();
  if (!hit || hit != lastHit_.Get()) return false;
  const engine::Vector3 moved = InPanel(hit) - pressedInPanel_;
  // Both sides are squared, which saves the root: a move of 3 across and 4 up gives 25, the square
  // of its length 5.
  return moved.sqrMagnitude() > kCarriedBy * kCarriedBy;
}

}  // namespace game::maps
