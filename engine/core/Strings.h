#pragma once
// Text helpers that behave the same on every machine: invariant ASCII case,
// locale-free numbers, and lengths and cuts counted in UTF-16 code units
// (the unit the game's texts were measured in).
//
//   engine::Strings::FormatNumber(112.5f) == "112.5"
//   int v; if (engine::Strings::TryParseInt(" 42", v)) ...
//   engine::Strings::Utf16Substring("你好世界", 0, 2) == "你好"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Strings {
 public:
  static std::string ToUpperInvariant(std::string_view s);
  static std::string ToLowerInvariant(std::string_view s);
  // Equal but for the case of ASCII letters (header names, schemes).
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
  static bool StartsWithIgnoreCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
  }
  static bool ContainsIgnoreCase(std::string_view s, std::string_view part) {
    return ToLowerInvariant(s).find(ToLowerInvariant(part)) != std::string::npos;
  }
  // `s` without the run of `c` at its end ("a//" -> "a").
  static std::string TrimEnd(std::string_view s, char c) {
    while (!s.empty() && s.back() == c) s.remove_suffix(1);
    return std::string(s);
  }
  static std::string Trim(std::string_view s);
  // Unicode white space: the ASCII blanks and controls 9-13, no-break and
  // ideographic spaces, the line and paragraph separators.
  static bool IsWhiteSpace(char32_t c);
  // True when every code point of `s` is white space (also for "").
  static bool IsWhiteSpace(std::string_view utf8);
  static std::vector<std::string> Split(std::string_view s, char separator);
  static bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
  }
  static bool EndsWith(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }
  static std::string Replace(std::string_view s, std::string_view from, std::string_view to);

  // Shortest text that reads back to the same value ("112.5", "0.1", "3").
  static std::string FormatNumber(float v);
  static std::string FormatNumber(double v);
  // Leading/trailing blanks and a '+' are accepted; anything else fails.
  static bool TryParseInt(std::string_view s, int& out);
  static bool TryParseLong(std::string_view s, long long& out);
  static bool TryParseFloat(std::string_view s, float& out);
  static bool TryParseDouble(std::string_view s, double& out);
  static int ParseIntOr(std::string_view s, int fallback);
  static float ParseFloatOr(std::string_view s, float fallback);

  // The code point at byte `i`, moving `i` past it. A byte that starts no
  // well-formed sequence (bad lead or continuation, cut short, overlong, a
  // surrogate, past U+10FFFF) reads as U+FFFD and moves `i` by that one byte.
  static char32_t NextCodePoint(std::string_view utf8, std::size_t& i);
  static std::u16string ToUtf16(std::string_view utf8);  // bad bytes become U+FFFD
  static std::string FromUtf16(std::u16string_view utf16);
  static int Utf16Length(std::string_view utf8);
  // A cut in UTF-16 units; a surrogate pair split by either end is left out whole.
  static std::string Utf16Substring(std::string_view utf8, int start, int length = -1);
};

}  // namespace engine
