/*
 * Text helpers that don't depend on the locale: ASCII case changes, trimming, splitting, number
 * parsing and formatting, and conversion between UTF-8 and UTF-16. The parsers share one template
 * that must consume the whole trimmed text. NextCodePoint is the single UTF-8 decoder, used for
 * the whitespace test and for ToUtf16, on which the UTF-16 length and substring functions are
 * built. Malformed text is replaced or dropped rather than reported.
 */
#include "engine/core/Strings.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Returns a view into the caller's text and strips only four ASCII blanks, fewer than IsWhiteSpace
// knows.
std::string_view TrimView(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string_view NumberView(std::string_view s) {
  s = TrimView(s);
  // std::from_chars takes a leading minus but no plus, so "+5" loses its sign and parses as 5.
  // "+-5" and a lone "+" keep theirs and fail.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
  return s;
}

template <class T>
bool ParseWhole(std::string_view s, T& out) {
  s = NumberView(s);
  if (s.empty()) return false;
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Rejects values out of range as well as leftovers: "12abc" fails, and so does "12.5" as an int.
  // On failure out keeps its old value.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

// The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string Strings::ToUpperInvariant(std::string_view s) {
  std::string out(s);
  // Only ASCII letters change; the bytes of multi-byte UTF-8 characters are all 0x80 or above and
  // stay intact.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string Strings::ToLowerInvariant(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool Strings::EqualsIgnoreCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k)
    if (lower(a[k]) != lower(b[k])) return false;
  return true;
}

std::string Strings::Trim(std::string_view s) { return std::string(TrimView(s)); }

bool Strings::IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

// True for empty text. A malformed byte decodes to U+FFFD, which is not white space, so it gives
// false.
bool Strings::IsWhiteSpace(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();)
    if (!IsWhiteSpace(NextCodePoint(utf8, i))) return false;
  return true;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and empty input gives one empty part.
std::vector<std::string> Strings::Split(std::string_view s, char separator) {
  std::vector<std::string> parts;
  while (true) {
    auto pos = s.find(separator);
    parts.emplace_back(s.substr(0, pos));
    if (pos == std::string_view::npos) return parts;
    s.remove_prefix(pos + 1);
  }
}

std::string Strings::Replace(std::string_view s, std::string_view from, std::string_view to) {
  // An empty pattern would match at position 0 forever without consuming anything.
  if (from.empty()) return std::string(s);
  std::string out;
  while (true) {
    auto pos = s.find(from);
    out += s.substr(0, pos);
    if (pos == std::string_view::npos) return out;
    out += to;
    // The search goes on behind the match in the source, so inserted text is never searched again.
    s.remove_prefix(pos + from.size());
  }
}

std::string Strings::FormatNumber(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // Without a precision, to_chars writes the shortest text that reads back as the same value.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// A float widened to this overload shows its rounding: 0.1f would print as 0.10000000149011612
// instead of 0.1.
std::string Strings::FormatNumber(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

bool Strings::TryParseInt(std::string_view s, int& out) { return ParseWhole(s, out); }
bool Strings::TryParseLong(std::string_view s, long long& out) { return ParseWhole(s, out); }
bool Strings::TryParseFloat(std::string_view s, float& out) { return ParseWhole(s, out); }
bool Strings::TryParseDouble(std::string_view s, double& out) { return ParseWhole(s, out); }

int Strings::ParseIntOr(std::string_view s, int fallback) {
  int v;
  return TryParseInt(s, v) ? v : fallback;
}

float Strings::ParseFloatOr(std::string_view s, float fallback) {
  float v;
  return TryParseFloat(s, v) ? v : fallback;
}

// Needs i < s.size(). It moves i forward by at least one byte even on bad input, so decoding loops
// always end.
char32_t Strings::NextCodePoint(std::string_view s, std::size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the number of continuation bytes; -1 marks a byte that can't start a
  // character.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  bool ok = extra >= 0 && i + extra < s.size() + (extra == 0 ? 1 : 0);
  for (int k = 1; ok && k <= extra; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    ok = (cc & 0xC0) == 0x80;
    cp = (cp << 6) | (cc & 0x3F);
  }
  // The shortest form only: "C0 AF" must not pass for "/".
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // The test of ok has to come first, because extra may be -1 and must not index kLeast. "C0 AF"
  // decodes to 0x2F, below the 0x80 required of two bytes, and is refused.
  if (!ok || cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += extra + 1;
  return cp;
}

std::u16string Strings::ToUtf16(std::string_view s) {
  std::u16string out;
  // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t cp = NextCodePoint(s, i);
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here, whose upper and lower ten bits give D83D and DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string Strings::FromUtf16(std::u16string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      continue;  // a lone half of a pair is dropped, never written as broken UTF-8
    }
    AppendUtf8(out, cp);
  }
  return out;
}

int Strings::Utf16Length(std::string_view utf8) { return static_cast<int>(ToUtf16(utf8).size()); }

// Positions count UTF-16 units. A start out of range is clamped, and a negative length means up to
// the end.
std::string Strings::Utf16Substring(std::string_view utf8, int start, int length) {
  std::u16string u = ToUtf16(utf8);
  int size = static_cast<int>(u.size());
  start = start < 0 ? 0 : (start > size ? size : start);
  // Compared as room left, since start + length may not fit in an int.
  int end = length < 0 || length > size - start ? size : start + length;
  // A cut through the middle of a surrogate pair leaves a lone half, which FromUtf16 drops.
  return FromUtf16(std::u16string_view(u).substr(start, end - start));
}

}  // namespace engine
