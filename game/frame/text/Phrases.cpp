#include "game/frame/text/Phrases.h"

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/util/BoundedXml.h"
#include "game/frame/text/LanguageManager.h"

namespace game::frame {

namespace {

struct Phrase {
  std::string en;
  std::string zh;
  std::string voice;
};

struct Table {
  std::filesystem::path contentDir;  // the folder it was read from
  std::vector<Phrase> phrases;
  std::unordered_map<std::string, std::size_t> byText;  // either form -> phrase
  std::size_t longest = 0;  // of the forms: a longer text is in no phrase
};

// The content writes line breaks in a guide line as "\\n"; a screen that has
// turned them into real ones finds the phrase all the same.
std::string RealBreaks(std::string text) {
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
    text.replace(at, 2, "\n");
  return text;
}

std::unique_ptr<Table>& Loaded() {
  static std::unique_ptr<Table> table;
  return table;
}

std::unique_ptr<Table> Load() {
  auto table = std::make_unique<Table>();
  table->contentDir = engine::Resources::contentDir();
  const std::string path(Phrases::kPhrasesPath);
  std::optional<std::string> xml = engine::Resources::LoadText(path);
  pugi::xml_document doc;
  std::string why;
  if (!xml) {
    engine::Log::Warning("[Phrases] no phrase table at " + path + ": texts stay as written");
    return table;
  }
  if (!engine::LoadBoundedXml(doc, *xml, path, &why)) {
    engine::Log::Warning("[Phrases] " + path + " does not parse (" + why +
                         "): texts stay as written");
    return table;
  }
  for (pugi::xml_node node : doc.document_element().children("Phrase")) {
    Phrase p{node.attribute("en").value(), node.attribute("zh").value(),
             node.attribute("voice").value()};
    if (p.en.empty() || p.zh.empty()) {
      engine::Log::Warning("[Phrases] a phrase lacks a form: \"" + p.en + p.zh + "\"");
      continue;
    }
    const std::size_t index = table->phrases.size();
    for (const std::string& form : {p.zh, p.en, RealBreaks(p.zh), RealBreaks(p.en)}) {
      table->longest = std::max(table->longest, form.size());
      table->byText.emplace(form, index);
    }
    table->phrases.push_back(std::move(p));
  }
  return table;
}

const Table& Current() {
  auto& table = Loaded();
  // Read again when the content folder has changed (a test's own content).
  if (!table || table->contentDir != engine::Resources::contentDir()) table = Load();
  return *table;
}

const Phrase* Find(std::string_view text) {
  const Table& table = Current();
  if (text.size() > table.longest) return nullptr;
  auto it = table.byText.find(std::string(text));
  return it == table.byText.end() ? nullptr : &table.phrases[it->second];
}

constexpr std::string_view kFullWidthColon = "：";
constexpr std::string_view kHalfWidthColon = ": ";  // "Map：activity" once said in English

void AppendPhrase(std::string& out, std::string_view text, const Phrase& p, bool chinese) {
  const std::string& said = chinese ? p.zh : p.en;
  if (text.find('\n') == std::string_view::npos)
    out += said;
  else
    out += RealBreaks(said);
}

// Appends `text` said in `language` to `out`: the whole text when the table
// has it, else part by part at its colons ("Map：activity"), walking along
// the text once, so a long text of many colons costs only its length.
void SayInto(std::string& out, std::string_view text, std::string_view language,
             std::initializer_list<std::string_view> colons) {
  const bool chinese = Phrases::IsChinese(language);
  std::vector<std::string_view> left(colons);  // kinds still found further on
  for (;;) {
    if (const Phrase* p = Find(text)) return AppendPhrase(out, text, *p, chinese);
    std::size_t at = std::string_view::npos;
    std::string_view colon;
    while (!left.empty() && (at = text.find(left.front())) == std::string_view::npos)
      left.erase(left.begin());  // not in this tail, so in none after it
    if (left.empty()) break;
    colon = left.front();
    const std::string_view head = text.substr(0, at), tail = text.substr(at + colon.size());
    if (!Find(head) && !Find(tail)) break;
    // The head holds no colon of this kind; only the half-width kind is left in it.
    if (colon == kFullWidthColon)
      SayInto(out, head, language, {kHalfWidthColon});
    else if (const Phrase* p = Find(head))
      AppendPhrase(out, head, *p, chinese);
    else
      out += head;
    out += chinese ? kFullWidthColon : kHalfWidthColon;
    text = tail;
  }
  out += text;
}

}  // namespace

bool Phrases::IsChinese(std::string_view language) {
  return language == "_ch" || language == "_tch";
}

std::string Phrases::Say(std::string_view text) {
  return Say(text, LanguageManager::chosenLanguage);
}

std::string Phrases::Say(std::string_view text, std::string_view language) {
  std::string said;
  SayInto(said, text, language, {kFullWidthColon, kHalfWidthColon});
  return said;
}

std::string Phrases::VoiceOf(std::string_view text) {
  return VoiceOf(text, LanguageManager::chosenLanguage);
}

std::string Phrases::VoiceOf(std::string_view text, std::string_view language) {
  const Phrase* p = Find(text);
  if (!p || p->voice.empty()) return "";
  return std::string(kVoiceFolder) + (IsChinese(language) ? "zh/" : "") + p->voice;
}

void Phrases::Reload() { Loaded().reset(); }

}  // namespace game::frame
