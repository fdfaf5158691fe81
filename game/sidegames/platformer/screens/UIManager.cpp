/*
 * Keeps the HUD's labels and hearts in step with the game. Start subscribes to the manager, the
 * wallet and the language, and their events lead to SetText or ShowHeart; SetText reads the
 * current value at its source each time, so no counts are stored here.
 */
#include "game/sidegames/platformer/screens/UIManager.h"

#include <string>

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/frame/text/LanguageManager.h"
#include "game/sidegames/platformer/screens/KnightTexts.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/KnightWallet.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::screens {
using state::MyManager;

UIManager* UIManager::Instance() { return instance_.Get(); }

void UIManager::Awake() { instance_ = this; }

void UIManager::OnDestroy() {
  // Clears the pointer only if it is still this HUD's, so a newer one that has already woken stays
  // registered.
  if (instance_.Get() == this) instance_ = nullptr;
}

void UIManager::Start() {
  if (MyManager* my = MyManager::Instance()) {
    my->onItemsChanged.Add(this, [this] { SetCounters(); });
    // The number sent with a lost life is used as the heart's index: a 2 hides the third heart.
    my->onLifeLost.Add(this, [this](int life) { ShowHeart(life, false); });
  }
  state::KnightWallet::Changed.Add(this, [this] { SetCounters(); });
  frame::LanguageManager::LanguageChanged.Add(this, [this] {
    // All six labels are redrawn, as the score, best score and level carry translated words.
    for (int type = 0; type <= 5; ++type) SetText(type);
  });
  StartRoutine(SetAllAfterFirstFrame());
}

engine::Routine UIManager::SetAllAfterFirstFrame() {
  // Waiting for the end of the frame lets values set during that frame reach the first drawing.
  co_await engine::WaitForEndOfFrame{};
  for (int type = 0; type <= 5; ++type) SetText(type);
}

void UIManager::SetCounters() {
  // Stops at 4 because the level label doesn't depend on the score or the wallet.
  for (int type = 0; type <= 4; ++type) SetText(type);
}

void UIManager::SetText(int type) {
  MyManager* my = MyManager::Instance();
  auto put = [](const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* t = label.Get()) t->SetText(std::move(text));
  };
  switch (type) {
    case 0:
      if (my)
        put(scoreText,
            std::string(KnightText("Score: ", "得分：")) + std::to_string(my->gameScore));
      break;
    case 1:
      put(bestScore, std::string(KnightText("High Score: ", "最高分：")) +
                         std::to_string(engine::PlayerPrefs::GetInt("bestscore")));
      break;
    case 2:
      put(gemText, std::to_string(state::KnightWallet::Gems()));
      break;
    case 3:
      put(shurikenText, std::to_string(state::KnightWallet::Stars()));
      break;
    case 4:
      put(coinText, std::to_string(state::KnightWallet::Coins()));
      break;
    case 5:
      // The stored level counts from 0, so 5 is shown as 6.
      put(levelText, std::string(KnightText("Level:", "关卡：")) +
                         std::to_string(state::KnightState::Current().selectedLevel() + 1));
      break;
    default:
      break;
  }
}

void UIManager::ShowHeart(int index, bool shown) {
  // An index outside the three hearts is ignored.
  if (index < 0 || index >= int(lifeHeart.size())) return;
  if (engine::GameObject* heart = lifeHeart[index].Get()) heart->SetActive(shown);
}

}  // namespace game::sidegames::platformer::screens
