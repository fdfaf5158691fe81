#include "engine/frontend/SvgSize.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

namespace engine {
namespace {

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool Digit(char c) { return c >= '0' && c <= '9'; }

// Digits as a whole number, saturating as strtoll does; the count read.
long long WholeNumber(std::string_view s, std::size_t& used) {
  long long value = 0;
  used = 0;
  while (used < s.size() && Digit(s[used])) {
    const int digit = s[used++] - '0';
    value = value > (LLONG_MAX - digit) / 10 ? LLONG_MAX : value * 10 + digit;
  }
  return value;
}

// A number's text as the rasteriser evaluates it: a whole part and a
// fraction, each at most 19 digits' worth, times ten to the exponent.
double Evaluate(std::string_view s) {
  double sign = 1;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    sign = s.front() == '-' ? -1 : 1;
    s.remove_prefix(1);
  }
  std::size_t used = 0;
  double value = double(WholeNumber(s, used));
  bool any = used > 0;
  s.remove_prefix(used);
  if (!s.empty() && s.front() == '.') {
    s.remove_prefix(1);
    const long long fraction = WholeNumber(s, used);
    if (used > 0) value += double(fraction) / std::pow(10.0, double(used));
    any |= used > 0;
    s.remove_prefix(used);
  }
  if (!any) return 0;
  if (!s.empty() && (s.front() == 'e' || s.front() == 'E')) {
    s.remove_prefix(1);
    double expSign = 1;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
      expSign = s.front() == '-' ? -1 : 1;
      s.remove_prefix(1);
    }
    const long long exponent = WholeNumber(s, used);
    if (used > 0) value *= std::pow(10.0, expSign * double(exponent));
  }
  return value * sign;
}

// The number at the front of `s` as the rasteriser reads it: sign, digits,
// fraction, and an exponent unless the "e" starts "em" or "ex", of which it
// keeps the first 63 characters, as a float. No number reads as 0. `s`
// keeps what follows.
float Number(std::string_view& s) {
  std::size_t n = 0;
  auto digits = [&] { while (n < s.size() && Digit(s[n])) ++n; };
  if (n < s.size() && (s[n] == '+' || s[n] == '-')) ++n;
  digits();
  if (n < s.size() && s[n] == '.') {
    ++n;
    digits();
  }
  if (n < s.size() && (s[n] == 'e' || s[n] == 'E') &&
      (n + 1 == s.size() || (s[n + 1] != 'm' && s[n + 1] != 'x'))) {
    ++n;
    if (n < s.size() && (s[n] == '+' || s[n] == '-')) ++n;
    digits();
  }
  const std::string_view text = s.substr(0, std::min<std::size_t>(n, 63));
  s.remove_prefix(n);
  return static_cast<float>(Evaluate(text));
}

// A length in pixels; 0 for a percentage (of nothing, at the root). None
// for one in em or ex: those depend on font sizes this reader does not
// follow (and may well come out 0).
// Computed in floats, in the rasteriser's order, so a tiny length comes
// out 0 where it does.
std::optional<double> Length(std::string_view s) {
  const float n = Number(s);
  constexpr float kDpi = 96;
  struct Unit {
    std::string_view name;
    float per;  // the length of one in pixels is kDpi / per
  };
  static constexpr Unit kUnits[] = {{"pt", 72}, {"pc", 6}, {"mm", 25.4f}, {"cm", 2.54f}};
  if (s.starts_with("em") || s.starts_with("ex")) return std::nullopt;
  if (s.starts_with("%")) return 0;
  if (s.starts_with("in")) return n * kDpi;
  for (const Unit& u : kUnits)
    if (s.starts_with(u.name)) return n / u.per * kDpi;
  return n;
}

struct Declared {
  std::optional<double> width = 0, height = 0;  // 0: not given; none: in font units
  double viewWidth = 0, viewHeight = 0;         // 0: not given
};

// viewBox="minx miny width height"; the rasteriser stops reading the
// element's attributes where the list runs out. False then.
bool ReadViewBox(std::string_view s, Declared& d) {
  double* fields[] = {nullptr, nullptr, &d.viewWidth, &d.viewHeight};
  for (int i = 0; i < 4; ++i) {
    const double n = Number(s);
    if (fields[i]) *fields[i] = n;
    if (i == 3) break;
    while (!s.empty() && (Blank(s.front()) || s.front() == '%' || s.front() == ',')) s.remove_prefix(1);
    if (s.empty()) return false;
  }
  return true;
}

// The attributes of one element (the text after its name), as the
// rasteriser splits them, into `d` when given. True when a "/" where a name
// would start closes the element as it opens.
bool ReadAttributes(std::string_view s, Declared* d) {
  // The rasteriser keeps 256 slots of names and values, three held back.
  constexpr int kMaxPairs = 127;
  for (int pairs = 0; pairs < kMaxPairs; ++pairs) {
    while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
    if (s.empty()) return false;
    if (s.front() == '/') return true;
    std::size_t n = 0;
    while (n < s.size() && !Blank(s[n]) && s[n] != '=') ++n;
    const std::string_view name = s.substr(0, n);
    s.remove_prefix(std::min(n + 1, s.size()));
    const std::size_t open = s.find_first_of("\"'");
    if (open == std::string_view::npos) return false;
    const std::size_t close = s.find(s[open], open + 1);
    const std::string_view value = s.substr(open + 1, close == s.npos ? s.npos : close - open - 1);
    s.remove_prefix(close == s.npos ? s.size() : close + 1);
    if (!d) continue;
    if (name == "width") d->width = Length(value);
    if (name == "height") d->height = Length(value);
    // The rasteriser stops reading this element's attributes there.
    if (name == "viewBox" && !ReadViewBox(value, *d)) d = nullptr;
  }
  return false;
}

std::optional<SvgSize> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<SvgSize> SvgSize::Read(std::span<const std::uint8_t> bytes, std::string* error) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  text = text.substr(0, text.find('\0'));
  Declared d;
  bool inDefs = false;  // the rasteriser reads only gradients there
  // Elements run from '<' to the next '>'; an element's name ends at a blank.
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) break;
    std::string_view tag = text.substr(at + 1, end - at - 1);
    at = end;
    while (!tag.empty() && Blank(tag.front())) tag.remove_prefix(1);
    std::size_t name = 0;
    while (name < tag.size() && !Blank(tag[name])) ++name;
    const std::string_view element = tag.substr(0, name);
    // "<defs />" opens and closes at once; "<defs/>" is no defs at all to the
    // rasteriser (its name runs to the blank).
    if (element == "defs") inDefs = !ReadAttributes(tag.substr(name), nullptr);
    if (element == "/defs") inDefs = false;
    if (element == "svg" && !inDefs) ReadAttributes(tag.substr(name), &d);
  }
  if (!d.width || !d.height)
    return Fail(error, "the SVG drawing declares its size in font units (em or ex)");
  SvgSize size{*d.width != 0 ? *d.width : d.viewWidth, *d.height != 0 ? *d.height : d.viewHeight};
  if (std::isnan(size.width) || std::isnan(size.height))
    return Fail(error, "the SVG drawing declares a size that is not a number");
  if (size.width == 0 || size.height == 0)
    return Fail(error, "the SVG drawing declares no width or height (nor a viewBox)");
  if (size.width < 0 || size.height < 0)
    return Fail(error, "the SVG drawing declares a negative size");
  return size;
}

}  // namespace engine
