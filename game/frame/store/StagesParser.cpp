/*
 * Loads the player's saved progress from PlayerPrefs into statics, replaces what cannot be read
 * with defaults, and works out star totals and open worlds. Awake fixes the order: the level list
 * and the world records come first, RecountTotalStars then copies the list into the records, and
 * UnlockWorlds compares the new total with each world's requirement. Log-out resets the lists and
 * runs the same recount and unlock. Level and bonus lists are stored as text, with "_" between
 * entries and "#" between the fields of one. The config preload and the internet probe run as
 * routines that the load does not wait for.
 */
#include "game/frame/store/StagesParser.h"
#include "game/frame/store/SaveNotice.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Completion.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/WithTimeout.h"
#include "engine/device/Settings.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/OutfitShop.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/text/TextMeshEffects.h"

namespace game::frame {
namespace {

using engine::PlayerPrefs;
using engine::Strings;
using Keys = PlayerPrefsKeys;

// Far more items than any shop tab holds; a longer value is corrupt.
constexpr std::size_t kMaxOwnedItems = 256;
// The bonus text of one world: four values parted by "#". The bonus list joins one such group per
// world with "_", both when it is first made and when a shorter stored list is filled up.
constexpr std::string_view kBonusGroup = "-1#-1#-1#-1";

// The index counts from 0 and the number in the text from 1, so index 4 gives "5#-1#0". Stars of
// -1 mark a level as locked and 0 as open without stars, which leaves level 1 alone open.
// DefaultAllLevels spells out the same list and has to change with this.
std::string DefaultLevelEntry(int index) {
  return index == 0 ? "1#0#0" : std::to_string(index + 1) + "#-1#0";
}

// Keeps the "1"/"0" flags of an owned-items value; anything else is not owned.
std::string ReadOwnedFlags(std::string_view key) {
  // An absent key and an empty value both give an empty text and are not reported as corrupt.
  if (!PlayerPrefs::HasKey(key)) return "";
  std::string value = PlayerPrefs::GetString(key, "");
  if (value.empty()) return value;
  std::vector<std::string> flags = Strings::Split(value, '#');
  // The wardrobe closes every flag with "#" (1#0#1#); older texts without
  // the closing one read as they stand.
  const bool closed = flags.size() > 1 && flags.back().empty();
  // The empty piece after the closing "#" goes before the flags are checked, or it would be taken
  // for an unreadable flag. "1#x#1#" splits into 1, x, 1 and an empty piece, and comes back as
  // "1#0#1#". The repaired text is returned to the caller; the stored value is left as it was.
  if (closed) flags.pop_back();
  bool bad = false;
  if (flags.size() > kMaxOwnedItems) {
    flags.resize(kMaxOwnedItems);
    bad = true;
  }
  std::string out;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] != "0" && flags[i] != "1") {
      flags[i] = "0";
      bad = true;
    }
    out += (i ? "#" : "") + flags[i];
  }
  if (closed) out += "#";
  if (bad)
    engine::Log::Error("[StagesParser] corrupt owned-items value under " + std::string(key) +
                       ", unreadable flags count as not owned");
  return out;
}

// Takes whole numbers from 0 up; other text gives the fallback. The bad flag is raised but never
// lowered here, so a caller can pass the same flag for several fields and report once.
int ReadNumber(const std::string& text, int fallback, bool& bad) {
  int v = 0;
  if (Strings::TryParseInt(text, v) && v >= 0) return v;
  bad = true;
  return fallback;
}

void RefreshOutline(engine::TextMesh& label) {
  if (auto* effects = label.GetComponent<TextMeshEffects>())
    effects->RefreshTextOutline(false, true, true);
}

void ShowFlagPicture(const std::string& picture) {
  engine::GameObject* flag = engine::GameObject::FindWithTag("Zastava");
  if (!flag) return;
  auto* renderer = flag->GetComponent<engine::Renderer>();
  // The texture is loaded to learn whether the picture exists; the material itself is given the
  // path. If the tagged object, its renderer or the picture is not there, the flag keeps its
  // present look.
  auto texture = engine::Texture2D::Load(picture);
  if (!renderer || !texture) return;
  renderer->material().mainTexture = picture;
}

}  // namespace

