#pragma once
// Names of the keys the game keeps in the player-data store, and builders of
// the numbered ones.
//
//   engine::PlayerPrefs::SetString(PlayerPrefsKeys::USER_ID, "1001");
//   std::string stars = PlayerPrefsKeys::GetMathLevelStarsKey(3, 2);  // "MathLevel_3_2_Stars"
//   engine::PlayerPrefs::SetInt(PlayerPrefsKeys::GetTrenutniNivoNaOstrvuKey(0), 4);
//   engine::PlayerPrefs::Save();
#include <cstdint>
#include <string>
#include <string_view>

namespace game::frame {

class PlayerPrefsKeys {
 public:
  // Currencies and power-ups.
  static constexpr std::string_view TOTAL_MONEY = "TotalMoney";
  static constexpr std::string_view TOTAL_BANANAS = "TotalBananas";
  static constexpr std::string_view TOTAL_POINTS = "TotalPoints";
  static constexpr std::string_view POWER_UPS = "PowerUps";  // "doublecoins#magnets#shields"

  // Runner worlds and levels.
  static constexpr std::string_view ALL_LEVELS = "AllLevels";
  static constexpr std::string_view BONUS_LEVEL = "BonusLevel";
  static constexpr std::string_view CURRENT_STARS = "CurrentStars";
  static constexpr std::string_view TRENUTNI_NIVO_NA_OSTRVU_PREFIX = "TrenutniNivoNaOstrvu";
  static constexpr std::string_view TOUR = "Tour";
  static constexpr std::string_view ODGLEDAO_TUTORIAL = "OdgledaoTutorial";

  // Outfit and owned items.
  static constexpr std::string_view USER_SVE_KUPOVINE_HATS = "UserSveKupovineHats";
  static constexpr std::string_view USER_SVE_KUPOVINE_SHIRTS = "UserSveKupovineShirts";
  static constexpr std::string_view USER_SVE_KUPOVINE_BACK_PACKS = "UserSveKupovineBackPacks";
  static constexpr std::string_view AKTIVNI_ITEMI = "AktivniItemi";
  static constexpr std::string_view OTKLJUCANI_ITEMI = "OtkljucaniItemi";

  // The older social log-in and first start.
  static constexpr std::string_view LAST_LOGGED_USER = "LastLoggedUser";
  static constexpr std::string_view LOGOVAN = "Logovan";
  static constexpr std::string_view LOGOUT = "Logout";
  static constexpr std::string_view VEC_POKRENUTO = "VecPokrenuto";

  // Language, sound and consent.
  static constexpr std::string_view JEZIK_PROMENJEN = "JezikPromenjen";
  static constexpr std::string_view CHOOSEN_LANGUAGE = "choosenLanguage";
  static constexpr std::string_view MUSIC_ON = "musicOn";
  static constexpr std::string_view SOUND_ON = "soundOn";
  static constexpr std::string_view PRIVACY_POLICY_AGREED = "PrivacyPolicyAgreed";

  // The map last opened from the world maps.
  static constexpr std::string_view CURRENT_MAP_ID = "CurrentMapId";
  static constexpr std::string_view CURRENT_MAP_WORLD_TYPE = "CurrentMapWorldType";
  static constexpr std::string_view CURRENT_MAP_WORLD_INDEX = "CurrentMapWorldIndex";

