#pragma once
// The token and length rules the label fitters share: words between single
// spaces, or one token per character; lengths in UTF-16 units, as the
// interface texts were measured.
//
//   auto words = game::frame::TextTokens::Split("Tap and hold", false);  // Tap, and, hold
//   auto chars = game::frame::TextTokens::Split("你好", true);            // 你, 好
//   int n = game::frame::TextTokens::Length("你好");                      // 2
#include <string>
#include <string_view>
#include <vector>

namespace game::frame {

class TextTokens {
 public:
  // Words between single spaces (two spaces give an empty word), or every
  // character; a surrogate pair stays one character.
  static std::vector<std::string> Split(std::string_view text, bool perCharacter);
  static std::string Join(const std::vector<std::string>& parts, std::string_view separator);
  static int Length(std::string_view text);  // UTF-16 units
  static int Count(std::string_view text, std::string_view match);
};

}  // namespace game::frame