// Ties string names to the methods. Renaming a method in C++ does not change its string, so a
// lookup by the old name goes on working until the string is changed too.
void StagesParser::DeclareMethods(engine::MethodTable& t) {
  t.Add("CallSave", &StagesParser::CallSave);
  t.Add("CallLoad", &StagesParser::CallLoad);
  t.Add("SaveStages", &StagesParser::SaveStages);
  t.Add("LoadStages", &StagesParser::LoadStages);
  t.Add("ObrisiProgresNaLogOut", &StagesParser::ObrisiProgresNaLogOut);
  t.Add("UgasiLoading", &StagesParser::UgasiLoading);
  t.Add("ShopDeoIzCompareScores", &StagesParser::ShopDeoIzCompareScores);
  t.Add("CompareScores", &StagesParser::CompareScores);
}

StagesParser* StagesParser::Instance() {
  if (!instance) instance = engine::FindObjectOfType<StagesParser>(true);
  return instance.Get();
}

// Has to run before the component loads, not after. LoadCurrencies writes the value in memory when
// a key is absent, so money left over from an earlier launch would otherwise be stored in a new
// folder. The values repeat the initializers in the class; a new static needs a line here as well.
void StagesParser::ResetStatics() {
  stagesLoaded = false;
  totalSets = 0;
  SetsInGame = {};
  allLevels = {};
  bonusLevels = {};
  totalStars = 0;
  currentStars = 0;
  currentStarsNEW = 0;
  StarsPoNivoima = detail::Filled<kLevels>(-1);
  PointsPoNivoima = {};
  maxLevelNaOstrvu = {};
  maxLevel = 1;
  trenutniNivoNaOstrvu = detail::Filled<kWorlds>(1);
  unlockedWorlds = {};
  openedButNotPlayed = {};
  lastUnlockedWorldIndex = 0;
  isJustOpened = false;
  NemaRequiredStars_VratiULevele = false;
  nemojDaAnimirasZvezdice = false;
  zadnjiOtkljucanNivo = 0;
  currSetIndex = 0;
  currStageIndex = 0;
  currentWorld = 1;
  currentLevel = 1;
  currentMapType = 0;
  currentMapId = 0;
  currentLevelId = 0;
  nivoZaUcitavanje = 0;
  worldToFocus = 0;
  vratioSeNaSvaOstrva = false;
  pozicijaMajmuncetaNaMapi = {};
  bonusLevel = false;
  bonusID = 0;
  bonusName = {};
  bossStage = false;
  dodatnaProveraIzasaoIzBonusa = false;
  currentMoney = 0;
  currentBananas = 0;
  currentPoints = 0;
  powerup_doublecoins = 0;
  powerup_magnets = 0;
  powerup_shields = 0;
  bananaCost = 2000;
  cost_magnet = 100;
  cost_doublecoins = 250;
  cost_shield = 500;
  LoginReward = 1000;
  InviteReward = 100;
  ShareReward = 100;
  watchVideoReward = 1000;
  numberGotKilled = 0;
  brojIgranja = 0;
  ServerUpdate = 0;
  glava = -1;
  majica = -1;
  ledja = -1;
  bojaMajice = engine::Color::white();
  imaUsi = true;
  imaKosu = true;
  svekupovineGlava = {};
  svekupovineMajica = {};
  svekupovineLedja = {};
  odgledaoTutorial = 0;
  otvaraoShopNekad = 0;
  jezikPromenjen = 0;
  languageBefore = {};
  lastLoggedUser = {};
  obucenSeLogovaoNaDrugojSceni = false;
  internetOn = false;
  sceneID = 0;
  loadingTip = -1;
  LoadingPoruke = {};
  RedniBrojSlike = {};
  ClearSaved();
}

// ---- the initial load ----

