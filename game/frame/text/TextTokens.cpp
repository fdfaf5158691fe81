/*
 * Splits, joins, measures and counts label text; splitting by character goes through UTF-16 and
 * back, while counting works on the bytes directly.
 */
#include "game/frame/text/TextTokens.h"

#include "engine/core/Strings.h"

namespace game::frame {

std::vector<std::string> TextTokens::Split(std::string_view text, bool perCharacter) {
  if (!perCharacter) return engine::Strings::Split(text, ' ');
  std::vector<std::string> out;
  std::u16string units = engine::Strings::ToUtf16(text);
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::size_t n = 1;
    bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
    // A high unit followed by a low one is taken as one token of two units, and the index then
    // skips the second. An unpaired unit becomes its own token.
    if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) n = 2;
    out.push_back(engine::Strings::FromUtf16(std::u16string_view(units).substr(i, n)));
    i += n - 1;
  }
  return out;
}

std::string TextTokens::Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += separator;
    out += parts[i];
  }
  return out;
}

int TextTokens::Length(std::string_view text) { return engine::Strings::Utf16Length(text); }

// Matches do not overlap: "aa" counts twice in "aaaa". Unlike IndexOfOccurence, a match at index 0
// counts.
int TextTokens::Count(std::string_view text, std::string_view match) {
  if (match.empty()) return 0;
  int count = 0;
  for (std::size_t at = text.find(match); at != std::string_view::npos;
       at = text.find(match, at + match.size()))
    ++count;
  return count;
}

}  // namespace game::frame
