/*
 * Turns a level's tile map into objects under this one. Start names the map from the selected
 * level, fills two tables from the templates and starts a routine that fetches the text on a later
 * frame, from disk or a URL. PlaceLevel then hands each tile the reader finds to a callback, which
 * makes it a typed object, a chunk cell or a template copy. Both tables are indexed by gid - 1, so
 * LoadTile has to run before any placing. Read failures travel as text in Fetched, and placed_
 * decides at the end whether the level stays or the menu loads.
 */
#include "game/sidegames/platformer/level/LevelLoader.h"

#include <filesystem>
#include <system_error>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Task.h"
#include "engine/core/Templates.h"
#include "engine/net/WebRequest.h"
#include "engine/util/ContentFolder.h"
#include "game/sidegames/platformer/level/TmxReader.h"
#include "game/sidegames/platformer/objects/MyPathMoverment.h"
#include "game/sidegames/platformer/state/KnightState.h"

namespace game::sidegames::platformer::level {
namespace {

using engine::Log;

bool IsUrl(const std::string& path) { return path.find("://") != std::string::npos; }

std::string TooLarge(std::size_t bytes) {
  return "the file is " + std::to_string(bytes) + " bytes, over the limit of " +
         std::to_string(TmxReader::kMaxBytes);
}

}  // namespace

void LevelLoader::Start() {
  levelname = "map" + std::to_string(state::KnightState::Current().selectedLevel() + 1) + ".tmx";
  LoadTile();
  StartRoutine(LoadLevel(levelname));
}

// Fills tilesList and looks_ in step: slot n describes "tile_sheet_n", which the map calls gid n +
// 1.
void LevelLoader::LoadTile() {
  tilesList.clear();
  looks_.clear();
  for (int n = 0; n < kTileCount; ++n) {
    std::string path = "tile_sheet_" + std::to_string(n);
    engine::GameObject* source =
        engine::Templates::Exists(path) ? engine::Templates::Load(path) : nullptr;
    // A missing template still takes its slot, as a null; skipping it would shift every later gid
    // onto the wrong template.
    tilesList.emplace_back(source);
    // A tile a moving platform picks up by name stays an object of its own.
    const bool ridden =
        source && source->name() + "(Clone)" == objects::MyPathMoverment::kRidingTile;
    // An empty look keeps the tile out of the chunks, so asCell refuses it and CreateTile makes a
    // copy.
    looks_.push_back(source && !ridden ? TileLook::Of(*source) : std::nullopt);
  }
}

std::string LevelLoader::GetFilePath(const std::string& filename) {
  std::string folder = streamingAssetsFolder.empty()
                           ? (engine::Resources::contentDir() / "StreamingAssets").string()
                           : streamingAssetsFolder;
  // A URL needs a forward slash, while a filesystem path joins with the platform's own separator.
  if (IsUrl(folder)) return folder + "/" + filename;
  return (std::filesystem::path(folder) / filename).string();
}

// The path is taken by value so that the coroutine owns it across its suspensions. Exactly one
// field of the result matters: a non-empty error means the text is not to be used.
engine::Task<LevelLoader::Fetched> LevelLoader::Fetch(std::string path) {
  if (IsUrl(path)) {
    auto request = engine::WebRequest::Get(path);
    request->Send();
    co_await request;
    if (!request->error().empty()) co_return Fetched{{}, request->error()};
    if (request->text().size() > TmxReader::kMaxBytes)
      co_return Fetched{{}, TooLarge(request->text().size())};
    co_return Fetched{request->text(), {}};
  }
  co_await engine::NextFrame{};  // as a fetch would, the map arrives on a later frame
  std::error_code ec;
  // The error_code overload reports a missing file without throwing, and the size is checked
  // before any of the text is read into memory.
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) co_return Fetched{{}, "cannot read " + path + ": " + ec.message()};
  if (size > TmxReader::kMaxBytes) co_return Fetched{{}, TooLarge(size)};
  std::optional<std::string> read = engine::ContentFolder::ReadText(path);
  if (!read) co_return Fetched{{}, "cannot read " + path};
  co_return Fetched{std::move(*read), {}};
}

