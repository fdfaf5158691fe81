#include "game/frame/text/Phrases.h"

#include <pugixml.hpp>

#include <filesystem>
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
    for (const std::string& form : {p.zh, p.en, RealBreaks(p.zh), RealBreaks(p.en)})
      table->byText.emplace(form, index);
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
  auto it = table.byText.find(std::string(text));
  return it == table.byText.end() ? nullptr : &table.phrases[it->second];
}

constexpr std::string_view kFullWidthColon = "：";

}  // namespace

bool Phrases::IsChinese(std::string_view language) {
  return language == "_ch" || language == "_tch";
}

std::string Phrases::Say(std::string_view text) {
  return Say(text, LanguageManager::chosenLanguage);
}

std::string Phrases::Say(std::string_view text, std::string_view language) {
  const bool chinese = IsChinese(language);
  if (const Phrase* p = Find(text)) {
    const std::string& said = chinese ? p->zh : p->en;
    return text.find('\n') == std::string_view::npos ? said : RealBreaks(said);
  }
  // "Map：activity", or "Map: activity" once said in English.
  for (std::string_view colon : {kFullWidthColon, std::string_view(": ")}) {
    const std::size_t at = text.find(colon);
    if (at == std::string_view::npos) continue;
    const std::string_view head = text.substr(0, at), tail = text.substr(at + colon.size());
    if (!Find(head) && !Find(tail)) break;
    return Say(head, language) + std::string(chinese ? kFullWidthColon : ": ") +
           Say(tail, language);
  }
  return std::string(text);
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
