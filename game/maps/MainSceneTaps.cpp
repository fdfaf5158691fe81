// The hub's tap table and its entries: world maps, platformer, shop, settings.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Completion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/MainScene.h"
#include "game/maps/hub/ResetConfirm.h"
#include "game/maps/rewards/DailyRewards.h"
#include "game/maps/rewards/RacunanjeVremena.h"
#include "game/maps/rewards/TimeReward.h"
#include "game/shop/RewardVideo.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/carousels/SwipeCarousels.h"

namespace game::maps {

using engine::Log;
using frame::PlaySounds;
using frame::StagesParser;
using shop::ShopManagerFull;

namespace {

// Runs the action that belongs to a tapped object's name. RunTapRow tries the hub's own names,
// then hands the rest to RunShopRow and RunSettingsRow; false from both means that no row matched.
// The world maps share WorldMapEntry, which sets entryRunning_, stores the leave times, closes the
// door and starts a routine that loads the scene after a wait, while the platformer loads at once.
// Shop rows act on the shop object, when there is one, and on static selection counters. The music
// and sound switches change a static flag and its stored preference together.
void Click() {
  if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
}

// Does nothing when the object, its Animation or the clip is missing, so a row carries on without
// its animation.
void PlayClip(std::string_view path, const char* clip) {
  if (engine::GameObject* obj = engine::GameObject::Find(path))
    if (auto* animation = obj->GetComponent<engine::Animation>())
      if (animation->GetState(clip)) animation->Play(clip);
}

// Can be null, so callers test it before use. It is fetched anew on each call and not kept.
ShopManagerFull* Shop() { return ShopManagerFull::ShopObject.Get(); }

// Lets one Completion carry both outcomes of the load: a table on success, or a null table with
// the error text.
struct MapAllWait {
  std::shared_ptr<const Configs::MapAll> table;
  std::string error;
};

}  // namespace

// True means that a row matched, not that its action succeeded: "Play" returns true even when
// WorldMapEntry ignores the tap. Names are compared exactly, and the first match ends the search.
bool MainScene::RunTapRow(const std::string& name) {
  if (name == "NekoDugme") {
    Click();
  } else if (name == "Play") {
    WorldMapEntry(&MainScene::otvoriSledeciNivo);
  } else if (name == "SafeBtn") {
    WorldMapEntry(&MainScene::otvoriSafeEducationNivo);
  } else if (name == "EnglishBtn") {
    WorldMapEntry(&MainScene::otvoriEnglishNivo);
  } else if (name == "KNIGHT HOLDER") {
    PlatformerEntry();
  } else if (name == "ButtonSettings") {
    PlayClip("Settings i Language Scena", "SettingsDolazak");
    PrikaziSettings();
    Click();
  } else if (name == "ButtonFacebook") {
    WorldMapEntry(&MainScene::otvoriFacebookNivo);
  } else if (name == "ButtonMusic") {
    MusicSwitch();
    Click();
  } else if (name == "ButtonSound") {
    // No Click here: SoundSwitch plays its own sound when it turns sound on, and turning it off
    // stays silent.
    SoundSwitch();
  } else if (name == "Zastava") {
    Click();
    PlayClip("Settings i Language Scena", "SettingsDolazak");
    PrikaziJezike();
    // The "1 Language" row also calls PrikaziJezike but does not set these two. Setting them after
    // the call makes state 3 stand for this route.
    SettingsOtvoren = true;
    SettingState = 3;
  } else if (name == "ButtonLeaderboard") {
    PlayClip("Leaderboard Scena", "MeniDolazak");
    LeaderboardOtvoren = true;
    // The method is given by name as a string, so renaming it means changing this text too.
    Invoke("AktivirajLeaderboard", 1.0);  // once the board has come in
    Click();
  } else if (name == "BackButtonLeaderboard") {
    ZatvoriLeaderboard();
    Click();
  } else if (name == "FB Invite") {
    StartRoutine(checkConnectionForLeaderboardLogin());
    Click();
  } else if (name == "ShopFCMWLikePage" || name == "ShopFCVQLikePage") {
    StartRoutine(checkConnectionForPageLike());
  } else if (name == "ShopFCWatchVideo") {
    WatchVideo();
  } else if (name == "Kovceg" || name == "Collect") {
    Click();  // the chest's own listener pays a ready chest
  } else if (name == "BackButtonSettings") {
    SettingsNazad(true);
  } else if (name == kMonkey) {
    Log::Info("[MainScene] 触发猴子触碰处理！");
    OnMonkeyTouched();
  } else if (name == "Exit Button") {
    Click();
    engine::Application::Quit();
  } else if (name == "Button_CheckOK") {
    // The closing routine is started on the probe, not on this component, and a missing probe
    // makes the tap a no-op that still counts as matched.
    if (frame::CheckInternetConnection* probe = frame::CheckInternetConnection::Instance())
      probe->StartRoutine(probe->ClosePopup());
  } else {
    return RunShopRow(name) || RunSettingsRow(name);
  }
  return true;
}

// A shop name counts as handled even when the shop object is missing; most rows then just click.
// Exact names and prefixes are mixed, so a new name must not begin with a prefix tested before it.
bool MainScene::RunShopRow(const std::string& name) {
  ShopManagerFull* shop = Shop();
  if (name == "FreeCoins" || name == "Custumization") {
    // "FreeCoins" opens tab 1 and leaves the selection alone; "Custumization" opens tab 3 and
    // raises a selection counter.
    ShopEntry(name == "FreeCoins" ? 1 : 3, name == "Custumization");
    return true;
  }
  // Taken without action or click, yet reported as matched, so the settings rows are not tried.
  if (engine::Strings::StartsWith(name, "ShopInApp")) return true;
  static const std::pair<const char*, int> kTabs[] = {
      {"ButtonFreeCoins", 1}, {"ButtonShop", 2}, {"ButtonCustomize", 3}, {"ButtonPowerUps", 4}};
  for (auto [tabName, tab] : kTabs)
    if (name == tabName) {
      if (shop) shop->PozoviTab(tab);
      Click();
      return true;
    }
  static const std::pair<const char*, int> kSubTabs[] = {
      {"1HatsShopTab", 1}, {"2TShirtsShopTab", 2}, {"3BackPackShopTab", 3}};
  for (auto [subName, sub] : kSubTabs)
    if (name == subName) {
      if (shop) shop->DeaktivirajCustomization();
      // Raises the counter of the chosen sub-tab between closing the old view and opening the new
      // one, so PozoviCustomizationTab runs with the new value. Sub-tab 2, for instance, raises
      // AktivanItemMajica. This happens without a shop object as well.
      ++(sub == 1 ? ShopManagerFull::AktivanItemSesir
                  : sub == 2 ? ShopManagerFull::AktivanItemMajica : ShopManagerFull::AktivanItemRanac);
      if (shop) shop->PozoviCustomizationTab(sub);
      Click();
      return true;
    }
  // These prefixes have no trailing space, unlike those in CarouselJump. A bare "Hats" is
  // therefore taken and clicks, but moves no carousel.
  for (const char* prefix : {"Hats", "Shirts", "BackPacks"})
    if (engine::Strings::StartsWith(name, prefix)) {
      CarouselJump(name);
      Click();
      return true;
    }
  using Action = void (ShopManagerFull::*)();
  // Each entry is a member function without arguments, called on the shop object. A further action
  // of that shape needs just a new line here.
  static const std::pair<const char*, Action> kActions[] = {
      {"ButtonBackShop", &ShopManagerFull::SkloniShop},
      {"ClearAll", &ShopManagerFull::OcistiMajmuna},
      {"Shop Banana", &ShopManagerFull::KupiBananu},
      {"Shop POWERUP Double Coins", &ShopManagerFull::KupiDoubleCoins},
      {"Shop POWERUP Magnet", &ShopManagerFull::KupiMagnet},
      {"Shop POWERUP Shield", &ShopManagerFull::KupiShield},
      {"Buy Button", &ShopManagerFull::KupiItem}};
  for (auto [actionName, action] : kActions)
    if (name == actionName) {
      if (shop) (shop->*action)();
      Click();
      return true;
    }
  if (name == "Preview Button") {
    // Without an active PreviewState the button still clicks but previews nothing.
    if (shop && ShopManagerFull::PreviewState) shop->PreviewItem();
    Click();
    return true;
  }
  return false;
}

// Moves the matching carousel to the item whose number is in the name. Values run against the item
// numbers: with n items, item n is value 0 and item 1 is value n - 1.
void MainScene::CarouselJump(const std::string& name) {
  ShopManagerFull* shop = Shop();
  if (!shop) return;
  struct Kind {
    const char* prefix;
    std::size_t count;
    shop::SwipeControl* swipe;
  };
  const Kind kinds[] = {
      {"Hats ", shop->HatsObjects.size(), shop::ObjCustomizationHats::swipeCtrl.Get()},
      {"Shirts ", shop->ShirtsObjects.size(), shop::ObjCustomizationShirts::swipeCtrl.Get()},
      {"BackPacks ", shop->BackPacksObjects.size(), shop::ObjCustomizationBackPacks::swipeCtrl.Get()}};
  for (const Kind& kind : kinds) {
    if (!engine::Strings::StartsWith(name, kind.prefix)) continue;
    // The loop does not stop at the first match, so the longest number wins by coming last. With
    // 20 hats, "Hats 12" first sets 19 for i = 1, then 8 for i = 12.
    const int n = static_cast<int>(kind.count);
    // A prefix test, as the items are named: "Hats 12" also begins with "Hats 1".
    for (int i = 1; i <= n; ++i)
      if (engine::Strings::StartsWith(name, kind.prefix + std::to_string(i)) && kind.swipe)
        kind.swipe->currentValue = n - i;
  }
}

// Handles the settings tabs, the daily reward cards and the language flags. The last branch reads
// numbers out of the name, and false there tells RunTapRow that nothing matched.
bool MainScene::RunSettingsRow(const std::string& name) {
  if (name == "1 Language") {
    PlayClip("Settings i Language Scena/Settings Tabs", "TabSettingsOdlazak");
    PrikaziJezike();
    Click();
  } else if (name == "2 Music") {
    MusicTab();
    Click();
  } else if (name == "3 Sound") {
    SoundTab();
  } else if (name == "4 Agreement" || name == "5 Privacy" || name == "6 Contract") {
    Click();
    OpenWebPage(name);
  } else if (name == "4 Reset Progres") {
    Click();
    // Nothing is erased on one tap: the child (or a parent) confirms first.
    ResetConfirm::Ask([this] {
      // Tab indexes count from 0, so "4 Reset Progres" is 3 and the tutorials tab is 4. The lambda
      // holds this, so the component must still exist when it runs.
      DisableTab(3);
      ResetProgress();
      ResetConfirm::TellDone(true);
    });
  } else if (name == "5 Reset Tutorials") {
    Click();
    DisableTab(4);
    ResetTutorials();
    ResetConfirm::TellDone(false);
  } else if (name == "6 Log Out") {
    Click();
    StartRoutine(checkConnectionForLogout());
  } else if (name == "ButtonCollect") {
    // Written and saved before the reward steps, so it is stored whatever they do next.
    engine::PlayerPrefs::SetInt(RacunanjeVremena::kCheckKey, 1);
    engine::PlayerPrefs::Save();
    // Read once into day: if CollectDay changes LevelReward, the test for day 6 below still sees
    // the old value, and one tap cannot run both steps.
    const int day = DailyRewards::LevelReward;
    if (day >= 1 && day <= 5) CollectDay(day);
    if (day == 6) MagicBoxStep();
    Click();
  } else if (name == "Day 6 - Magic Box") {
    if (DailyRewards::LevelReward == 6) MagicBoxStep();
    Click();
  } else {
    for (int day = 1; day <= 5; ++day)
      if (name == "Day " + std::to_string(day)) {
        // A day's card pays only when it is that day's turn. With LevelReward at 3, "Day 2" just
        // clicks.
        if (DailyRewards::LevelReward == day) CollectDay(day);
        Click();
        return true;
      }
    int flag = 0;
    // Accepts plain numbers from 1 to 15. The comparison with to_string refuses other spellings:
    // "07" is not "7", even if it parses as 7.
    if (!engine::Strings::TryParseInt(name, flag) || flag < 1 || flag > 15 ||
        name != std::to_string(flag))
      return false;
    ChooseLanguage(flag);  // silent: the flag's own check mark answers
  }
  return true;
}

// Keeps the flag, the playing music and the stored value in step. The jingle for switching on
// depends on soundOn, as it is an effect and not music.
void MainScene::MusicSwitch() {
  if (PlaySounds::musicOn) {
    PlaySounds::musicOn = false;
    PlaySounds::Stop_BackgroundMusic_Menu();
    engine::PlayerPrefs::SetInt("musicOn", 0);
  } else {
    PlaySounds::musicOn = true;
    if (PlaySounds::soundOn) PlaySounds::Play_Button_MusicOn();
    PlaySounds::Play_BackgroundMusic_Menu();
    engine::PlayerPrefs::SetInt("musicOn", 1);
  }
  engine::PlayerPrefs::Save();
}

// Switching on plays its sound without a test, since the flag has just become true.
void MainScene::SoundSwitch() {
  if (PlaySounds::soundOn) {
    PlaySounds::soundOn = false;
    engine::PlayerPrefs::SetInt("soundOn", 0);
  } else {
    PlaySounds::soundOn = true;
    PlaySounds::Play_Button_SoundOn();
    engine::PlayerPrefs::SetInt("soundOn", 1);
  }
  engine::PlayerPrefs::Save();
}

// ---- entries ----

void MainScene::WorldMapEntry(engine::Routine (MainScene::*routine)()) {
  // One flag guards all four world maps. Without it a second tap during the door's wait would
  // start another routine and another scene load.
  if (entryRunning_) {
    Log::Info("[MainScene] 世界地图入口已在进行中，忽略重复点击");
    return;
  }
  entryRunning_ = true;
  Click();
  // Stored at the tap, before the door's wait and a possible table load.
  StoreLeaveTimes();
  CloseDoor();
  StartRoutine((this->*routine)());
}

// Tries the whole scene first, then the path under the Loading overlay. If there is no door or
// animator the entry still goes on, because the routines wait a fixed time and not for the
// animation.
void MainScene::CloseDoor() {
  engine::GameObject* door = engine::GameObject::Find("Loading Animation Vrata");
  if (!door)
    if (frame::Loading* overlay = frame::Loading::Instance())
      if (engine::Transform* t = overlay->transform()->Find("Loading Animation Vrata"))
        door = t->gameObject();
  if (!door) return;
  if (auto* animator = door->GetComponent<engine::Animator>()) animator->Play("Loading Close Door");
}

// Used when a map could not be opened. The state is checked first, so an animator without it is
// left alone.
void MainScene::OpenDoor() {
  if (engine::GameObject* door = engine::GameObject::Find("Loading Animation Vrata"))
    if (auto* animator = door->GetComponent<engine::Animator>())
      if (animator->HasState("Loading Open Door")) animator->Play("Loading Open Door");
}

// The map type is set before LoadScene, so the new scene can read it from the start. Unlike the
// other three entries, this one needs no MapAll table.
engine::Routine MainScene::otvoriSledeciNivo() {
  co_await engine::WaitForSeconds{kDoorSeconds};
  Log::Info("进入关卡地图");
  StagesParser::currentMapType = 1;
  Log::Info("当前世界地图类型: 1");
  engine::SceneManager::LoadScene("All Maps");
}

// This and the next two entries are not coroutines themselves; they hand back OpenCommonMap's
// routine with their own map type, 2 to 4.
engine::Routine MainScene::otvoriSafeEducationNivo() {
  return OpenCommonMap(2, "进入安全教育关卡地图", "otvoriSafeEducationNivo");
}
engine::Routine MainScene::otvoriEnglishNivo() {
  return OpenCommonMap(3, "进入英语关卡地图", "otvoriEnglishNivo");
}
engine::Routine MainScene::otvoriFacebookNivo() {
  return OpenCommonMap(4, "进入网盘资料关卡地图", "otvoriFacebookNivo");
}

// Opens the shared map scene once the MapAll table is there. Both text pointers are used after
// suspensions, so callers must pass strings that outlive the routine, such as literals.
engine::Routine MainScene::OpenCommonMap(int mapType, const char* enterLog, const char* routine) {
  co_await engine::WaitForSeconds{kDoorSeconds};
  Log::Info(enterLog);
  StagesParser::currentMapType = mapType;
  Log::Info("当前世界地图类型: " + std::to_string(mapType));
  frame::ConfigManager& configs = frame::ConfigManager::Instance();
  std::shared_ptr<const Configs::MapAll> table = configs.Get<Configs::MapAll>();
  if (!table) {
    Log::Warning("MapAll 配置表尚未加载完成，开始异步加载...");
    // Turns the two callbacks into something that can be awaited. Each holds a copy of loaded, and
    // either one ends the wait: success with the table, failure with null.
    engine::Completion<MapAllWait> loaded;
    configs.GetOrLoadConfigAsync<Configs::MapAll>(
        [loaded](std::shared_ptr<const Configs::MapAll> t) { loaded.Resolve({std::move(t), {}}); },
        [loaded](const std::string& error) {
          Log::Error("异步加载 MapAll 配置表失败: " + error);
          loaded.Resolve({nullptr, error});
        });
    MapAllWait result = co_await loaded;
    table = result.table;
  }
  if (table) {
    // entryRunning_ stays set here, so no further world-map entry starts while the scene changes.
    engine::SceneManager::LoadScene("All Maps Common");
    co_return;
  }
  Log::Error(std::string("MapAll 配置表加载失败，无法继续执行 ") + routine);
  // Releasing the flag lets the player tap a world map again after a failed load.
  entryRunning_ = false;
  OpenDoor();  // the hub stays usable
}

// Both values are written before a single Save. WorldMapEntry and PlatformerEntry call this ahead
// of their LoadScene.
void MainScene::StoreLeaveTimes() {
  RacunanjeVremena::StoreLeaveTime();
  engine::PlayerPrefs::SetFloat(TimeReward::kCountdownKey, TimeReward::VremeBrojaca);
  engine::PlayerPrefs::Save();
}

// The reward comes first and does not depend on the shop; the card's animation is played only if
// the shop, the card and its Animation are found.
void MainScene::WatchVideo() {
  shop::RewardVideo::Watch(StagesParser::watchVideoReward);
  if (ShopManagerFull* shop = Shop())
    if (engine::Transform* card = shop->transform()->Find("1 Free Coins/Free Coins Tabovi/ShopFCWatchVideo"))
      if (auto* animation = card->GetComponent<engine::Animation>()) animation->Play("BoughtPowerUp");
}

// Leaves at once, with no door and no entryRunning_. Disabling the collider keeps a second tap
// from hitting it before the scene changes, and a missing object or collider is logged without
// stopping the entry.
void MainScene::PlatformerEntry() {
  Log::Info("[MainScene] 点击 KNIGHT HOLDER，开始执行 KnightMenu 跳转逻辑");
  if (engine::GameObject* knight = engine::GameObject::Find("KNIGHT HOLDER")) {
    if (auto* collider = knight->GetComponent<engine::Collider2D>())
      collider->SetEnabled(false);
    else
      Log::Warning("[MainScene] KNIGHT HOLDER 上未找到 Collider 组件，无法在点击后禁用碰撞器。");
  } else {
    Log::Warning("[MainScene] 未找到名称为 'KNIGHT HOLDER' 的物体，无法禁用碰撞器。");
  }
  Click();
  StoreLeaveTimes();
  engine::SceneManager::LoadScene("KnightMenu");
}

void MainScene::ShopEntry(int tab, bool selectionBump) {
  PlayClip("Shop", "MeniDolazak");
  if (selectionBump) {
    // Raises the counter of the customization tab that is active now, and none when the value is
    // outside 1 to 3.
    switch (ShopManagerFull::AktivanCustomizationTab) {
      case 1: ++ShopManagerFull::AktivanItemSesir; break;
      case 2: ++ShopManagerFull::AktivanItemMajica; break;
      case 3: ++ShopManagerFull::AktivanItemRanac; break;
      default: break;
    }
  }
  const int backpack = ShopManagerFull::AktivanRanac;
  // Only these two backpacks get their sprite replaced from a reference object in the scene. For
  // 5, the first child of ".../Spine/5" takes the sprite of RefZaShop_SlepiMisKrila.
  if (backpack == 0 || backpack == 5) {
    engine::GameObject* holder = engine::GameObject::Find("MonkeyHolder");
    engine::Transform* slot =
        holder ? holder->transform()->Find("VaziduZivivaz/ROOT/Hip/Spine/" + std::to_string(backpack))
               : nullptr;
    engine::GameObject* ref = engine::GameObject::Find(backpack == 0 ? "RefZaShop_AndjeoskaKrila"
                                                                     : "RefZaShop_SlepiMisKrila");
    // If the slot is missing or empty, or the reference is absent, the present sprite stays and
    // the shop opens all the same.
    if (slot && slot->childCount() > 0 && ref) {
      auto* target = slot->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
      auto* source = ref->GetComponent<engine::SpriteRenderer>();
      if (target && source) target->sprite = source->sprite;
    }
  }
  if (ShopManagerFull* shop = Shop()) shop->PozoviTab(tab);
  Click();
}

}  // namespace game::maps
