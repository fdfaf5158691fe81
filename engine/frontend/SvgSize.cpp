#include "engine/frontend/SvgSize.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine {
namespace {

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// A number at the front of `text` (a leading '+' allowed); the rest in `text`.
std::optional<double> Number(std::string_view& text) {
  while (!text.empty() && Space(text.front())) text.remove_prefix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc()) return std::nullopt;
  text.remove_prefix(end - text.data());
  return value;
}

// A length in pixels; nothing for a percentage or no number. An em is taken
// at the largest font size a drawing's root would have.
std::optional<double> Length(std::string_view text) {
  std::optional<double> n = Number(text);
  if (!n) return std::nullopt;
  while (!text.empty() && Space(text.back())) text.remove_suffix(1);
  struct Unit { std::string_view name; double pixels; };
  static constexpr Unit kUnits[] = {{"px", 1},         {"pt", 96.0 / 72}, {"pc", 96.0 / 6},
                                    {"mm", 96 / 25.4}, {"cm", 96 / 2.54}, {"in", 96},
                                    {"em", 16},        {"ex", 16},        {"", 1}};
  if (text.starts_with('%')) return std::nullopt;
  for (const Unit& u : kUnits)
    if (text.starts_with(u.name)) return *n * u.pixels;
  return *n;
}

struct Attributes {
  std::optional<std::string_view> width, height, viewBox;
};

// The attributes of one tag's text (after its name).
Attributes ReadAttributes(std::string_view tag) {
  Attributes out;
  while (true) {
    std::size_t nameAt = tag.find_first_not_of(" \t\r\n/");
    if (nameAt == std::string_view::npos) return out;
    std::size_t eq = tag.find('=', nameAt);
    if (eq == std::string_view::npos) return out;
    std::string_view name = tag.substr(nameAt, eq - nameAt);
    while (!name.empty() && Space(name.back())) name.remove_suffix(1);
    std::size_t open = tag.find_first_of("\"'", eq);
    if (open == std::string_view::npos) return out;
    std::size_t close = tag.find(tag[open], open + 1);
    if (close == std::string_view::npos) return out;
    std::string_view value = tag.substr(open + 1, close - open - 1);
    if (name == "width") out.width = value;
    if (name == "height") out.height = value;
    if (name == "viewBox") out.viewBox = value;
    tag.remove_prefix(close + 1);
  }
}

// One side: its own length, else the viewBox's.
std::optional<double> Side(std::optional<std::string_view> length, std::optional<double> box) {
  if (length)
    if (std::optional<double> px = Length(*length)) return px;
  return box;
}

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::optional<SvgSize> SvgSize::Read(std::span<const std::uint8_t> bytes, std::string* error) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::optional<SvgSize> largest;
  // Tags run from '<' to the next '>'; comments and declarations are skipped
  // as whole tags, as the rasteriser reads them.
  for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at)) {
    std::size_t end = text.find('>', at);
    if (end == std::string_view::npos) break;
    std::string_view tag = text.substr(at + 1, end - at - 1);
    at = end;
    if (!tag.starts_with("svg") || (tag.size() > 3 && !Space(tag[3]) && tag[3] != '/')) continue;
    Attributes a = ReadAttributes(tag.substr(3));
    std::optional<double> boxWidth, boxHeight;
    if (a.viewBox) {
      std::string_view box = *a.viewBox;
      std::optional<double> x = Number(box), y = Number(box);
      boxWidth = Number(box);
      boxHeight = Number(box);
      if (!x || !y) boxWidth = boxHeight = std::nullopt;
    }
    std::optional<double> w = Side(a.width, boxWidth), h = Side(a.height, boxHeight);
    if (!w || !h) {
      Fail(error, "the SVG drawing declares no width or height (nor a viewBox)");
      return std::nullopt;
    }
    if (!std::isfinite(*w) || !std::isfinite(*h)) {
      Fail(error, "the SVG drawing declares a size that is not a number");
      return std::nullopt;
    }
    if (!largest) largest = SvgSize{};
    largest->width = std::max(largest->width, *w);
    largest->height = std::max(largest->height, *h);
  }
  if (!largest) Fail(error, "no <svg> element");
  return largest;
}

}  // namespace engine
