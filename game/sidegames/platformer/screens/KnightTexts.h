#pragma once
// The knight game's panel texts in English and Chinese, by the language the
// player chose (Chinese for "_ch" and "_tch").
//
//   label->SetText(KnightText("Paused", "暂停"));
#include "game/frame/text/LanguageManager.h"

namespace game::sidegames::platformer::screens {

inline const char* KnightText(const char* english, const char* chinese) {
  const std::string& language = frame::LanguageManager::chosenLanguage;
  return language == "_ch" || language == "_tch" ? chinese : english;
}

}  // namespace game::sidegames::platformer::screens
