#include "game/frame/store/StagesParser.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Messages.h"
#include "engine/core/Strings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/frame/testing/StoreFixture.h"
#include "game/maps/MainScene.h"
#include "game/shop/ShopManagerFull.h"

namespace game::frame {
namespace {

using engine::PlayerPrefs;
using S = StagesParser;

class StagesParserTest : public testing::StoreFixture {};

TEST_F(StagesParserTest, FreshStoreWritesEveryDefault) {
  PlayerPrefs::SetString("WatchVideoWorld3", "1#0");
  PlayerPrefs::Save();
  Launch();
  EXPECT_TRUE(S::stagesLoaded);
  EXPECT_EQ(S::Instance()->gameObject()->name(), "StagesParserManager");
  Reopen();
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalBananas", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalPoints", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetString("PowerUps"), "0#0#0");
  const std::string levels = PlayerPrefs::GetString("AllLevels");
  EXPECT_TRUE(levels.starts_with("1#0#0_2#-1#0_3#-1#0")) << levels;
  EXPECT_TRUE(levels.ends_with("_120#-1#0")) << levels;
  EXPECT_EQ(engine::Strings::Split(levels, '_').size(), 120u);
  EXPECT_EQ(PlayerPrefs::GetString("BonusLevel"),
            "-1#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1");
  EXPECT_FALSE(PlayerPrefs::HasKey("WatchVideoWorld3"));
  EXPECT_EQ(S::unlockedWorlds, (std::array<bool, 6>{true, false, false, false, false, false}));
  EXPECT_EQ(S::trenutniNivoNaOstrvu, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(S::currentStarsNEW, 0);
  EXPECT_EQ(S::maxLevel, 1);
  EXPECT_EQ(S::totalStars, 360);
  ASSERT_EQ(S::SetsInGame.size(), 6u);
  EXPECT_EQ(S::SetsInGame[5].setID, "6");
  EXPECT_EQ(S::SetsInGame[5].totalStarsInStage, 60);
}

TEST_F(StagesParserTest, StoredValuesAreLoadedAndShortValuesExtended) {
  PlayerPrefs::SetInt("TotalMoney", 1500);
  PlayerPrefs::SetString("PowerUps", "2#5#1");
  PlayerPrefs::SetString("OdgledaoTutorial", "1#0");
  PlayerPrefs::SetInt("TrenutniNivoNaOstrvu0", 7);
  PlayerPrefs::SetString("AllLevels", Levels({3, 2, 1}, 100));
  PlayerPrefs::SetString("BonusLevel", "1#-1#-1#-1_0#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1");
  PlayerPrefs::SetString("UserSveKupovineHats", "1#0#1");
  PlayerPrefs::Save();
  Launch();
  EXPECT_EQ(S::currentMoney, 1500);
  EXPECT_EQ(S::powerup_doublecoins, 2);
  EXPECT_EQ(S::powerup_magnets, 5);
  EXPECT_EQ(S::powerup_shields, 1);
  EXPECT_EQ(S::odgledaoTutorial, 1);
  EXPECT_EQ(S::trenutniNivoNaOstrvu[0], 7);
  EXPECT_EQ(S::svekupovineGlava, "1#0#1");
  EXPECT_EQ(S::currentStarsNEW, 6);
  EXPECT_EQ(S::maxLevelNaOstrvu[0], 3);
  EXPECT_EQ(S::maxLevel, 101);
  Reopen();
  std::vector<std::string> entries =
      engine::Strings::Split(PlayerPrefs::GetString("AllLevels"), '_');
  ASSERT_EQ(entries.size(), 120u);
  EXPECT_EQ(entries[0], "1#3#300");
  EXPECT_EQ(entries[99], "100#-1#0");
  EXPECT_EQ(entries[100], "101#0#0");
  EXPECT_EQ(entries[101], "102#-1#0");
  EXPECT_EQ(entries[119], "120#-1#0");
  EXPECT_EQ(PlayerPrefs::GetString("BonusLevel"),
            "1#-1#-1#-1_0#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1_-1#-1#-1#-1");
}

TEST_F(StagesParserTest, RecountCountsOnlyOpenLevelsAndStarredOnesForTheWorldMaximum) {
  Launch();
  for (int i = 0; i < S::kLevels; ++i) S::allLevels[i] = std::to_string(i + 1) + "#-1#0";
  S::allLevels[0] = "1#2#50";
  S::allLevels[2] = "3#1#20";
  S::allLevels[4] = "5#0#0";
  S::RecountTotalStars();
  EXPECT_EQ(S::maxLevel, 5);
  EXPECT_EQ(S::maxLevelNaOstrvu[0], 3);
  EXPECT_EQ(S::currentStarsNEW, 3);
  EXPECT_EQ(S::StarsPoNivoima[4], 0);
  EXPECT_EQ(S::PointsPoNivoima[0], 50);
}

TEST_F(StagesParserTest, TourPicksTheStarRequirements) {
  struct Case {
    int tour;  // 0: no key
    std::array<int, 6> required;
  };
  for (const Case& c : {Case{0, {0, 40, 85, 135, 185, 235}}, Case{2, {0, 50, 100, 150, 200, 260}},
                        Case{3, {0, 55, 110, 165, 220, 280}}, Case{4, {0, 0, 0, 0, 0, 0}}}) {
    EXPECT_EQ(S::StarRequirements(c.tour == 0 ? 1 : c.tour), c.required) << c.tour;
  }
  PlayerPrefs::SetInt("Tour", 2);
  PlayerPrefs::Save();
  Launch();
  EXPECT_EQ(S::Instance()->tour, 2);
  EXPECT_EQ(S::SetsInGame[5].starRequirement, 260);
}

TEST_F(StagesParserTest, TourFourOpensEveryWorldWhosePreviousLastLevelHasAStar) {
  std::vector<int> stars(60, 1);  // worlds 1-3 played with one star each
  PlayerPrefs::SetInt("Tour", 4);
  PlayerPrefs::SetString("AllLevels", Levels(stars));
  PlayerPrefs::Save();
  Launch();
  EXPECT_EQ(S::unlockedWorlds, (std::array<bool, 6>{true, true, true, true, false, false}));
}

TEST_F(StagesParserTest, WorldTwoNeedsAStarOnLevelTwentyAndEnoughStars) {
  struct Case {
    int level20Stars;
    int otherStars;
    bool unlocked;
  };
  for (const Case& c : {Case{0, 3, false}, Case{1, 3, true}, Case{1, 2, false}}) {
    // 19 levels of `otherStars` and level 20: 57 + 1 = 58 >= 40, 38 + 1 = 39 < 40.
    std::vector<int> stars(19, c.otherStars);
    stars.push_back(c.level20Stars);
    S::unlockedWorlds.fill(false);
    S::currentStarsNEW = 0;
    S::allLevels.fill("");
    for (int i = 0; i < S::kLevels; ++i)
      S::allLevels[i] = engine::Strings::Split(Levels(stars), '_')[i];
    S::totalSets = 6;
    S::SetsInGame.assign(6, Set(20));
    for (int w = 0; w < 6; ++w) S::SetsInGame[w].starRequirement = S::StarRequirements(1)[w];
    S::RecountTotalStars();
    S::UnlockWorlds();
    EXPECT_EQ(S::unlockedWorlds[1], c.unlocked)
        << c.level20Stars << " stars on level 20, " << S::currentStarsNEW << " in all";
  }
}

TEST_F(StagesParserTest, CorruptStoredValuesGiveDefaultsAndTheStoreStillLoads) {
  struct Case {
    const char* name;
    std::string allLevels;
    std::string expectFirst;  // entries 0 and 1 after the load
    std::string expectSecond;
  };
  const std::vector<Case> cases = {
      // One readable place or not, a short list opens the first added level.
      {"garbage", "garbage", "1#0#0", "2#0#0"},
      {"over-long", Levels({2, 1}, 130), "1#2#200", "2#1#100"},
      {"bad entry kept apart", "1#3#300_2#x#0_3#-1#0", "1#3#300", "2#-1#0"},
      {"stars out of range", "1#9#0", "1#0#0", "2#0#0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::Harness h;
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("AllLevels", c.allLevels);
    PlayerPrefs::SetString("PowerUps", "3#lots");
    PlayerPrefs::SetString("UserSveKupovineShirts", "1#yes#0");
    PlayerPrefs::Save();
    S::stagesLoaded = false;
    h.RegisterScene("Start", 0, [](engine::Scene&) {
      engine::GameObject::Create("Store")->AddComponent<StagesParser>();
    });
    h.Launch();
    h.Step();
    EXPECT_TRUE(S::stagesLoaded);
    EXPECT_TRUE(h.LogContains("corrupt AllLevels", engine::LogLevel::Error));
    EXPECT_EQ(S::allLevels[0], c.expectFirst);
    EXPECT_EQ(S::allLevels[1], c.expectSecond);
    EXPECT_EQ(S::allLevels[119], "120#-1#0");
    std::vector<std::string> stored =
        engine::Strings::Split(PlayerPrefs::GetString("AllLevels"), '_');
    EXPECT_EQ(stored.size(), 120u);
    EXPECT_EQ(S::powerup_doublecoins, 3);
    EXPECT_EQ(S::powerup_magnets, 0);
    EXPECT_EQ(S::powerup_shields, 0);
    EXPECT_TRUE(h.LogContains("corrupt PowerUps", engine::LogLevel::Error));
    EXPECT_EQ(S::svekupovineMajica, "1#0#0");
  }
}

TEST_F(StagesParserTest, ShortListWithAnUnreadableEntryStillOpensTheFirstAddedLevel) {
  PlayerPrefs::SetString("AllLevels", "1#3#300_2#x#0_3#-1#0");
  PlayerPrefs::Save();
  Launch();
  EXPECT_EQ(S::allLevels[1], "2#-1#0");
  EXPECT_EQ(S::allLevels[3], "4#0#0");
  EXPECT_EQ(S::allLevels[4], "5#-1#0");
  Reopen();
  EXPECT_EQ(engine::Strings::Split(PlayerPrefs::GetString("AllLevels"), '_')[3], "4#0#0");
}

// The hub's camera and flag and the shop, as the log-out reaches them.
void BuildHubAndShop() {
  engine::GameObject* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<maps::MainScene>();
  engine::GameObject* flag = engine::GameObject::Create("Zastava");
  flag->SetTag("Zastava");
  flag->AddComponent<engine::SpriteRenderer>()->material().mainTexture = "Zastave/11";
  engine::GameObject* shop = engine::GameObject::Create("Shop");
  shop->AddComponent<shop::ShopManagerFull>()->TShirtColors = {engine::Color::red(),
                                                               engine::Color::black()};
  engine::GameObject* tabs = engine::GameObject::Create(
      "Customize Tabovi",
      engine::GameObject::Create("3 Customize", shop->transform())->transform());
  for (const char* tab : {"1Hats", "2Shirts", "3BackPack"})
    engine::GameObject::Create(tab, tabs->transform())->SetActive(false);
  engine::GameObject* holder = engine::GameObject::Create("Loading Buffer HOLDER");
  engine::GameObject::Create("Cover", holder->transform());
}

TEST_F(StagesParserTest, LogOutKeepsOnlyTimersTutorialAndFirstStart) {
  PlayerPrefs::SetInt("LevelReward", 3);
  PlayerPrefs::SetFloat("VremeBrojaca", 12.5f);
  PlayerPrefs::SetString("OdgledaoTutorial", "1#1");
  PlayerPrefs::SetInt("musicOn", 1);
  PlayerPrefs::SetInt("soundOn", 0);
  PlayerPrefs::SetString("choosenLanguage", "_de");
  PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  PlayerPrefs::SetString("UserId", "1001");
  PlayerPrefs::SetInt("TotalMoney", 900);
  PlayerPrefs::SetString("AllLevels", Levels(std::vector<int>(25, 3)));
  PlayerPrefs::Save();
  Launch(BuildHubAndShop);
  LanguageManager::chosenLanguage = "_de";
  S::glava = 2;
  S::svekupovineGlava = "1#1";
  ASSERT_TRUE(S::unlockedWorlds[1]);

  S::Instance()->ObrisiProgresNaLogOut();
  Reopen();

  const std::vector<std::string> kept = {
      "LevelReward",  "ProveriVreme", "VremeBrojaca", "OdgledaoTutorial",
      "VecPokrenuto", "Logovan",      "Logout"};
  for (const std::string& key : kept) EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("LevelReward"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("ProveriVreme", -1), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("VremeBrojaca"), 12.5f);
  EXPECT_EQ(PlayerPrefs::GetString("OdgledaoTutorial"), "1#1");
  EXPECT_EQ(PlayerPrefs::GetInt("VecPokrenuto"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Logout"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("VremeQuit"));
  for (const char* gone : {"musicOn", "soundOn", "choosenLanguage", "PrivacyPolicyAgreed", "UserId",
                           "TotalMoney", "AktivniItemi"})
    EXPECT_FALSE(PlayerPrefs::HasKey(gone)) << gone;
  EXPECT_EQ(PlayerPrefs::GetString("AllLevels"), S::DefaultAllLevels());
  EXPECT_EQ(PlayerPrefs::GetString("BonusLevel"), S::DefaultBonusLevels());
  EXPECT_EQ(PlayerPrefs::GetInt("TrenutniNivoNaOstrvu5"), 1);

  EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
  auto* flag = engine::GameObject::FindWithTag("Zastava")->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(flag->material().mainTexture, "Zastave/0");
  EXPECT_EQ(S::unlockedWorlds, (std::array<bool, 6>{true, false, false, false, false, false}));
  EXPECT_EQ(S::currentMoney, 0);
  EXPECT_EQ(S::cost_shield, 600);
  EXPECT_EQ(S::glava, -1);
  EXPECT_EQ(S::svekupovineGlava, "");
  EXPECT_EQ(S::LoadingPoruke.size(), 22u);  // the hub reloaded the English tips
  EXPECT_TRUE(engine::GameObject::Find("Customize Tabovi/1Hats"));
  EXPECT_FALSE(engine::GameObject::Find("Loading Buffer HOLDER/Cover"));
}

TEST_F(StagesParserTest, OutfitReapplyWritesTheWornTripleAndTakesTheShirtColour) {
  struct Case {
    int hat, shirt, backpack;
    const char* stored;
    engine::Color colour;
  };
  for (const Case& c : {Case{2, -1, 0, "2#-1#0", engine::Color::green()},
                        Case{-1, 1, -1, "-1#1#-1", engine::Color::black()}}) {
    engine::testing::Harness h;
    h.RegisterScene("Start", 0, [](engine::Scene&) {
      engine::GameObject::Create("Store")->AddComponent<StagesParser>();
      BuildHubAndShop();
    });
    h.Launch();
    h.Step();
    S::bojaMajice = engine::Color::green();
    S::glava = c.hat, S::majica = c.shirt, S::ledja = c.backpack;
    S::Instance()->ShopDeoIzCompareScores();
    EXPECT_EQ(PlayerPrefs::GetString("AktivniItemi"), c.stored);
    EXPECT_EQ(shop::ShopManagerFull::AktivanSesir, c.hat);
    EXPECT_EQ(shop::ShopManagerFull::AktivnaMajica, c.shirt);
    EXPECT_EQ(S::bojaMajice, c.colour);
  }
}

TEST_F(StagesParserTest, StarsAndStagesSaveAndLoadRoundTrip) {
  Launch();
  S::SetsInGame[0].SetStarOnStage(0, 3);
  S::SetsInGame[2].SetStarOnStage(4, 2);
  S::ClearSaved();
  ASSERT_TRUE(engine::GameObject::Find("StagesParserManager"));
  engine::GameObject::Find("StagesParserManager")->SendMessage("CallSave");
  h_.Step();
  EXPECT_TRUE(S::HasSaved());
  const std::string saved = PlayerPrefs::GetString("starsandstages");
  EXPECT_NE(saved.find("req=\"85\""), std::string::npos) << saved;

  S::SetsInGame.clear();
  S::currentStars = 0;
  S::Instance()->CallLoad();
  h_.Step();
  EXPECT_TRUE(S::stagesLoaded);
  ASSERT_EQ(S::SetsInGame.size(), 6u);
  EXPECT_EQ(S::totalSets, 6);
  EXPECT_EQ(S::SetsInGame[0].GetStarOnStage(0), 3);
  EXPECT_EQ(S::SetsInGame[2].GetStarOnStage(4), 2);
  EXPECT_EQ(S::SetsInGame[2].GetStarOnStage(5), -1);
  EXPECT_EQ(S::SetsInGame[2].starRequirement, 85);
  EXPECT_EQ(S::SetsInGame[2].setID, "3");
  EXPECT_EQ(S::currentStars, 5);
  EXPECT_EQ(S::totalStars, 360);
}

TEST_F(StagesParserTest, UnreadableStarsAndStagesLeavesTheStoreLoaded) {
  Launch();
  PlayerPrefs::SetString("starsandstages", "<not xml");
  S::Instance()->CallLoad();
  h_.Step();
  EXPECT_TRUE(S::stagesLoaded);
  EXPECT_EQ(S::SetsInGame.size(), 6u);
  EXPECT_TRUE(h_.LogContains("could not be read", engine::LogLevel::Error));

  // The corrupt value was replaced, so stars earned afterwards are saved.
  pugi::xml_document repaired;
  EXPECT_TRUE(repaired.load_string(PlayerPrefs::GetString("starsandstages").c_str()));
  S::SetsInGame[1].SetStarOnStage(2, 3);
  S::ClearSaved();
  S::Instance()->CallSave();
  h_.Step();
  EXPECT_TRUE(S::HasSaved());
  S::SetsInGame.clear();
  S::Instance()->CallLoad();
  h_.Step();
  ASSERT_EQ(S::SetsInGame.size(), 6u);
  EXPECT_EQ(S::SetsInGame[1].GetStarOnStage(2), 3);
}

TEST_F(StagesParserTest, StoredStarsOutOfRangeAreSkippedAndTheValueRepaired) {
  Launch();
  PlayerPrefs::SetString("starsandstages",
                         "<StarsAndStages><World id=\"1\" req=\"0\"><Level>1000</Level>"
                         "<Level>-7</Level><Level>2147483647</Level><Level>2</Level>"
                         "<Level>2147483647</Level></World></StarsAndStages>");
  S::Instance()->CallLoad();
  h_.Step();
  ASSERT_EQ(S::SetsInGame.size(), 1u);
  const Set& world = S::SetsInGame[0];
  for (int l : {0, 1, 2, 4}) EXPECT_EQ(world.GetStarOnStage(l), Set::kNotRecorded) << l;
  EXPECT_EQ(world.GetStarOnStage(3), 2);
  EXPECT_EQ(S::currentStars, 2);
  EXPECT_TRUE(h_.LogContains("unreadable stars of level 1", engine::LogLevel::Error));
  const std::string stored = PlayerPrefs::GetString("starsandstages");
  EXPECT_EQ(stored.find("1000"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("2147483647"), std::string::npos) << stored;
}

TEST_F(StagesParserTest, ADeeplyNestedStoredValueSavesInLinearSize) {
  Launch();
  constexpr int kDepth = 20000;
  std::string deep = "<StarsAndStages><World id=\"1\" req=\"0\"><Level>1</Level>";
  for (int i = 0; i < kDepth; ++i) deep += "<a>";
  for (int i = 0; i < kDepth; ++i) deep += "</a>";
  deep += "</World></StarsAndStages>";
  PlayerPrefs::SetString("starsandstages", deep);
  S::ClearSaved();
  S::Instance()->CallSave();
  h_.Step();
  EXPECT_TRUE(S::HasSaved());
  EXPECT_LT(PlayerPrefs::GetString("starsandstages").size(), 2 * deep.size());
}

TEST_F(StagesParserTest, EmptySourcePathDropsTheMarkerAndLoadsAgainOnce) {
  Launch();
  PlayerPrefs::SetInt("firstSave18819", 1);
  S::Instance()->xmlName = "";
  engine::Log::Clear();
  S::Instance()->CallLoad();
  h_.Step();
  EXPECT_FALSE(PlayerPrefs::HasKey("firstSave18819"));
  std::vector<std::string> lines;
  for (const engine::LogEntry& e : engine::Log::Recent()) lines.push_back(e.text);
  const auto at = [&](std::string_view text) {
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
  };
  const auto count = static_cast<std::ptrdiff_t>(lines.size());
  ASSERT_LT(at("Ima key firstSave18819"), count);
  ASSERT_LT(at("Uleteo ovde, prazna staza, brisi key"), count);
  ASSERT_LT(at("NEMA key firstSave18819"), count);
  EXPECT_LT(at("Ima key firstSave18819"), at("Uleteo ovde, prazna staza, brisi key"));
  EXPECT_LT(at("Uleteo ovde, prazna staza, brisi key"), at("NEMA key firstSave18819"));
  // The second run has no marker to drop: it ends with an error, not a loop.
  EXPECT_TRUE(h_.LogContains("no stars-and-stages source", engine::LogLevel::Error));
  EXPECT_TRUE(S::stagesLoaded);
}

struct FlagRecorder : engine::Behaviour<FlagRecorder> {
  int calls = 0;
  void PromeniZastavuNaOsnovuImena() { ++calls; }
  static void DeclareMethods(engine::MethodTable& t) {
    t.Add("PromeniZastavuNaOsnovuImena", &FlagRecorder::PromeniZastavuNaOsnovuImena);
  }
};

TEST_F(StagesParserTest, CompareScoresReachesTheMainCameraNotAnyTaggedObject) {
  Launch();
  auto* decoy = engine::GameObject::Create("Decoy");  // tagged, but no camera
  decoy->SetTag("MainCamera");
  auto* decoyRecorder = decoy->AddComponent<FlagRecorder>();
  auto* camera = engine::GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  auto* cameraRecorder = camera->AddComponent<FlagRecorder>();
  S::Instance()->CompareScores();
  EXPECT_EQ(decoyRecorder->calls, 0);
  EXPECT_EQ(cameraRecorder->calls, 1);
}

TEST_F(StagesParserTest, MoneyCounterStepsTenTimesAndEndsOnTheTarget) {
  struct Case {
    int start, amount;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {0, 15, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "15", "15"}},
      {500,
       1000,
       {"600", "700", "800", "900", "1000", "1100", "1200", "1300", "1400", "1500", "1500"}},
      {3000,
       -2000,
       {"2800", "2600", "2400", "2200", "2000", "1800", "1600", "1400", "1200", "1000", "1000"}},
      {40, 0, {"40"}},
  };
  Launch();
  for (const Case& c : cases) {
    engine::GameObject* labelObject = engine::GameObject::Create("Money");
    auto* label = labelObject->AddComponent<engine::TextMesh>();
    label->text = std::to_string(c.start);
    S::currentMoney = c.start + c.amount;
    std::vector<std::string> seen;
    S::Instance()->StartRoutine(S::Instance()->moneyCounter(c.amount, label, false));
    seen.push_back(label->text);
    for (int frame = 0; frame < 120; ++frame) {
      h_.Step();
      if (seen.back() != label->text) seen.push_back(label->text);
    }
    if (c.amount == 0) seen = {label->text};
    // The final show of currentMoney repeats the target; compare without it.
    std::vector<std::string> expected = c.shown;
    if (expected.size() > 1) expected.pop_back();
    EXPECT_EQ(seen, expected) << c.amount;
    engine::Destroy(labelObject);
  }
}

TEST_F(StagesParserTest, LoadingTipsAppendTheLanguageFile) {
  Launch();
  S::UcitajLoadingPoruke();
  ASSERT_EQ(S::LoadingPoruke.size(), 22u);
  EXPECT_EQ(S::RedniBrojSlike.size(), 22u);
  EXPECT_EQ(S::RedniBrojSlike[4], 5);
  S::UcitajLoadingPoruke();
  EXPECT_EQ(S::LoadingPoruke.size(), 44u);

  LanguageManager::chosenLanguage = "_xx";  // no such file
  S::UcitajLoadingPoruke();
  EXPECT_EQ(S::LoadingPoruke.size(), 44u);
  EXPECT_TRUE(h_.LogContains("loading tips missing", engine::LogLevel::Error));
}

TEST_F(StagesParserTest, ConfigurationPreloadIsAwaitedWithoutBlockingTheStart) {
  Launch();
  EXPECT_TRUE(S::stagesLoaded);
  EXPECT_TRUE(h_.LogContains("StagesParser: 开始预加载配置表..."));
  EXPECT_TRUE(
      h_.RunUntil([&] { return h_.LogContains("StagesParser: 配置表预加载全部成功完成"); }, 35));
}

}  // namespace
}  // namespace game::frame
