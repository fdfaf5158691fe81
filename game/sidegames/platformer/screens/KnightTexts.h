#pragma once
// The knight game's panel texts in English and Chinese, by the language the
// player chose (Chinese for "_ch" and "_tch"). A label built from them
// (knight_ui's Label, Button, Panel) follows later language changes.
//
//   label->SetText(KnightText("Paused", "暂停"));
//   knight_ui::Button("Resume", panel, at, where, KnightText("Resume", "继续"), resume);
#include <string>

#include "game/frame/text/LanguageManager.h"

namespace game::sidegames::platformer::screens {

struct KnightWords {
  const char* english;
  const char* chinese;

  const char* Chosen() const {
    const std::string& language = frame::LanguageManager::chosenLanguage;
    return language == "_ch" || language == "_tch" ? chinese : english;
  }
  operator const char*() const { return Chosen(); }
  operator std::string() const { return Chosen(); }
};

inline KnightWords KnightText(const char* english, const char* chinese) {
  return {english, chinese};
}

}  // namespace game::sidegames::platformer::screens
