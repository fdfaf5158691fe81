#pragma once
// The runner-era player data: worlds, levels with stars and points,
// currencies, power-ups, outfit, flags and loading tips, kept in statics and
// saved under the keys of PlayerPrefsKeys. One component, on the object
// "StagesParserManager", loads it when created and then sets stagesLoaded.
//
//   engine::GameObject::Create("Store")->AddComponent<StagesParser>();  // start-up scene
//   StagesParser::MarkSaved();                     // the level recorder, when it has recorded
//   co_await StagesParser::Saved();                // the run manager's win screen
//   StagesParser::allLevels[4] = "5#3#900";  StagesParser::RecountTotalStars();
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Task.h"
#include "engine/render/TextMesh.h"
#include "game/frame/store/Set.h"

namespace engine {
class WebRequest;
}

namespace game::frame {
namespace detail {
template <int N>
constexpr std::array<int, N> Filled(int v) {
  std::array<int, N> a{};
  a.fill(v);
  return a;
}
}  // namespace detail

class StagesParser : public engine::Behaviour<StagesParser> {
 public:
  static constexpr int kWorlds = 6;
  static constexpr int kLevelsPerWorld = 20;
  static constexpr int kLevels = kWorlds * kLevelsPerWorld;
  static constexpr int kTipsRead = 22;
  static constexpr double kPreloadLimitSeconds = 30;
  static constexpr double kProbeTimeoutSeconds = 5;
  static constexpr std::string_view kObjectName = "StagesParserManager";
  static constexpr std::string_view kTipsPath = "LoadingBackground/Loading";
  // Setting naming the public page the start-up probe requests.
  static constexpr std::string_view kProbeUrlSetting = "probeUrl";

  // ---- instance fields ----
  std::string xmlName = "StarsAndStages.xml";
  bool prefs = false;
  int tour = 1;
  std::string rateLink;

  // ---- worlds and levels ----
  inline static bool stagesLoaded = false;
  // `saving`: the level recorder has recorded, until the run manager takes
  // the save. Written only through these two, so no waiter is left behind.
  // Sets saving; resolves what waits for it.
  static void MarkSaved() { saved_.Set(); }
  static void ClearSaved() { saving = false; }
  static bool HasSaved() { return saving; }
  // Resolved once saving is set; while it is not, a fresh one.
  static engine::Completion<void> Saved() { return saved_.Await(); }
  inline static int totalSets = 0;
  inline static std::vector<Set> SetsInGame;
  inline static std::array<std::string, kLevels> allLevels{};
  inline static std::string bonusLevels;
  inline static int totalStars = 0;
  inline static int currentStars = 0;
  inline static int currentStarsNEW = 0;
  inline static std::array<int, kLevels> StarsPoNivoima = detail::Filled<kLevels>(-1);
  inline static std::array<int, kLevels> PointsPoNivoima{};
  inline static std::array<int, kWorlds> maxLevelNaOstrvu{};
  inline static int maxLevel = 1;
  inline static std::array<int, kWorlds> trenutniNivoNaOstrvu = detail::Filled<kWorlds>(1);
  inline static std::array<bool, kWorlds> unlockedWorlds{};
  inline static std::array<bool, kWorlds> openedButNotPlayed{};
  inline static int lastUnlockedWorldIndex = 0;
  inline static bool isJustOpened = false;
  inline static bool NemaRequiredStars_VratiULevele = false;
  inline static bool nemojDaAnimirasZvezdice = false;
  inline static int zadnjiOtkljucanNivo = 0;
  inline static int currSetIndex = 0;
  inline static int currStageIndex = 0;
  inline static int currentWorld = 1;
  inline static int currentLevel = 1;
  inline static int currentMapType = 0;
  inline static int currentMapId = 0;
  inline static int currentLevelId = 0;
  inline static int nivoZaUcitavanje = 0;
  inline static int worldToFocus = 0;
  inline static bool vratioSeNaSvaOstrva = false;
  inline static engine::Vector3 pozicijaMajmuncetaNaMapi{};
  inline static bool bonusLevel = false;
  inline static int bonusID = 0;
  inline static std::string bonusName;
  inline static bool bossStage = false;
  inline static bool dodatnaProveraIzasaoIzBonusa = false;