engine::Routine LevelLoader::LoadLevel(std::string filename) {
  Fetched got = co_await Fetch(GetFilePath(filename));
  if (!got.error.empty())
    Log::Error("[LevelLoader] 关卡文件加载失败：" + filename + "，错误：" + got.error);
  else if (got.text.empty())
    Log::Error("[LevelLoader] 关卡文件内容为空：" + filename);
  else
    PlaceLevel(got.text, filename);  // a fault ends the placing; what stands stays
  // Without a single tile there is nothing to stand on.
  if (placed_ == 0) FallBack();
}

bool LevelLoader::PlaceLevel(const std::string& text, const std::string& filename) {
  TileChunks chunks(transform());
  // -1 marks a template not yet used in this map. Its look is added to the chunks at its first
  // cell and the index reused after that.
  std::vector<int> lookOf(looks_.size(), -1);  // a template's look in `chunks`
  // A plain tile is a cell; so is an object's that keeps its template's name
  // (nothing finds it by a name of its own).
  auto asCell = [&](const TmxTile& t) {
    // False here means "not a cell", not a fault: the tile then goes on to CreateTile, which
    // decides whether it is an error.
    if (!(t.cell || t.name.empty()) || t.gid < 1 || t.gid > int(looks_.size()) ||
        !looks_[t.gid - 1])
      return false;
    int& look = lookOf[t.gid - 1];
    if (look < 0) look = chunks.AddLook(*looks_[t.gid - 1]);
    chunks.Add(look, t.x, t.y, t.layer);
    ++placed_;
    return true;
  };
  // Returning false ends the read, with `why` as the reason. A type wins over a gid, and an
  // unknown type still returns true, so it does not stop the map.
  TmxReader reader(kTileCount, [&](const TmxTile& t, std::string& why) {
    if (!t.type.empty()) {
      CreateObject(t.x, t.y, t.type);
      return true;
    }
    return asCell(t) || CreateTile(t.x, t.y, t.gid, t.name, &why);
  });
  bool ok = reader.Read(text);
  // Runs after a failed read too, because the cells added before the fault are kept.
  chunks.Finish();
  _width = reader.width();
  _height = reader.height();
  if (!ok) Log::Error("[LevelLoader] " + filename + " " + reader.error());
  loaded = ok;
  return ok;
}

bool LevelLoader::CreateTile(float x, float y, int tile, const std::string& name,
                             std::string* why) {
  // Gid 0 is an empty cell: it succeeds but does not count in placed_, so a map of zeros still
  // leads back to the menu.
  if (tile == 0) return true;
  engine::GameObject* source =
      tile > 0 && tile <= int(tilesList.size()) ? tilesList[tile - 1].Get() : nullptr;
  if (!source) {
    if (why) *why = "gid " + std::to_string(tile) + " has no tile template";
    return false;
  }
  engine::GameObject* copy =
      engine::Instantiate(source, engine::Vector3{x, y, 0}, engine::Quaternion::identity());
  // Only the presence of a name matters, not its text: gid 7 named "door" becomes "Tile7", and
  // unnamed it stays "tile_sheet_6(Clone)".
  if (!name.empty()) copy->SetName("Tile" + std::to_string(tile));
  copy->transform()->SetParent(transform(), true);
  ++placed_;
  return true;
}

void LevelLoader::CreateObject(float x, float y, const std::string& type) {
  if (!engine::Templates::Exists(type)) {
    Log::Warning("[LevelLoader] " + levelname + ": no object kind \"" + type + "\", skipped");
    return;
  }
  engine::GameObject* copy = engine::Templates::Instantiate(type);
  copy->transform()->SetPosition({x, y, 0});
  copy->transform()->SetParent(transform(), true);
  ++placed_;
}

// Reached only from LoadLevel, so a direct call to PlaceLevel that places nothing leaves the scene
// as it is.
void LevelLoader::FallBack() {
  Log::Error("[LevelLoader] " + levelname + " placed nothing to play; back to " + menuSceneName);
  engine::SceneManager::LoadScene(menuSceneName);
}

}  // namespace game::sidegames::platformer::level
