/*
 * Turns a font name and a text into runs that SDL_ttf can draw. Split resolves the name through
 * Face, then asks Drawing about the code points, and both get their faces through Open, which
 * caches them by file and pixel size. Open stamps a face with the frame counter that EndFrame
 * advances, so asking for a face is what keeps it open. The name mapping is shared by all
 * libraries, while the caches belong to one object.
 */
#include "engine/frontend/FontLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

std::map<std::string, std::string>& Mapped() {
  static std::map<std::string, std::string> files;
  return files;
}

// Marks that shape their neighbours (a joiner, an emoji's colour or text
// selector): without shaping they have nothing to show.
bool IsInvisible(char32_t cp) {
  return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F);
}

}  // namespace

// SDL_ttf needs its fonts closed before TTF_Quit, so the library must be destroyed before that
// call.
FontLibrary::~FontLibrary() {
  for (auto& [key, face] : open_)
    if (face.font) TTF_CloseFont(face.font);
}

void FontLibrary::EndFrame() {
  std::erase_if(open_, [this](auto& entry) {
    // A face last asked for in frame 0 is kept while frame_ is 600 and closes in the call where it
    // is 601.
    if (frame_ - entry.second.lastUsed <= kKeepFrames) return false;
    if (entry.second.font) TTF_CloseFont(entry.second.font);
    return true;
  });
  ++frame_;
}

void FontLibrary::Map(std::string name, std::string file) {
  Mapped()[std::move(name)] = std::move(file);
}

std::string FontLibrary::Family(const std::string& name) {
  if (name.empty()) return name;  // no font named: the default face, nothing to look up
  if (auto it = families_.find(name); it != families_.end()) return it->second;
  std::string family = name;
  // Looked for only where the file is, so plain names log nothing.
  std::error_code ec;
  if (auto file = Resources::FileFor(name, ".font.json");
      file && std::filesystem::exists(*file, ec))
    if (auto info = Resources::LoadFont(name)) family = info->name;
  // A name without a resource is stored as its own family, so the disk is searched once per name.
  return families_[name] = family;
}

TTF_Font* FontLibrary::Face(const std::string& name, int pixels) {
  auto it = Mapped().find(name);
  // Family is asked only when the name itself is not mapped, so a direct mapping wins.
  if (it == Mapped().end()) it = Mapped().find(Family(name));
  TTF_Font* font = it != Mapped().end() ? Open(it->second, pixels) : nullptr;
  return font ? font : Open(kLatinFile, pixels);  // a mapped file that fails: the default
}

TTF_Font* FontLibrary::Fallback(int pixels) { return Open(kChineseFile, pixels); }

TTF_Font* FontLibrary::Symbols(int pixels) { return Open(kSymbolFile, pixels); }

TTF_Font* FontLibrary::Open(const std::string& file, int pixels) {
  auto key = std::make_pair(file, pixels);
  if (auto it = open_.find(key); it != open_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  TTF_Font* font = failed_.count(file) ? nullptr : TTF_OpenFont(file.c_str(), pixels);
  // Failure is kept per file, not per size: a file that failed at 16 pixels is not tried at 24,
  // and insert reports a new entry just once, hence one log line.
  if (!font && failed_.insert(file).second)
    Log::Error("[FontLibrary] Cannot open font " + file + ": " + TTF_GetError());
  open_[key] = {font, frame_};
  return font;
}

std::vector<FontLibrary::Segment> FontLibrary::Split(std::string_view utf8, const std::string& name,
                                                     int pixels) {
  std::vector<Segment> out;
  TTF_Font* face = Face(name, pixels);
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    char32_t cp = Strings::NextCodePoint(utf8, i);
    if (IsInvisible(cp)) continue;  // some faces draw these as a labelled box
    // Stays the choice when no face has the glyph, so the character still reaches the output; it
    // is dropped only when this face is null.
    TTF_Font* font = face;
    const bool blank = cp == ' ' || cp == '\t';
    if (blank && !out.empty()) {
      font = out.back().font;
    } else if (TTF_Font* drawing = Drawing(face, cp, pixels)) {
      font = drawing;
    }
    if (font) {
      if (out.empty() || out.back().font != font) out.push_back({{}, font});
      out.back().text.append(utf8.substr(start, i - start));
    }
  }
  return out;
}

TTF_Font* FontLibrary::Drawing(TTF_Font* face, char32_t cp, int pixels) {
  if (face && TTF_GlyphIsProvided32(face, cp)) return face;
  // The list is built before the loop starts, so both faces are opened and stamped even when the
  // first has the glyph.
  for (TTF_Font* other : {Fallback(pixels), Symbols(pixels)})
    if (other && TTF_GlyphIsProvided32(other, cp)) return other;
  return nullptr;
}

}  // namespace engine