  // ---- currencies, power-ups, prices and rewards ----
  inline static int currentMoney = 0;
  inline static int currentBananas = 0;
  inline static int currentPoints = 0;
  inline static int powerup_doublecoins = 0;
  inline static int powerup_magnets = 0;
  inline static int powerup_shields = 0;
  inline static int bananaCost = 2000;
  inline static int cost_magnet = 100;
  inline static int cost_doublecoins = 250;
  inline static int cost_shield = 500;
  inline static int LoginReward = 1000;
  inline static int InviteReward = 100;
  inline static int ShareReward = 100;
  inline static int watchVideoReward = 1000;
  inline static int numberGotKilled = 0;
  inline static int brojIgranja = 0;
  inline static int ServerUpdate = 0;

  // ---- outfit and owned items ----
  inline static int glava = -1;
  inline static int majica = -1;
  inline static int ledja = -1;
  inline static engine::Color bojaMajice = engine::Color::white();
  inline static bool imaUsi = true;
  inline static bool imaKosu = true;
  inline static std::string svekupovineGlava;
  inline static std::string svekupovineMajica;
  inline static std::string svekupovineLedja;

  // ---- tutorial, language and other flags ----
  inline static int odgledaoTutorial = 0;
  inline static int otvaraoShopNekad = 0;
  inline static int jezikPromenjen = 0;
  inline static std::string languageBefore;
  inline static std::string lastLoggedUser;
  inline static bool obucenSeLogovaoNaDrugojSceni = false;
  inline static bool internetOn = false;
  inline static int sceneID = 0;
  inline static int loadingTip = -1;
  inline static std::vector<std::string> LoadingPoruke;
  inline static std::vector<int> RedniBrojSlike;

  // The cached component, else the live one found in the loaded scenes.
  static StagesParser* Instance();
  // Every static back to its first value: a launch reads its own folder's data.
  static void ResetStatics();

  static void RecountTotalStars();
  void ObrisiProgresNaLogOut();
  void UgasiLoading();
  void CallSave();
  void CallLoad();
  engine::Routine SaveStages();
  engine::Routine LoadStages();
  // Counts the label from its shown number to that number + kolicina in ten
  // steps 0.07 s apart, then shows currentMoney.
  engine::Routine moneyCounter(int kolicina, engine::Ref<engine::TextMesh> moneyText,
                               bool hasOutline);
  static void UcitajLoadingPoruke();
  void ShopDeoIzCompareScores();
  void CompareScores();

  // Shared value formats.
  static std::string DefaultAllLevels();
  static std::string DefaultBonusLevels();
  static std::string JoinAllLevels();
  // A saved-list entry "number#stars#points"; none when malformed (stars
  // outside -1..3, negative points, not three numbers).
  struct LevelEntry {
    int number = 0;
    int stars = -1;
    int points = 0;
  };
  static std::optional<LevelEntry> ParseLevelEntry(std::string_view entry);
  // The star requirement of each world in a tier; every other tier is all 0.
  static std::array<int, kWorlds> StarRequirements(int tier);
  // The world unlock of the start and the log-out.
  static void UnlockWorlds();
  // Paths of xmlName in the packaged read-only folder and the writable one;
  // empty when xmlName is (a folder is not a document).
  std::string PackagedXmlPath() const;
  std::string PersistentXmlPath() const;

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;

 private:
  void LoadCurrencies();
  void LoadFlags();
  static void LoadAllLevels();
  static void LoadBonusLevels();
  void CreateWorldRecords();
  // totalStars and currentStars from the world records.
  static void RecountWorldStars();
  engine::Routine PreloadConfigs();
  engine::Routine ProbeInternet();
  // The stars-and-stages text from the source the marker and the key choose;
  // none when it could not be had.
  engine::Task<std::optional<std::string>> FetchStagesText(bool logged);
  // The stars-and-stages document of SetsInGame, and its store under the key.
  static std::string StagesDocumentFromRecords();
  static void RepairStoredStages(const std::string& why);

  bool restartLoad_ = false;  // the fetch met an empty path and dropped the marker
  inline static engine::Ref<StagesParser> instance;
  inline static bool saving = false;
  inline static engine::FlagWait saved_{saving};
};

}  // namespace game::frame
