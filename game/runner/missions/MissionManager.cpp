/*
 * Loads the mission rows from XML and follows the current level's missions through a run. Waking
 * starts the load; OdrediMisiju then picks a row, resets the shared static state and counts the
 * missions asked for. During the run each event brings a count, which updates its label and may
 * mark the mission reached; when none is left, the finish callback runs once. Rows must be loaded
 * before a level is chosen, or that level has no missions.
 */
#include "game/runner/missions/MissionManager.h"

#include <pugixml.hpp>

#include <cmath>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/net/WebRequest.h"
#include "engine/util/BoundedXml.h"
#include "engine/util/ContentFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/missions/MissionKinds.h"

namespace game::runner::missions {

using engine::Log;

namespace {

constexpr int kRowChildren = 29;
constexpr int kNumbers = 14;  // the thirteen targets and the 3-star points
constexpr std::string_view kBossMark = "BOSS STAGE";

using Number = std::int32_t MissionTemplate::*;
// The order is that of the fields in the file, as rows are read by position and tag names are not
// looked at. Child 0 is baboons and child 13 the points; swapping two entries would load wrong
// targets without an error.
constexpr Number kNumberFields[kNumbers] = {
    &MissionTemplate::baboons,           &MissionTemplate::fly_baboons,
    &MissionTemplate::boomerang_baboons, &MissionTemplate::gorilla,
    &MissionTemplate::fly_gorilla,       &MissionTemplate::koplje_gorilla,
    &MissionTemplate::diamonds,          &MissionTemplate::coins,
    &MissionTemplate::distance,          &MissionTemplate::barrels,
    &MissionTemplate::red_diamonds,      &MissionTemplate::blue_diamonds,
    &MissionTemplate::green_diamonds,    &MissionTemplate::points};

using Text = std::string MissionTemplate::*;
// Continues where the numbers end: child 14 is the English text and child 28 the Korean one.
constexpr Text kTextFields[kRowChildren - kNumbers] = {
    &MissionTemplate::description_en,  &MissionTemplate::description_us,
    &MissionTemplate::description_es,  &MissionTemplate::description_ru,
    &MissionTemplate::description_pt,  &MissionTemplate::description_pt_br,
    &MissionTemplate::description_fr,  &MissionTemplate::description_tha,
    &MissionTemplate::description_zh,  &MissionTemplate::description_tzh,
    &MissionTemplate::description_ger, &MissionTemplate::description_it,
    &MissionTemplate::description_srb, &MissionTemplate::description_tur,
    &MissionTemplate::description_kor};

// Keeps elements only, so a comment between two fields does not shift the positions after it. The
// nodes are handles into the document and must not outlive it.
std::vector<pugi::xml_node> Elements(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> out;
  for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_element) out.push_back(c);
  return out;
}

// One row by position; the reason in `why` when it does not read.
std::optional<MissionTemplate> ReadRow(const pugi::xml_node& row, std::string& why) {
  pugi::xml_attribute level = row.attribute("level");
  if (!level) {
    why = "has no \"level\" attribute";
    return std::nullopt;
  }
  auto children = Elements(row);
  // Fewer than 29 fields reject the row; extra ones are ignored.
  if (static_cast<int>(children.size()) < kRowChildren) {
    why = "has " + std::to_string(children.size()) + " of its 29 fields";
    return std::nullopt;
  }
  MissionTemplate t;
  t.level = level.value();
  for (int i = 0; i < kNumbers; ++i) {
    // The field number in the message counts from 0, so "field 7" is coins.
    if (!engine::Strings::TryParseInt(children[i].text().get(), t.*kNumberFields[i])) {
      why = "field " + std::to_string(i) + " is not a whole number";
      return std::nullopt;
    }
  }
  for (int i = kNumbers; i < kRowChildren; ++i)
    t.*kTextFields[i - kNumbers] = children[i].text().get();
  return t;
}

bool IsBossRow(const MissionTemplate& row) {
  // The English text carries the mark too, so a language without it still
  // gets its boss.
  return row.IspisiDescriptionNaIspravnomJeziku().find(kBossMark) != std::string::npos ||
         row.description_en.find(kBossMark) != std::string::npos;
}

}  // namespace

// A folder set beforehand wins over the content folder. It may also be a web address, which the
// loader tells by its "://".
std::string MissionManager::StreamingAssetsPath() {
  if (!streamingAssetsFolder.empty()) return streamingAssetsFolder;
  return (engine::Resources::contentDir() / "StreamingAssets").string();
}

