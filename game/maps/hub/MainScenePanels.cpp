// The hub's settings and language panels: the settings states, the tab set,
// the language flags, the translated labels and the leaderboard's close.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/MainScene.h"
#include "game/maps/hub/HubPanelParts.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/carousels/SwipeCarousels.h"

namespace game::maps {

using engine::GameObject;
using engine::Log;
using frame::LanguageManager;
using frame::PlaySounds;
using frame::StagesParser;
using hub::Below;
using hub::PlayClip;
using hub::SetLabel;

namespace {

constexpr const char* kPanel = "Settings i Language Scena";
// Full paths from the scene's root, for PlayClip. ShowOnly and Below take the panel and a path
// relative to it instead, so a renamed object must be changed in both forms.
constexpr const char* kTabs = "Settings i Language Scena/Settings Tabs";
constexpr const char* kLanguageTabs = "Settings i Language Scena/Language Tabs";

void Click() {
  // The sound switch is checked here, so callers can ask for a click without testing it
  // themselves.
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
}

// A carousel lays out its items and takes swipes only while both switches are on.
template <class Layout, class Control>
void SwitchCarousel(bool on) {
  // Both switches belong to the carousel's types and not to an instance, so they can be set
  // without finding the carousel in the scene.
  Layout::Switch() = on;
  Control::controlEnabled = on;
}

void ShowMarker(int flag, bool shown) {
  // Each flag's tab is named after its number, so flag 3 has its marker under "Language Tabs/3". A
  // marker that is not found is passed over.
  if (GameObject* marker =
          Below(GameObject::Find(kPanel),
                "Language Tabs/" + std::to_string(flag) + "/Shop Tab Element Selected"))
    marker->SetActive(shown);
}

}  // namespace

// ---- settings ----

void MainScene::DisableTab(int index) {
  // The mark is set before the lookup, so it is requested even when the tab's object is gone. The
  // index must not be negative, as only the upper end is checked.
  MarkSettingsTab(index, true);
  if (index < static_cast<int>(SettingsObjects.size()))
    if (GameObject* tab = SettingsObjects[index].Get())
      if (auto* collider = tab->GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
}

void MainScene::PrikaziSettings() {
  DisableTab(5);
  // SettingState tells SettingsNazad what going back means: 1 is the settings page, 2 the language
  // page reached from it, and 3 a language page whose back step closes the whole panel.
  SettingState = 1;
  SettingsOtvoren = true;
  // The language carousel is switched off at once, but the settings carousel comes on a second
  // later, so swipes do not move the tabs while they arrive.
  DeaktivirajLanguages();
  Invoke("AktivirajSettings", 1.0);
  hub::ShowOnly(kPanel, "Settings Tabs");
  PlayClip(kTabs, "TabSettingsDolazak");
  RefreshSettingsTabsForAgreementPrivacy();
}

void MainScene::RefreshSettingsTabsForAgreementPrivacy() {
  // Hidden while the language page shows: found below the panel all the same.
  GameObject* tabs = Below(GameObject::Find(kPanel), "Settings Tabs");
  if (!tabs) return;
  // The web-page tabs take the places of the reset and log-out tabs.
  const std::pair<const char*, const char*> slots[] = {
      {"4 Agreement", "4 Reset Progres"}, {"5 Privacy", "5 Reset Tutorials"}, {"6 Contract", "6 Log Out"}};
  // Where a web-page tab exists, it is shown and its counterpart hidden. Where it does not, the
  // reset or log-out tab is left as it was.
  for (auto [page, fallback] : slots) {
    GameObject* pageTab = Below(tabs, page);
    if (!pageTab) continue;
    pageTab->SetActive(true);
    if (GameObject* other = Below(tabs, fallback)) other->SetActive(false);
  }
  // The carousel gets its items in display order, one per slot. If only "5 Privacy" existed among
  // the page tabs, the last three would be "4 Reset Progres", "5 Privacy" and "6 Log Out".
  std::vector<engine::Ref<engine::Transform>> list;
  auto add = [&](const char* name) {
    if (GameObject* tab = Below(tabs, name)) list.push_back(tab->transform());
  };
  for (const char* name : {"1 Language", "2 Music", "3 Sound"}) add(name);
  for (auto [page, fallback] : slots) add(Below(tabs, page) ? page : fallback);
  auto* carousel = tabs->GetComponent<shop::ObjSettingsTabs>();
  // With nothing found, the carousel keeps its present items instead of getting an empty list.
  if (!carousel || list.empty()) return;
  // The items are replaced first, because the reconfiguring that follows has to work from the new
  // list.
  carousel->obj = std::move(list);
  carousel->ReconfigureAfterObjChanged();
}

void MainScene::AktivirajSettings() { SwitchCarousel<shop::ObjSettingsTabs, shop::SwipeControlSettingsTabs>(true); }
void MainScene::DeaktivirajSettings() {
  SwitchCarousel<shop::ObjSettingsTabs, shop::SwipeControlSettingsTabs>(false);
}
void MainScene::AktivirajLanguages() { SwitchCarousel<shop::ObjLanguages, shop::SwipeControlLanguages>(true); }
void MainScene::DeaktivirajLanguages() {
  SwitchCarousel<shop::ObjLanguages, shop::SwipeControlLanguages>(false);
}
void MainScene::AktivirajLeaderboard() {
  SwitchCarousel<shop::ObjLeaderboard, shop::SwipeControlLeaderboard>(true);
}
void MainScene::DeaktivirajLeaderboard() {
  SwitchCarousel<shop::ObjLeaderboard, shop::SwipeControlLeaderboard>(false);
}

void MainScene::PrikaziJezike() {
  SettingState = 2;
  // The mirror of PrikaziSettings: one carousel stops now and the other starts after a second, so
  // the two pages do not both take swipes.
  DeaktivirajSettings();
  Invoke("AktivirajLanguages", 1.0);
  // Remembered on entry so that LanguageCheck can tell on the way out whether the language was
  // really changed.
  jezikPreUlaskaUPromenuJezika = LanguageManager::chosenLanguage;
  hub::ShowOnly(kPanel, "Language Tabs");
  PlayClip(kLanguageTabs, "TabSettingsDolazak");
}

void MainScene::LanguageCheck() {
  if (LanguageManager::chosenLanguage == jezikPreUlaskaUPromenuJezika) return;
  // The new language becomes the one to compare with, so a second check without another change
  // leaves the shop alone.
  jezikPreUlaskaUPromenuJezika = LanguageManager::chosenLanguage;
  if (shop::ShopManagerFull* shop = shop::ShopManagerFull::ShopObject.Get()) shop->RefresujImenaItema();
}

void MainScene::SettingsNazad(bool fromTap) {
  // With the panel closed there is nothing to go back from; a tap still gets its click, while a
  // call from elsewhere stays silent.
  if (!SettingsOtvoren) {
    if (fromTap) Click();
    return;
  }
  // Going back from the language page returns to the settings tabs, so SettingsOtvoren stays true
  // and the next call closes the panel through state 1.
  if (SettingState == 2) {
    PlayClip(kTabs, "TabSettingsDolazak");
    PlayClip(kLanguageTabs, "TabSettingsOdlazak");
    hub::ShowOnly(kPanel, "Settings Tabs");
    AktivirajSettings();
    SettingState = 1;
    LanguageCheck();
  } else if (SettingState == 3) {
    // Here the language page has no settings page behind it, so the whole panel closes. The state
    // goes back to 1 for the next opening.
    SettingsOtvoren = false;
    PlayClip(kPanel, "SettingsOdlazak");
    PlayClip(kLanguageTabs, "TabSettingsOdlazak");
    SettingState = 1;
    LanguageCheck();
  } else if (SettingState == 1) {
    // While the busy overlay is up, a call that did not come from a tap is ignored and the panel
    // stays open. A tap is let through.
    if (!fromTap && BusyOverlayShown()) return;
    PlayClip(kPanel, "SettingsOdlazak");
    SettingsOtvoren = false;
    // The carousel stays on for the second in which the closing clip starts, then is switched off
    // by name.
    Invoke("DeaktivirajSettings", 1.0);
    // Closing the settings completes a log-out begun by LogoutSteps; without one, this returns at
    // once.
    ProveraZaLogoutZbogDugmica();
  }
  if (fromTap) Click();
}

void MainScene::MusicTab() {
  // The tab's mark stands for "off", hence true when the music stops. The flag, the stored value
  // and the playback change together, so the choice is kept for a later start.
  if (PlaySounds::musicOn) {
    MarkSettingsTab(1, true);
    PlaySounds::musicOn = false;
    engine::PlayerPrefs::SetInt("musicOn", 0);
    engine::PlayerPrefs::Save();
    PlaySounds::Stop_BackgroundMusic_Menu();
  } else {
    MarkSettingsTab(1, false);
    PlaySounds::musicOn = true;
    engine::PlayerPrefs::SetInt("musicOn", 1);
    engine::PlayerPrefs::Save();
    PlaySounds::Play_BackgroundMusic_Menu();
  }
}

void MainScene::SoundTab() {
  // Switching off returns without a click. Switching on sets the flag before Click, which tests
  // it, so the player hears at once that sound is back.
  if (PlaySounds::soundOn) {
    MarkSettingsTab(2, true);
    PlaySounds::soundOn = false;
    engine::PlayerPrefs::SetInt("soundOn", 0);
    engine::PlayerPrefs::Save();
    return;
  }
  MarkSettingsTab(2, false);
  PlaySounds::soundOn = true;
  engine::PlayerPrefs::SetInt("soundOn", 1);
  engine::PlayerPrefs::Save();
  Click();
}

void MainScene::OpenWebPage(const std::string& tab) {
  // Slashes at the end are cut because each page path begins with one; otherwise the joined
  // address would hold two in a row.
  const std::string base = engine::Strings::TrimEnd(engine::Settings::GetString("webBase"), '/');
  // A tab other than the first two leads to the contact page, so a new web tab needs its own case
  // here.
  const char* page = tab == "4 Agreement" ? "/h5/agreement"
                     : tab == "5 Privacy" ? "/h5/privacy"
                                          : "/h5/contact";
  // Tested before the scheme, so a missing setting is logged as missing and not as a wrong
  // address.
  if (base.empty()) {
    Log::Error(std::string("[MainScene] no web site configured (\"webBase\"), cannot open ") + page);
    return;
  }
  // Only the configured site, and only over https.
  if (!engine::Strings::StartsWithIgnoreCase(base, "https://") || base.size() <= 8) {
    // Reached for a different scheme and also for a base with no host, since the scheme with its
    // slashes is eight characters long and something must follow it.
    Log::Error("[MainScene] 网页地址不是 https，已拒绝打开: " + base + page);
    return;
  }
  engine::Application::OpenURL(base + page);
}

// ---- languages ----

void MainScene::ChooseLanguage(int flag) {
  // The key is written before the call below because PromeniZastavu shows the marker only if it
  // exists. Later choices find it there and skip the write.
  if (!engine::PlayerPrefs::HasKey(frame::PlayerPrefsKeys::JEZIK_PROMENJEN)) {
    engine::PlayerPrefs::SetInt(frame::PlayerPrefsKeys::JEZIK_PROMENJEN, 1);
    engine::PlayerPrefs::Save();
  }
  PromeniZastavu(flag);
}

void MainScene::PromeniZastavu(int n) {
  hub::ShowFlag(n);
  if (engine::PlayerPrefs::HasKey(frame::PlayerPrefsKeys::JEZIK_PROMENJEN)) ShowMarker(n, true);
  // 0 means no flag has been marked yet. Choosing the same flag again must not clear the marker
  // that was just shown.
  if (selectedLanguage != 0 && selectedLanguage != n) ShowMarker(selectedLanguage, false);
  selectedLanguage = n;
  // Flags run from 1 to 15 and the table from 0, so flag 1 takes entry 0 and flag 15 entry 14. A
  // number outside that range leaves the language unchanged.
  if (n >= 1 && n <= 15) LanguageManager::chosenLanguage = std::string(LanguageManager::kLanguages[n - 1]);
  LanguageManager::RefreshTexts();  // the labels follow (PrevediTekstove among them)
  engine::PlayerPrefs::SetString(LanguageManager::kLanguageKey, LanguageManager::chosenLanguage);
  engine::PlayerPrefs::Save();
  // The connectivity popup is not in PrevediTekstove's list, so its text is refreshed separately.
  if (auto* probe = frame::CheckInternetConnection::Instance()) probe->refreshText();
  StagesParser::LoadingPoruke.clear();
  StagesParser::RedniBrojSlike.clear();
}

void MainScene::PrevediTekstove() {
  using L = LanguageManager;
  // May be null; the shop is only a second place to search, used when the first lookup finds
  // nothing.
  engine::Transform* shop = ShopObject() ? ShopObject()->transform() : nullptr;
  auto set = [shop](GameObject* root, const std::string& path, const std::string& text) {
    // With a root, the path is relative to it; without one, the whole scene is searched. A caller
    // whose root was not found therefore falls back to the scene-wide search.
    GameObject* obj = root ? Below(root, path) : GameObject::Find(path);
    // The shop's labels on a tab not shown now follow all the same.
    if (!obj) obj = hub::BelowNamed(shop, path);
    SetLabel(obj, text, true, true, true);
  };
  // The table holds pointers to the language manager's strings, so each label takes the text
  // current at this call. A path not found under its own name is tried once more below the shop.
  const std::pair<const char*, const std::string*> labels[] = {
      {"ButtonCollect/Text", &L::Collect},
      {"Zid Header Shop/Text", &L::DailyReward},
      {"ButtonFreeCoins/Text", &L::FreeCoins},
      {"ButtonCustomize/Text", &L::Customize},
      {"ButtonPowerUps/Text", &L::PowerUps},
      {"ButtonShop/Text", &L::Shop},
      {"Shop Banana/Text/Banana", &L::Banana},
      {"ShopFCWatchVideo/Text/Watch Video", &L::WatchVideo},
      {"ButtonBuy", &L::Buy},
      {"Shop POWERUP Double Coins/Text/ime", &L::DoubleCoins},
      {"Shop POWERUP Magnet/Text/ime", &L::CoinsMagnet},
      {"Shop POWERUP Shield/Text/ime", &L::Shield},
      {"TextLanguage", &L::Language},
      {"TextLeaderboard", &L::Leaderboard}};
  for (auto [path, text] : labels) set(nullptr, path, *text);
  set(GameObject::Find("Leaderboard Scena"), "FB Invite/Text/Invite And Earn", L::InviteAndEarn);
  // The tiles of days 1 to 5 are named by number, while the sixth is the magic box; the label
  // still carries its number, so its text ends in 6.
  for (int day = 1; day <= 6; ++day) {
    const std::string tile = day <= 5 ? "Day " + std::to_string(day) : "Day 6 - Magic Box";
    set(nullptr, tile + "/DailyRewordDayAnimationHolder/Text/Day", L::Day + " " + std::to_string(day));
  }
  // Hidden while the language page shows: found below the panel all the same.
  GameObject* tabs = Below(GameObject::Find(kPanel), "Settings Tabs");
  // What follows concerns the settings tabs alone, so a scene without them still has its other
  // labels translated.
  if (!tabs) return;
  set(tabs, "TextSettings", L::Settings);
  set(tabs, "1 Language/Text/Text", L::Language);
  set(tabs, "2 Music/Text/Text", L::Music);
  set(tabs, "3 Sound/Text/Text", L::Sound);
  // Pairs a web-page tab with the tab it replaces. The page's label is fixed text, while the
  // other's comes from the language manager and changes with the language.
  struct Slot {
    const char* page;
    const char* pageText;
    const char* fallback;
    const std::string* fallbackText;
  };
  for (Slot s : {Slot{"4 Agreement", "Agreement", "4 Reset Progres", &L::ResetProgress},
                 Slot{"5 Privacy", "Privacy", "5 Reset Tutorials", &L::ResetTutorials},
                 Slot{"6 Contract", "Contract", "6 Log Out", &L::LogOut}}) {
    // The same preference as in RefreshSettingsTabsForAgreementPrivacy, so the label goes to the
    // tab that is shown. A slot with neither tab is skipped.
    if (Below(tabs, s.page))
      set(tabs, std::string(s.page) + "/Text/Text", s.pageText);
    else if (Below(tabs, s.fallback))
      set(tabs, std::string(s.fallback) + "/Text/Text", *s.fallbackText);
  }
}

// ---- leaderboard ----

void MainScene::ZatvoriLeaderboard() {
  // The leaderboard counts as closed at once, though its carousel is switched off only after the
  // second given to the closing clip.
  LeaderboardOtvoren = false;
  PlayClip("Leaderboard Scena", "MeniOdlazak");
  Invoke("DeaktivirajLeaderboard", 1.0);
}

void MainScene::ResetFriendsList() {
  // Handles at most the first ten rows, and fewer when the list is shorter. Rows that no longer
  // exist are skipped.
  for (std::size_t i = 0; i < FriendsObjects.size() && i < 10; ++i) {
    GameObject* row = FriendsObjects[i].Get();
    if (!row) continue;
    // Row 1 is the one that is not hidden; it is turned into the log-in invitation below. The
    // others are switched off whole.
    if (i != 1) {
      row->SetActive(false);
      continue;
    }
    if (GameObject* invite = Below(row, "FB Invite")) invite->SetActive(true);
    if (GameObject* friendRow = Below(row, "Friend")) friendRow->SetActive(false);
    // The invite's coin goes and its caption becomes the log-in text, so the row no longer
    // promises a reward. Repeating this is harmless, which matters because a log-out calls it both
    // at the start and when the settings close.
    if (GameObject* coin = Below(row, "FB Invite/Coin Shop")) coin->SetActive(false);
    SetLabel(Below(row, "FB Invite/Invite"), LanguageManager::LogIn, true, true, true);
  }
}

}  // namespace game::maps
