// The stars-and-stages document and the loading tips of StagesParser.
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/SystemInfo.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/util/BoundedXml.h"
#include "engine/util/Files.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"

namespace game::frame {
namespace {

using engine::PlayerPrefs;
using Keys = PlayerPrefsKeys;

std::vector<pugi::xml_node> Children(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) out.push_back(c);
  return out;
}

// A level's stars: -1 (locked) to 3.
bool StarsInRange(int stars) { return stars >= -1 && stars <= 3; }

// Without indentation: a stored document of any depth saves in linear size.
std::string Serialise(const pugi::xml_document& doc) {
  std::ostringstream out;
  doc.save(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace

std::string StagesParser::StagesDocumentFromRecords() {
  pugi::xml_document doc;
  pugi::xml_node root = doc.append_child("StarsAndStages");
  for (const Set& world : SetsInGame) {
    pugi::xml_node w = root.append_child("World");
    w.append_attribute("id").set_value(world.setID.c_str());
    w.append_attribute("req").set_value(world.starRequirement);
    for (int l = 0; l < world.stagesOnSet; ++l) {
      const int stars = world.GetStarOnStage(l);
      w.append_child("Level").text().set(StarsInRange(stars) ? stars : -1);
    }
  }
  return Serialise(doc);
}

void StagesParser::RepairStoredStages(const std::string& why) {
  engine::Log::Error("[StagesParser] stored stars-and-stages " + why +
                     ", rewritten from the valid records");
  PlayerPrefs::SetString(Keys::STARS_AND_STAGES, StagesDocumentFromRecords());
  PlayerPrefs::Save();
}

std::string StagesParser::PackagedXmlPath() const {
  if (xmlName.empty()) return {};
  return (engine::Resources::contentDir() / "StreamingAssets" / xmlName).string();
}

std::string StagesParser::PersistentXmlPath() const {
  if (xmlName.empty()) return {};
  return (std::filesystem::path(engine::SystemInfo::persistentDataPath()) / xmlName).string();
}

void StagesParser::CallSave() { StartRoutine("SaveStages"); }
void StagesParser::CallLoad() { StartRoutine("LoadStages"); }

engine::Task<std::optional<std::string>> StagesParser::FetchStagesText(bool logged) {
  std::optional<std::string> text;
  std::string path;
  const std::string persistent = PersistentXmlPath();
  std::error_code missing;
  if (PlayerPrefs::HasKey(Keys::FIRST_SAVE_18819) && std::filesystem::exists(persistent, missing)) {
    path = persistent;
    if (logged) engine::Log::Info("usao i pokusao: " + path);
  } else if (PlayerPrefs::HasKey(Keys::STARS_AND_STAGES)) {
    prefs = true;
    text = PlayerPrefs::GetString(Keys::STARS_AND_STAGES);
    if (logged) engine::Log::Info("result je (iz load stages): " + *text);
  } else {
    path = PackagedXmlPath();
  }
  if (path.find("://") != std::string::npos) {
    if (logged) engine::Log::Info("koliko puta ovde");
    auto request = engine::WebRequest::Get(path);
    request->SetTimeout(kProbeTimeoutSeconds);
    request->Send();
    co_await request;
    if (request->result() == engine::WebRequest::Result::Success) {
      text = request->text();
      if (logged) engine::Log::Info("result: " + *text);
    } else {
      engine::Log::Error("Error se desio: " + request->error() + ", " + path);
    }
    co_return text;
  }
  if (prefs) co_return text;
  if (logged) engine::Log::Info("Usao u persistent data");
  if (path.empty()) {
    // Without the marker the sources fall through to the key or the packaged
    // file; a restart that would meet the same empty path is not made.
    if (logged && PlayerPrefs::HasKey(Keys::FIRST_SAVE_18819)) {
      engine::Log::Info("Uleteo ovde, prazna staza, brisi key");
      PlayerPrefs::DeleteKey(Keys::FIRST_SAVE_18819);
      restartLoad_ = true;
    } else {
      engine::Log::Error("[StagesParser] no stars-and-stages source to read");
    }
    co_return text;
  }
  text = engine::ReadWholeFile(path);
  if (!text) engine::Log::Error("[StagesParser] cannot read " + path);
  co_return text;
}

engine::Routine StagesParser::LoadStages() {
  const bool hasMarker = PlayerPrefs::HasKey(Keys::FIRST_SAVE_18819);
  engine::Log::Info(hasMarker ? "Ima key firstSave18819" : "NEMA key firstSave18819");
  const bool wasLoaded = stagesLoaded;
  stagesLoaded = false;
  engine::Log::Info("Streaming assets: " + PackagedXmlPath());
  engine::Log::Info("Persistent data: " + PersistentXmlPath());
  restartLoad_ = false;
  const std::optional<std::string> text = co_await FetchStagesText(true);
  if (restartLoad_) {
    stagesLoaded = wasLoaded;  // the next run falls back to it if it fails too
    StartRoutine("LoadStages");
    co_return;
  }

  const bool fromKey = prefs;
  pugi::xml_document doc;
  pugi::xml_node root;
  if (text && engine::LoadBoundedXml(doc, *text, "stars and stages"))
    root = doc.document_element();
  if (!root) {
    // A failed load changes nothing, so what the store had stays usable; a
    // corrupt stored value is replaced so that later saves can succeed.
    engine::Log::Error("[StagesParser] stars-and-stages document could not be read");
    if (fromKey) RepairStoredStages("unreadable");
    stagesLoaded = wasLoaded;
    prefs = false;
    co_return;
  }
  bool repair = false;
  std::vector<pugi::xml_node> worlds = Children(root);
  totalSets = static_cast<int>(worlds.size());
  SetsInGame.clear();
  for (const pugi::xml_node& worldNode : worlds) {
    std::vector<pugi::xml_node> levels = Children(worldNode);
    Set world(static_cast<int>(levels.size()));
    world.setID = worldNode.attribute("id").as_string();
    int req = 0;
    if (!engine::Strings::TryParseInt(worldNode.attribute("req").as_string(), req))
      engine::Log::Error("[StagesParser] world " + world.setID + " has no readable req");
    world.starRequirement = req;
    world.totalStarsInStage += 3 * static_cast<int>(levels.size());
    for (std::size_t l = 0; l < levels.size(); ++l) {
      int stars = 0;
      if (engine::Strings::TryParseInt(levels[l].text().as_string(), stars) &&
          StarsInRange(stars)) {
        world.SetStarOnStage(static_cast<int>(l), stars);
      } else {
        engine::Log::Error("[StagesParser] unreadable stars of level " + std::to_string(l + 1) +
                           " in world " + world.setID);
        repair = true;
      }
    }
    SetsInGame.push_back(std::move(world));
  }
  RecountWorldStars();
  if (repair && fromKey) RepairStoredStages("held unreadable stars");
  stagesLoaded = true;
  prefs = false;
}

engine::Routine StagesParser::SaveStages() {
  const std::optional<std::string> text = co_await FetchStagesText(false);
  pugi::xml_document doc;
  pugi::xml_node root;
  if (text && engine::LoadBoundedXml(doc, *text, "stars and stages"))
    root = doc.document_element();
  if (!root) {
    // The records hold every star; the broken template must not keep them unsaved.
    engine::Log::Error("[StagesParser] stars-and-stages template could not be read, "
                       "saved from the records");
    doc.load_string(StagesDocumentFromRecords().c_str());
    root = doc.document_element();
  }
  std::vector<pugi::xml_node> worlds = Children(root);
  for (std::size_t w = 0; w < SetsInGame.size() && w < worlds.size(); ++w) {
    std::vector<pugi::xml_node> levels = Children(worlds[w]);
    const Set& world = SetsInGame[w];
    for (int l = 0; l < world.stagesOnSet && l < static_cast<int>(levels.size()); ++l)
      levels[l].text().set(std::to_string(world.GetStarOnStage(l)).c_str());
  }
  if (PlayerPrefs::HasKey(Keys::FIRST_SAVE_18819)) {
    engine::Log::Info("brisem iz persistent data xml");
    PlayerPrefs::DeleteKey(Keys::FIRST_SAVE_18819);
  }
  PlayerPrefs::SetString(Keys::STARS_AND_STAGES, Serialise(doc));
  PlayerPrefs::Save();
  MarkSaved();
  prefs = false;
}

void StagesParser::UcitajLoadingPoruke() {
  const std::string path = std::string(kTipsPath) + LanguageManager::chosenLanguage;
  std::optional<std::string> text = engine::Resources::LoadText(path);
  pugi::xml_document doc;
  if (!text || !engine::LoadBoundedXml(doc, *text, path) || !doc.document_element()) {
    engine::Log::Error("[StagesParser] loading tips missing or unreadable: " + path);
    return;
  }
  std::vector<pugi::xml_node> tips = Children(doc.document_element());
  for (const pugi::xml_node& tip : tips) {
    int picture = 0;
    if (!engine::Strings::TryParseInt(tip.attribute("redniBroj").as_string(), picture))
      engine::Log::Error("[StagesParser] tip without a picture number in " + path);
    RedniBrojSlike.push_back(picture);
  }
  if (tips.size() < static_cast<std::size_t>(kTipsRead))
    engine::Log::Error("[StagesParser] " + path + " holds " + std::to_string(tips.size()) +
                       " tips, " + std::to_string(kTipsRead) + " expected");
  for (std::size_t i = 0; i < tips.size() && i < static_cast<std::size_t>(kTipsRead); ++i)
    LoadingPoruke.push_back(tips[i].text().as_string());
}

}  // namespace game::frame