  // Hand-over values of the math lessons. Every screen that writes
  // MATH_GAME_LESSON_ID also writes the two map-level keys below for that
  // visit; the runner's exit deletes MATH_GAME_SELECTED_MAP_LEVELS_ID and
  // MATH_GAME_CURRENT_SUB_LEVEL, so a lesson entered from the runner counts
  // for no map level instead of one chosen on an earlier map visit.
  static constexpr std::string_view MATH_GAME_LESSON_ID = "MathGame_LessonId";
  static constexpr std::string_view MATH_GAME_SELECTED_MAP_LEVELS_ID =
      "MathGame_SelectedMapLevelsId";
  static constexpr std::string_view MATH_GAME_CURRENT_SUB_LEVEL = "MathGame_CurrentSubLevel";
  static constexpr std::string_view MATH_SEL_UNLOCK_PREFIX = "MathSel_Unlock_";
  static constexpr std::string_view MATH_GAME_PENDING_STORY_BEFORE_ID =
      "MathGame_PendingStoryBeforeId";
  static constexpr std::string_view MATH_GAME_PENDING_STORY_BEFORE_CONFIG =
      "MathGame_PendingStoryBeforeConfig";
  static constexpr std::string_view WEBVIEW_URL = "WebViewUrl";

  // Level map, run manager and side games.
  static constexpr std::string_view WATCH_VIDEO_WORLD_PREFIX = "WatchVideoWorld";
  static constexpr std::string_view USER_LEVEL_ADVANCE = "userLevelAdvance";
  static constexpr std::string_view POSLEDNJI_ODIGRAN_NIVO = "PoslednjiOdigranNivo";
  static constexpr std::string_view ALREADY_RATED = "AlreadyRated";
  static constexpr std::string_view PRVO_POKRETANJE_IGRE = "PrvoPokretanjeIgre";

  // Hub timed rewards (kept by the log-out).
  static constexpr std::string_view VREME_QUIT = "VremeQuit";
  static constexpr std::string_view VREME_BROJACA = "VremeBrojaca";
  static constexpr std::string_view PROVERI_VREME = "ProveriVreme";
  static constexpr std::string_view LEVEL_REWARD = "LevelReward";
  static constexpr std::string_view SCHEDULED_NOTIFICATION = "scheduledNotification";

  // Tested for presence only by the shop's free-coins tab.
  static constexpr std::string_view OTISAO_DA_LAJKUJE = "otisaoDaLajkuje";
  static constexpr std::string_view LIKE_MIROWEN = "LikeMirowen";
  static constexpr std::string_view LIKE_TARVELON = "LikeTarvelon";

  // The stars-and-stages document: its source marker and its text.
  static constexpr std::string_view FIRST_SAVE_18819 = "firstSave18819";
  static constexpr std::string_view STARS_AND_STAGES = "starsandstages";

  // "TrenutniNivoNaOstrvu" + world index 0..5.
  static std::string GetTrenutniNivoNaOstrvuKey(int islandIndex);
  // "WatchVideoWorld" + world number 1..6.
  static std::string GetWatchVideoWorldKey(int worldIndex);
  // "MathSel_Unlock_" + map-levels id.
  static std::string GetMathSelUnlockKey(int mapLevelsId);

  // The device login identity the back end issued.
  static constexpr std::string_view USER_ID = "UserId";
  static constexpr std::string_view USER_UUID = "UserUuid";

  // Progress sync: the server key seen last ("0" when none), and the lesson
  // results not yet merged on the server, kept so they outlive the app.
  static constexpr std::string_view PLAYER_PROGRESS_SERVER_KEY = "player_progress_server_key";
  static constexpr std::string_view PLAYER_PROGRESS_PENDING_DELTAS =
      "player_progress_pending_deltas";

  // The local copy of the server's progress of one math level:
  // "MathLevel_" + map id + "_" + level id + "_" + field.
  static std::string GetMathLevelCompletedKey(std::uint32_t mapId, std::uint32_t levelId);
  static std::string GetMathLevelStarsKey(std::uint32_t mapId, std::uint32_t levelId);
  static std::string GetMathLevelScoreKey(std::uint32_t mapId, std::uint32_t levelId);
  static std::string GetMathLevelBestTimeMsKey(std::uint32_t mapId, std::uint32_t levelId);
  static std::string GetMathLevelAttemptsKey(std::uint32_t mapId, std::uint32_t levelId);
  static std::string GetMathLevelLastPlayedAtKey(std::uint32_t mapId, std::uint32_t levelId);
};

}  // namespace game::frame