void StagesParser::Awake() {
  instance = this;
  gameObject()->SetName(std::string(kObjectName));
  engine::DontDestroyOnLoad(gameObject());
  SaveNotice::Instance();  // says so while progress cannot be saved, and retries
  StartRoutine(PreloadConfigs());

  // Currencies, flags and owned items do not depend on each other. The later steps do: the world
  // records must exist before stars are counted into them, and the level list must be loaded
  // before RecountTotalStars parses it.
  LoadCurrencies();
  LoadFlags();
  PointsPoNivoima.fill(0);
  StarsPoNivoima.fill(-1);
  svekupovineGlava = ReadOwnedFlags(Keys::USER_SVE_KUPOVINE_HATS);
  svekupovineMajica = ReadOwnedFlags(Keys::USER_SVE_KUPOVINE_SHIRTS);
  svekupovineLedja = ReadOwnedFlags(Keys::USER_SVE_KUPOVINE_BACK_PACKS);
  LoadAllLevels();
  CreateWorldRecords();
  LoadBonusLevels();

  // The records were just created and hold no stars, so this sets totalStars to 6 * 20 * 3 = 360
  // and currentStars to 0. RecountTotalStars then raises currentStars through Set::SetStarOnStage,
  // level by level.
  RecountWorldStars();
  if (PlayerPrefs::HasKey(Keys::CURRENT_STARS))
    currentStarsNEW = PlayerPrefs::GetInt(Keys::CURRENT_STARS, currentStarsNEW);
  stagesLoaded = true;
  prefs = false;

  tour = PlayerPrefs::HasKey(Keys::TOUR) ? PlayerPrefs::GetInt(Keys::TOUR, 1) : 1;
  // The requirements must be in the records before UnlockWorlds runs. A new record requires 0
  // stars, which every total meets, so only the last-level condition would hold a world back.
  const std::array<int, kWorlds> required = StarRequirements(tour);
  for (int w = 0; w < kWorlds; ++w) SetsInGame[w].starRequirement = required[w];
  RecountTotalStars();
  UnlockWorlds();

  // These per-world keys last until the next start at most. One save after the loop writes all the
  // deletions together.
  for (int w = 1; w <= kWorlds; ++w)
    if (PlayerPrefs::HasKey(Keys::GetWatchVideoWorldKey(w)))
      PlayerPrefs::DeleteKey(Keys::GetWatchVideoWorldKey(w));
  PlayerPrefs::Save();
  StartRoutine(ProbeInternet());
}

void StagesParser::LoadCurrencies() {
  struct Currency {
    std::string_view key;
    int* field;
  };
  // Each entry pairs a key with the static it fills, so the three currencies share one rule: a
  // stored number replaces the static, and an absent key is created from it.
  for (Currency c :
       {Currency{Keys::TOTAL_MONEY, &currentMoney}, Currency{Keys::TOTAL_BANANAS, &currentBananas},
        Currency{Keys::TOTAL_POINTS, &currentPoints}}) {
    if (PlayerPrefs::HasKey(c.key)) {
      *c.field = PlayerPrefs::GetInt(c.key, *c.field);
    } else {
      PlayerPrefs::SetInt(c.key, *c.field);
      PlayerPrefs::Save();
    }
  }
  if (PlayerPrefs::HasKey(Keys::POWER_UPS)) {
    std::vector<std::string> parts = Strings::Split(PlayerPrefs::GetString(Keys::POWER_UPS), '#');
    // The count is checked before the resize, which then makes the three reads below valid for a
    // text of any length. "2#x#1" gives 2 double coins, 0 magnets and 1 shield and is logged; a
    // missing part is an empty text and reads as 0.
    bool bad = parts.size() != 3;
    parts.resize(3);
    powerup_doublecoins = ReadNumber(parts[0], 0, bad);
    powerup_magnets = ReadNumber(parts[1], 0, bad);
    powerup_shields = ReadNumber(parts[2], 0, bad);
    if (bad)
      engine::Log::Error("[StagesParser] corrupt PowerUps value, unreadable counts are 0: " +
                         PlayerPrefs::GetString(Keys::POWER_UPS));
  } else {
    PlayerPrefs::SetString(Keys::POWER_UPS, std::to_string(powerup_doublecoins) + "#" +
                                                std::to_string(powerup_magnets) + "#" +
                                                std::to_string(powerup_shields));
    PlayerPrefs::Save();
  }
}

void StagesParser::LoadFlags() {
  if (PlayerPrefs::HasKey(Keys::ODGLEDAO_TUTORIAL)) {
    std::vector<std::string> parts =
        Strings::Split(PlayerPrefs::GetString(Keys::ODGLEDAO_TUTORIAL), '#');
    // Same scheme as the power-ups, with two parts: the tutorial mark first, the shop mark second.
    // An absent key leaves both statics as they are and writes nothing.
    bool bad = parts.size() != 2;
    parts.resize(2);
    odgledaoTutorial = ReadNumber(parts[0], 0, bad);
    otvaraoShopNekad = ReadNumber(parts[1], 0, bad);
    if (bad) engine::Log::Error("[StagesParser] corrupt OdgledaoTutorial value, read as 0");
  }
  if (PlayerPrefs::HasKey(Keys::LAST_LOGGED_USER))
    lastLoggedUser = PlayerPrefs::GetString(Keys::LAST_LOGGED_USER);
  if (PlayerPrefs::HasKey(Keys::JEZIK_PROMENJEN))
    jezikPromenjen = PlayerPrefs::GetInt(Keys::JEZIK_PROMENJEN, jezikPromenjen);
}

