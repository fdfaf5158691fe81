#include "engine/frontend/FontLibrary.h"

#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, std::string>& Mapped() {
  static std::map<std::string, std::string> files;
  return files;
}

// One code point from UTF-8 and its byte length; bad bytes read as U+FFFD.
char32_t Next(std::string_view s, std::size_t i, std::size_t& len) {
  auto b = static_cast<unsigned char>(s[i]);
  len = 1;
  if (b < 0x80) return b;
  int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + extra >= s.size()) return 0xFFFD;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c >> 6) != 0x2) return 0xFFFD;
    cp = (cp << 6) | (c & 0x3F);
  }
  len = extra + 1;
  return cp;
}

}  // namespace

FontLibrary::~FontLibrary() {
  for (auto& [key, font] : open_)
    if (font) TTF_CloseFont(font);
}

void FontLibrary::Map(std::string name, std::string file) {
  Mapped()[std::move(name)] = std::move(file);
}

std::string FontLibrary::Family(const std::string& name) {
  if (auto it = families_.find(name); it != families_.end()) return it->second;
  std::string family = name;
  // Looked for only where the file is, so plain names log nothing.
  std::error_code ec;
  if (auto file = Resources::FileFor(name, ".font.json");
      file && std::filesystem::exists(*file, ec))
    if (auto info = Resources::LoadFont(name)) family = info->name;
  return families_[name] = family;
}

TTF_Font* FontLibrary::Face(const std::string& name, int pixels) {
  auto it = Mapped().find(name);
  if (it == Mapped().end()) it = Mapped().find(Family(name));
  TTF_Font* font = it != Mapped().end() ? Open(it->second, pixels) : nullptr;
  return font ? font : Open(kLatinFile, pixels);  // a mapped file that fails: the default
}

TTF_Font* FontLibrary::Fallback(int pixels) { return Open(kChineseFile, pixels); }

TTF_Font* FontLibrary::Open(const std::string& file, int pixels) {
  auto key = std::make_pair(file, pixels);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = failed_.count(file) ? nullptr : TTF_OpenFont(file.c_str(), pixels);
  if (!font && failed_.insert(file).second)
    Log::Error("[FontLibrary] Cannot open font " + file + ": " + TTF_GetError());
  open_[key] = font;
  return font;
}

std::vector<FontLibrary::Segment> FontLibrary::Split(std::string_view utf8, const std::string& name,
                                                     int pixels) {
  std::vector<Segment> out;
  TTF_Font* face = Face(name, pixels);
  TTF_Font* fallback = nullptr;
  bool fallbackTried = false;
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t len = 1;
    char32_t cp = Next(utf8, i, len);
    TTF_Font* font = face;
    bool blank = cp == ' ' || cp == '\t';
    if (blank && !out.empty()) {
      font = out.back().font;
    } else if (!face || !TTF_GlyphIsProvided32(face, cp)) {
      if (!fallbackTried) {
        fallback = Fallback(pixels);
        fallbackTried = true;
      }
      if (fallback && TTF_GlyphIsProvided32(fallback, cp)) font = fallback;
    }
    if (font) {
      if (out.empty() || out.back().font != font) out.push_back({{}, font});
      out.back().text.append(utf8.substr(i, len));
    }
    i += len;
  }
  return out;
}

}  // namespace engine
