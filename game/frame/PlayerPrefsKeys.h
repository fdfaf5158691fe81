#pragma once
// Names of the keys the game keeps in the player-data store, and builders of
// the numbered ones.
//
//   engine::PlayerPrefs::SetString(PlayerPrefsKeys::USER_ID, "1001");
//   std::string stars = PlayerPrefsKeys::GetMathLevelStarsKey(3, 2);  // "MathLevel_3_2_Stars"
//   engine::PlayerPrefs::Save();
#include <cstdint>
#include <string>
#include <string_view>

namespace game::frame {

class PlayerPrefsKeys {
 public:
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