void StagesParser::LoadAllLevels() {
  if (!PlayerPrefs::HasKey(Keys::ALL_LEVELS)) {
    for (int i = 0; i < kLevels; ++i) allLevels[i] = DefaultLevelEntry(i);
    PlayerPrefs::SetString(Keys::ALL_LEVELS, JoinAllLevels());
    PlayerPrefs::Save();
    return;
  }
  const std::string stored = PlayerPrefs::GetString(Keys::ALL_LEVELS);
  std::vector<std::string> entries = Strings::Split(stored, '_');
  // Surplus entries are cut off first, so each index below stays within the 120 levels. Repair
  // then goes entry by entry: in "1#3#300_x_3#1#50" the second becomes "2#-1#0" and its neighbours
  // keep their stars. A stored list of 100 levels keeps its 100, gets defaults for the rest, and
  // has level 101 opened as "101#0#0".
  bool corrupt = entries.size() > static_cast<std::size_t>(kLevels);
  if (corrupt) entries.resize(kLevels);
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (!ParseLevelEntry(entries[i])) {
      entries[i] = DefaultLevelEntry(static_cast<int>(i));
      corrupt = true;
    }
  const int n = static_cast<int>(entries.size());
  for (int i = 0; i < kLevels; ++i) allLevels[i] = i < n ? entries[i] : DefaultLevelEntry(i);
  if (corrupt) {
    // What could be read stays; the rest takes the defaults.
    engine::Log::Error("[StagesParser] corrupt AllLevels value, unreadable levels reset: " +
                       stored.substr(0, 200));
  }
  // An older, shorter list opens the first added level, whether or not some
  // of its entries had to be repaired.
  if (n < kLevels) allLevels[n] = std::to_string(n + 1) + "#0#0";
  // A full list without repairs is not written again.
  if (corrupt || n < kLevels) {
    PlayerPrefs::SetString(Keys::ALL_LEVELS, JoinAllLevels());
    PlayerPrefs::Save();
  }
}

void StagesParser::RecountWorldStars() {
  totalStars = 0;
  currentStars = 0;
  for (const Set& world : SetsInGame) {
    totalStars += 3 * world.stagesOnSet;
    // An unrecorded level reads as -42, so it is raised to 0 before it is added.
    for (int l = 0; l < world.stagesOnSet; ++l)
      currentStars += std::max(world.GetStarOnStage(l), 0);
  }
}

// Builds the six records anew with unrecorded levels; their stars arrive later from
// RecountTotalStars. The set IDs run from "1" to "6", while the key of the current level on a
// world is made from the index, 0 to 5.
void StagesParser::CreateWorldRecords() {
  totalSets = kWorlds;
  maxLevelNaOstrvu.fill(0);
  SetsInGame.clear();
  for (int w = 0; w < kWorlds; ++w) {
    Set world(kLevelsPerWorld);
    world.setID = std::to_string(w + 1);
    world.totalStarsInStage += 3 * kLevelsPerWorld;
    SetsInGame.push_back(std::move(world));
    const std::string key = Keys::GetTrenutniNivoNaOstrvuKey(w);
    trenutniNivoNaOstrvu[w] = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetInt(key, 1) : 1;
  }
}

void StagesParser::LoadBonusLevels() {
  if (!PlayerPrefs::HasKey(Keys::BONUS_LEVEL)) {
    bonusLevels = DefaultBonusLevels();
    PlayerPrefs::SetString(Keys::BONUS_LEVEL, bonusLevels);
    PlayerPrefs::Save();
    return;
  }
  bonusLevels = PlayerPrefs::GetString(Keys::BONUS_LEVEL);
  std::size_t groups = Strings::Split(bonusLevels, '_').size();
  // Only the number of groups is looked at, not their contents. A stored list with four groups
  // gets two default groups at its end, so the worlds already there keep their values.
  if (groups >= static_cast<std::size_t>(kWorlds)) return;
  for (; groups < static_cast<std::size_t>(kWorlds); ++groups)
    bonusLevels += "_" + std::string(kBonusGroup);
  PlayerPrefs::SetString(Keys::BONUS_LEVEL, bonusLevels);
  PlayerPrefs::Save();
}

