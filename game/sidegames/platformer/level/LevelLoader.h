#pragma once
// Builds the selected level's tiles from its tile map "map" + (level + 1) +
// ".tmx" in the streaming assets, as children of this object: a grid cell
// whose "tile_sheet_" template only draws and maybe stands solid becomes a
// cell of a "Tiles" chunk (see TileChunks), and so does such an object that
// keeps the template's name; other tiles (spikes, the gate, the tiles moving
// platforms pick up, named objects) are a copy of their template, and a
// typed object a copy of the template it names (the knowledge objects, say,
// which a higher folder registers).
// A fault in the map is logged and ends the placing, the tiles placed before
// it kept; a level left without a single tile goes back to the menu.
//
//   auto* loader = engine::GameObject::Create("Level")->AddComponent<LevelLoader>();
//   // Start: LoadTile, then the routine LoadLevel(levelname)
//   loader->PlaceLevel(text, "map1.tmx");  // the same walk on text at hand
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/sidegames/platformer/level/TileChunks.h"

namespace game::sidegames::platformer::level {

class LevelLoader : public engine::Behaviour<LevelLoader> {
 public:
  static constexpr int kTileCount = 165;
  // Tests point this elsewhere (a folder or a URL); empty: content's "StreamingAssets".
  inline static std::string streamingAssetsFolder;
  std::string menuSceneName = "KnightMenu";  // where a level with nothing placed leads

  std::string levelname;
  std::vector<engine::Ref<engine::GameObject>> tilesList;
  int _height = 0;
  int _width = 0;
  bool loaded = false;  // the whole map is placed

  void LoadTile();
  engine::Routine LoadLevel(std::string filename);
  // False, with the reason, when gid names no template.
  bool CreateTile(float x, float y, int tile, const std::string& name, std::string* why = nullptr);
  // A typed map object: a copy of the template of that name. A kind this game
  // does not know is skipped with a warning, the level still playable.
  void CreateObject(float x, float y, const std::string& type);
  static std::string GetFilePath(const std::string& filename);
  // Places every tile of `text`; false (logged, naming `filename`) at the first fault.
  bool PlaceLevel(const std::string& text, const std::string& filename);
  // Tiles and objects placed so far, a chunk's cells one each.
  int placed() const { return placed_; }

  void Start() override;

 private:
  struct Fetched {
    std::string text, error;
  };
  engine::Task<Fetched> Fetch(std::string path);
  void FallBack();
  int placed_ = 0;
  // Per template, what it draws and how it collides when it can be a cell.
  std::vector<std::optional<TileLook>> looks_;
};

}  // namespace game::sidegames::platformer::level