// Null covers a negative index, one past the end and a row that did not read. The pointer goes
// into the vector, so do not keep it across a reload.
const MissionTemplate* MissionManager::Row(int level) {
  if (level < 0 || level >= static_cast<int>(missions.size()) || !missions[level]) return nullptr;
  return &*missions[level];
}

// Searches the scene only while no instance is known, and can still return null.
MissionManager* MissionManager::Instance() {
  if (!instance) instance = engine::FindObjectOfType<MissionManager>(false);
  return instance.Get();
}

void MissionManager::Awake() {
  gameObject()->SetName("MissionManager");
  instance = this;
  // Keeps the object, and with it the running load, alive when the scene changes.
  engine::DontDestroyOnLoad(gameObject());
  StartRoutine(LoadMissions());
}

engine::Routine MissionManager::LoadMissions() {
  std::string folder = StreamingAssetsPath();
  // A web address is joined as plain text, because a filesystem path may use another separator.
  std::string path = folder.find("://") != std::string::npos
                         ? folder + "/" + xmlName
                         : (std::filesystem::path(folder) / xmlName).string();
  Log::Info("path: " + path);
  std::string text;
  if (path.find("://") != std::string::npos) {
    auto request = engine::WebRequest::Get(path);
    request->Send();
    // The load pauses here until the request ends, so a level chosen meanwhile finds no new rows.
    co_await request;
    if (!request->error().empty()) {
      Log::Error("Error reading file from path! " + request->error());
      co_return;
    }
    text = request->text();
  } else {
    auto read = engine::ContentFolder::ReadText(path);
    if (!read) {
      Log::Error("[MissionManager] cannot read " + path);
      co_return;
    }
    text = std::move(*read);
  }
  pugi::xml_document doc;
  std::string why;
  if (!engine::LoadBoundedXml(doc, text, xmlName, &why)) {
    Log::Error("[MissionManager] " + xmlName + " does not parse: " + why);
    co_return;
  }
  auto rows = Elements(doc.document_element());
  totalMissions = static_cast<std::int32_t>(rows.size());
  // Every row gets an empty place first, so an index past a bad row still falls inside the vector
  // and reads as missing. With 10 rows and row 3 bad, the total stays 10, rows 0 to 2 are usable
  // and 3 to 9 are empty.
  missions.assign(rows.size(), std::nullopt);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    missions[i] = ReadRow(rows[i], why);
    if (!missions[i]) {
      Log::Error("[MissionManager] " + xmlName + " row " + std::to_string(i) + " " + why +
                 "; it and the rows after it are left out");
      co_return;
    }
  }
  // Reached only when every row has been read; each earlier exit leaves the flag as it was.
  frame::StagesParser::stagesLoaded = true;
}

// Labels and effects belong to the HUD of the level before, so they are dropped before a new one
// is filled in. Events are ignored until the run is switched on again.
void MissionManager::ClearLevelState() {
  for (const MissionKind& k : MissionKinds()) {
    *k.active = false;
    *k.text = nullptr;
    *k.effects = nullptr;
  }
  reached.fill(false);
  runActivation = false;
}

void MissionManager::OdrediMisiju(int level, bool mapa) {
  postavioFinish = false;
  NumberOfQuests = 0;
  currentLevel = level;
  ClearLevelState();
  const MissionTemplate* row = Row(level);
  if (row) {
    // The single "=" is meant: it stores the flag and tests it at once. A target of 0 or less
    // means not asked for, so a row with 5 barrels and 150 coins gives 2 quests.
    for (const MissionKind& k : MissionKinds())
      if ((*k.active = row->*k.target >= 1)) ++NumberOfQuests;
  } else {
    Log::Error("[MissionManager] no mission row for level index " + std::to_string(level) + " (" +
               std::to_string(missions.size()) + " rows); the level has no missions");
  }
  missionsComplete = false;
  previousDistance = 0;
  points3Stars = row ? row->points : 0;
  frame::StagesParser::bossStage = row && IsBossRow(*row);
  // A level opened on the map only shows its missions; events count in a run alone.
  runActivation = !mapa;
  if (mapa)
    OdrediIkoniceNaMapi(level);
  else if (row)
    OdrediIkonice(level);
}