// ---- formats and summaries ----

std::string StagesParser::DefaultAllLevels() {
  std::string out = "1#0#0";
  for (int n = 2; n <= kLevels; ++n) out += "_" + std::to_string(n) + "#-1#0";
  return out;
}

std::string StagesParser::DefaultBonusLevels() {
  std::string out(kBonusGroup);
  for (int w = 1; w < kWorlds; ++w) out += "_" + std::string(kBonusGroup);
  return out;
}

std::string StagesParser::JoinAllLevels() {
  std::string out;
  out.reserve(kLevels * 8);
  for (int i = 0; i < kLevels; ++i) {
    if (i) out += '_';
    out += allLevels[i];
  }
  return out;
}

// Accepts exactly three numbers, with stars from -1 to 3 and points from 0 up. "5#3#900" gives
// level 5 with three stars and 900 points; "5#4#900" and "5#3" give nothing, and each caller
// decides what takes their place.
std::optional<StagesParser::LevelEntry> StagesParser::ParseLevelEntry(std::string_view entry) {
  std::vector<std::string> parts = Strings::Split(entry, '#');
  LevelEntry e;
  if (parts.size() != 3 || !Strings::TryParseInt(parts[0], e.number) ||
      !Strings::TryParseInt(parts[1], e.stars) || !Strings::TryParseInt(parts[2], e.points))
    return std::nullopt;
  if (e.stars < -1 || e.stars > 3 || e.points < 0) return std::nullopt;
  return e;
}

// Index 0 is the first world, which needs no stars. The five worlds before the last hold at most
// 300 stars, so tier 1 asks for 235 of them and tier 3 for 280. In other tiers the last-level
// condition of UnlockWorlds is the sole gate.
std::array<int, StagesParser::kWorlds> StagesParser::StarRequirements(int tier) {
  switch (tier) {
    case 1:
      return {0, 40, 85, 135, 185, 235};
    case 2:
      return {0, 50, 100, 150, 200, 260};
    case 3:
      return {0, 55, 110, 165, 220, 280};
    default:
      return {};
  }
}

// Sums the stars from allLevels and not from the world records, whose entries only rise, so
// currentStarsNEW can also go down when the list is reset. Call it after changing allLevels;
// UnlockWorlds reads the total it leaves.
void StagesParser::RecountTotalStars() {
  currentStarsNEW = 0;
  const int worlds = std::min({totalSets, static_cast<int>(SetsInGame.size()), kWorlds});
  for (int w = 0; w < worlds; ++w) {
    Set& world = SetsInGame[w];
    const int base = kLevelsPerWorld * w;
    maxLevelNaOstrvu[w] = 0;
    world.currentStarsInStageNEW = 0;
    for (int l = 0; l < kLevelsPerWorld; ++l) {
      std::optional<LevelEntry> e = ParseLevelEntry(allLevels[base + l]);
      if (!e) {
        engine::Log::Error("[StagesParser] unreadable level entry " + std::to_string(base + l) +
                           ": " + allLevels[base + l]);
        // The level counts as locked with no points for this recount, while the unreadable text
        // stays in allLevels.
        e = LevelEntry{base + l + 1, -1, 0};
      }
      world.SetStarOnStage(l, e->stars);
      if (e->stars >= 0) {
        world.currentStarsInStageNEW += e->stars;
        // Levels are visited in rising order, so the last assignment wins. With stars 3, 2, 0 and
        // then -1 in the first world, maxLevel becomes 3, the highest open level, while
        // maxLevelNaOstrvu[0] becomes 2, the highest with a star.
        maxLevel = base + l + 1;
      }
      if (e->stars > 0) maxLevelNaOstrvu[w] = l + 1;
      PointsPoNivoima[base + l] = e->points;
      StarsPoNivoima[base + l] = e->stars;
    }
    currentStarsNEW += world.currentStarsInStageNEW;
  }
}

