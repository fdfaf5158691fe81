#pragma once
// What the castle keeps for the whole run of the app: the level the child
// chose (the level every game scene plays), how many levels the castle has,
// and where "more games" leads. The menu chooses the level, the
// level-complete panel moves on to the next one; everyone else reads.
//
//   KnightState::Current().SelectLevel(3);     // the menu: map4.tmx next
//   int level = KnightState::Current().selectedLevel();
//   if (!KnightState::Current().NextLevel()) LoadScene(kMenuScene);  // after the last
#include <string>
#include <string_view>

namespace game::sidegames::platformer::state {

inline constexpr std::string_view kMenuScene = "KnightMenu";
inline constexpr std::string_view kGameScene = "KnightGame";

class KnightState {
 public:
  // The levels the castle carries (map1.tmx to map24.tmx).
  static constexpr int kLevelCount = 24;

  static KnightState& Current();

  // 0-based; 0 at the start of the app.
  int selectedLevel() const { return selectedLevel_; }
  void SelectLevel(int index);
  // Moves on to the next level; false, the level kept, after the last one.
  bool NextLevel();

  // The "moreGamesUrl" setting when it is an https address, else empty
  // (logged once per reading): nothing to open.
  std::string moreGamesUrl() const;

  // Back to the start of the app (tests).
  void Reset() { selectedLevel_ = 0; }

 private:
  int selectedLevel_ = 0;
};

}  // namespace game::sidegames::platformer::state