void MissionManager::Reach(int kind) {
  // Counts keep arriving after the target is met. Without this check each one would lower
  // NumberOfQuests again and end the level with other missions still open.
  if (reached[kind]) return;
  reached[kind] = true;
  --NumberOfQuests;
  const MissionKind& k = MissionKinds()[kind - 1];
  // A mission without a slot has no label and is still reached. For split kinds the target number
  // is a separate label under the same parent and turns green too.
  if (engine::TextMesh* label = k.text->Get()) {
    label->color = engine::Color::green();
    if (engine::Transform* parent = k.split ? label->transform()->parent() : nullptr)
      if (engine::Transform* target = parent->Find("Target Number"))
        if (auto* targetLabel = target->gameObject()->GetComponent<engine::TextMesh>())
          targetLabel->color = engine::Color::green();
  }
  if (k.spawnState) *k.spawnState = 0;
}

// The count is the total so far, not an increase: 3 barrels of 5 show "3/5", while 40 coins show
// "40" beside their target.
void MissionManager::Progress(int kind, int count) {
  if (!runActivation) return;
  const MissionTemplate* row = Row(currentLevel);
  if (!row) return;
  const MissionKind& k = MissionKinds()[kind - 1];
  const int target = row->*k.target;
  // Without this a kind that is not asked for would pass the test below at once, as any count from
  // 0 up is at least 0.
  if (target <= 0) return;
  if (engine::TextMesh* label = k.text->Get()) {
    // The coin count stands beside its target, the others read count/target.
    label->text = std::to_string(count) + (k.split ? "" : "/" + std::to_string(target));
    if (auto* effects = k.effects->Get()) effects->RefreshTextOutline(false, true, true);
  }
  if (count >= target) Reach(kind);
  if (NumberOfQuests <= 0) MissionComplete();
}

// The numbers are those of the kind table, counted from 1. Kind 9 is absent because distance comes
// as a float and has its own method.
void MissionManager::BaboonEvent(int n) { Progress(1, n); }
void MissionManager::Fly_BaboonEvent(int n) { Progress(2, n); }
void MissionManager::Boomerang_BaboonEvent(int n) { Progress(3, n); }
void MissionManager::GorillaEvent(int n) { Progress(4, n); }
void MissionManager::Fly_GorillaEvent(int n) { Progress(5, n); }
void MissionManager::Koplje_GorillaEvent(int n) { Progress(6, n); }
void MissionManager::DiamondEvent(int n) { Progress(7, n); }
void MissionManager::CoinEvent(int n) { Progress(8, n); }
void MissionManager::BarrelEvent(int n) { Progress(10, n); }
void MissionManager::RedDiamondEvent(int n) { Progress(11, n); }
void MissionManager::BlueDiamondEvent(int n) { Progress(12, n); }
void MissionManager::GreenDiamondEvent(int n) { Progress(13, n); }

void MissionManager::DistanceEvent(float d) {
  if (!runActivation) return;
  if (engine::TextMesh* label = distanceText.Get()) {
    label->text = engine::Strings::FormatNumber(d);
    if (auto* effects = distanceTextEffects.Get()) effects->RefreshTextOutline(false, true, true);
  }
  // Pays 10 points at an exact multiple of ten, with or without a distance mission: 30 pays, 30
  // again does not, and 30.5 does not.
  if (d > 0 && std::fmod(d, 10.0f) == 0 && d != previousDistance) {
    if (runLink.addPoints) runLink.addPoints(10);
    previousDistance = d;
  }
  // Only a distance mission is reached by running; a level without one is
  // not won by the distance.
  const MissionTemplate* row = Row(currentLevel);
  if (!row || row->distance <= 0) return;
  if (d >= static_cast<float>(row->distance)) Reach(9);
  if (NumberOfQuests <= 0) MissionComplete();
}

void MissionManager::MissionComplete() {
  // The finish happens once per level; OdrediMisiju clears this flag for the next one.
  if (postavioFinish) return;
  if (runLink.makePlayerInvincible) runLink.makePlayerInvincible();
  if (runLink.disablePause) runLink.disablePause();
  if (runLink.powerUpsOff) runLink.powerUpsOff();
  missionsComplete = true;
  // Set before the finish callback, so an event raised from inside it returns at the check above.
  postavioFinish = true;
  NotifyFinish();
}

void MissionManager::NotifyFinish() {
  if (runLink.finishPlayer) runLink.finishPlayer();
}

}  // namespace game::runner::missions