// Sets worlds to open but never closes one, so a caller that wants them locked again must clear
// unlockedWorlds first. World 2 (j = 1) needs its required stars, 40 in tier 1, and at least one
// star on level 20, which is allLevels[19].
void StagesParser::UnlockWorlds() {
  unlockedWorlds[0] = true;
  const int worlds = std::min(static_cast<int>(SetsInGame.size()), kWorlds);
  for (int j = 1; j < worlds; ++j) {
    std::optional<LevelEntry> last = ParseLevelEntry(allLevels[kLevelsPerWorld * j - 1]);
    if (currentStarsNEW >= SetsInGame[j].starRequirement && last && last->stars > 0)
      unlockedWorlds[j] = true;
  }
}

// ---- log-out and outfit ----

void StagesParser::UgasiLoading() {
  engine::GameObject* holder = engine::GameObject::Find("Loading Buffer HOLDER");
  if (!holder || holder->transform()->children().empty()) return;
  holder->transform()->children().front()->gameObject()->SetActive(false);
}

void StagesParser::ObrisiProgresNaLogOut() {
  OutfitShop* shop = OutfitShop::Current();
  if (shop) shop->Undress();  // the shop's worn marks go with it

  // Read before the deletion and written back after it. A value that was not stored comes back as
  // 0.
  const int levelReward = PlayerPrefs::GetInt(Keys::LEVEL_REWARD, 0);
  const int proveriVreme = PlayerPrefs::GetInt(Keys::PROVERI_VREME, 0);
  const float vremeBrojaca = PlayerPrefs::GetFloat(Keys::VREME_BROJACA, 0);

  // The quit time and the tutorial marks survive only when they were stored.
  PlayerPrefs::DeleteAllExcept(
      {std::string(Keys::VREME_QUIT), std::string(Keys::ODGLEDAO_TUTORIAL)});
  PlayerPrefs::SetInt(Keys::LOGOVAN, 0);
  PlayerPrefs::SetInt(Keys::LOGOUT, 1);
  PlayerPrefs::SetInt(Keys::LEVEL_REWARD, levelReward);
  PlayerPrefs::SetInt(Keys::PROVERI_VREME, proveriVreme);
  PlayerPrefs::SetFloat(Keys::VREME_BROJACA, vremeBrojaca);
  PlayerPrefs::SetInt(Keys::VEC_POKRENUTO, 1);
  // A start from this state finds neither the level list nor the bonus list, and LoadAllLevels and
  // LoadBonusLevels then create the same defaults as the lines below.
  PlayerPrefs::Save();

  for (int i = 0; i < kLevels; ++i) allLevels[i] = DefaultLevelEntry(i);
  PlayerPrefs::SetString(Keys::ALL_LEVELS, JoinAllLevels());
  bonusLevels = DefaultBonusLevels();
  PlayerPrefs::SetString(Keys::BONUS_LEVEL, bonusLevels);
  for (int w = 0; w < kWorlds; ++w) {
    trenutniNivoNaOstrvu[w] = 1;
    PlayerPrefs::SetInt(Keys::GetTrenutniNivoNaOstrvuKey(w), 1);
  }
  PlayerPrefs::Save();

  // Clearing must come first because UnlockWorlds only opens. The recount then finds no stars, so
  // the first world alone is opened.
  unlockedWorlds.fill(false);
  RecountTotalStars();
  UnlockWorlds();
  lastUnlockedWorldIndex = 0;

  imaUsi = imaKosu = true;
  majica = glava = ledja = -1;
  bojaMajice = engine::Color::white();
  svekupovineGlava.clear();
  svekupovineMajica.clear();
  svekupovineLedja.clear();

  // The stored copies of the currencies and power-ups went with the deletion above. They are not
  // written here; the next load finds the keys absent and creates them.
  currentBananas = 0;
  bananaCost = 2000;
  currentMoney = 0;
  currentPoints = 0;
  powerup_doublecoins = powerup_magnets = powerup_shields = 0;
  cost_magnet = 150;
  cost_doublecoins = 300;
  cost_shield = 600;

  if (shop) shop->ShowOutfitTabs();
  LanguageManager::chosenLanguage = "_en";
  CompareScores();
  ShowFlagPicture("Zastave/0");
  if (shop) shop->RefreshItemLists();

  PlayerPrefs::Save();
  UgasiLoading();
}

void StagesParser::ShopDeoIzCompareScores() {
  // The copies keep the outfit to put on even if Undress changes the three statics. The stored
  // text is made from them too, in the order hat, shirt, backpack, and is saved whether or not a
  // shop is there.
  const int hat = glava, shirt = majica, backpack = ledja;
  OutfitShop* shop = OutfitShop::Current();
  if (shop) {
    shop->Undress();
    shop->ShowOutfitTabs();
    if (std::optional<engine::Color> colour = shop->ShirtColour(shirt)) bojaMajice = *colour;
    shop->Wear(hat, shirt, backpack);
  }
  PlayerPrefs::SetString(Keys::AKTIVNI_ITEMI, std::to_string(hat) + "#" + std::to_string(shirt) +
                                                  "#" + std::to_string(backpack));
  PlayerPrefs::Save();
  if (!shop) return;
  shop->RefreshItemLists();
  if (engine::SceneManager::GetActiveScene().buildIndex() == 1) shop->DressAtStart();
}

void StagesParser::CompareScores() {
  // The message goes by name to whatever sits on the main camera. A scene without a camera, or a
  // camera without a receiver, is no error.
  if (engine::Camera* camera = engine::Camera::main())
    camera->gameObject()->SendMessage("PromeniZastavuNaOsnovuImena", {},
                        engine::SendMessageOptions::DontRequireReceiver);
}

// ---- money label ----

engine::Routine StagesParser::moneyCounter(int kolicina, engine::Ref<engine::TextMesh> moneyText,
                                           bool hasOutline) {
  if (!moneyText) co_return;
  if (kolicina > 0 && PlaySounds::soundOn) PlaySounds::Play_CoinsSpent();
  int shown = 0;
  if (!Strings::TryParseInt(moneyText->text, shown))
    engine::Log::Error("[StagesParser] money label does not show a number: " + moneyText->text);
  // The sum is taken in a wider type, so adding the amount to the shown number cannot overflow.
  const long long target = static_cast<long long>(shown) + kolicina;
  // Division drops the remainder, and the tenth step makes up for it. For 25 the step is 2: nine
  // steps add 18 and the last one adds 7. For 7 the step is 0, so the label stands still for nine
  // waits and then jumps. An amount of 0 skips the loop.
  const int step = kolicina / 10;
  // Ten steps at most: an amount that is not a multiple of ten lands on the
  // target with the last one.
  for (int taken = 0; shown != target && moneyText; ++taken) {
    shown = taken == 9 ? static_cast<int>(target) : shown + step;
    moneyText->text = std::to_string(shown);
    if (hasOutline) RefreshOutline(*moneyText);
    co_await engine::WaitForSeconds{0.07};
  }
  // The label can be destroyed during a wait, so it is checked again before each use. The count is
  // for show: the label ends on currentMoney, whatever number the steps reached.
  if (!moneyText) co_return;
  moneyText->text = std::to_string(currentMoney);
  RefreshOutline(*moneyText);
}

// ---- start-up routines ----

engine::Routine StagesParser::PreloadConfigs() {
  engine::Log::Info("StagesParser: 开始预加载配置表...");
  engine::Completion<void> done;
  ConfigManager::Instance().PreloadAllConfigsAsync(done.Resolver());
  // The limit of 30 seconds runs on real time, so a slowed or paused game clock does not stretch
  // it. When it passes, the routine logs a warning and ends; nothing here stops the preload.
  if (co_await engine::WithTimeout(done, engine::RealSeconds{kPreloadLimitSeconds}))
    engine::Log::Info("StagesParser: 配置表预加载全部成功完成");
  else
    engine::Log::Warning("StagesParser: 配置表预加载超时（部分配置可能未加载完成）");
}

engine::Routine StagesParser::ProbeInternet() {
  // Stays false while the request is under way, so a reader cannot tell "not yet known" from
  // "offline". An empty setting means no request at all, and the flag remains false.
  internetOn = false;
  const std::string url = engine::Settings::GetString(kProbeUrlSetting);
  if (url.empty()) co_return;
  auto request = engine::WebRequest::Get(url);
  request->SetTimeout(kProbeTimeoutSeconds)->SetHttpsOnly(true);
  request->Send();
  co_await request;
  internetOn = request->result() == engine::WebRequest::Result::Success;
}

}  // namespace game::frame
