/*
 * Registers, under each tile's name, a factory that builds the matching game object. The tile
 * number alone decides the result: its remainder by the number of kinds picks the picture and the
 * collider, its quotient the tint. Sizes and offsets are in cells, measured from the tile's
 * bottom-left corner.
 */
#include "game/sidegames/platformer/level/TileTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platformer/KillOnTouch.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/platformer/objects/FinishGame.h"

namespace game::sidegames::platformer::level {
using objects::FinishGame;

namespace {

using engine::GameObject;
using engine::Vector2;
namespace kit = engine::platformer;

// Indexed by the value of TileKind, so the order must follow the enum: Spikes is 6 and finds
// "spikes". A kind added in one place needs its entry in the other.
const char* const kPictures[kTileKinds] = {
    "ground_top", "ground_fill", "wall",  "brick",  "plank", "box",   "spikes", "slope_right",
    "slope_left", "metal",       "grass", "flower", "bush",  "cloud", "gate"};

// Light tints, so every theme keeps the drawings readable.
const engine::Color kThemes[kTileThemes] = {
    {1, 1, 1, 1},          {0.85f, 0.93f, 1, 1},   {1, 0.92f, 0.75f, 1},
    {0.9f, 0.9f, 0.9f, 1}, {0.85f, 1, 0.85f, 1},   {1, 0.85f, 0.85f, 1},
    {0.95f, 0.9f, 1, 1},   {1, 1, 0.8f, 1},        {0.8f, 0.95f, 0.95f, 1},
    {1, 0.9f, 0.95f, 1},   {0.92f, 0.92f, 0.8f, 1}};

void Solid(GameObject* tile, Vector2 size, Vector2 offset, int layer) {
  tile->SetLayer(layer);
  auto* box = tile->AddComponent<engine::BoxCollider2D>();
  box->SetSize(size);
  box->SetOffset(offset);
}

// Both triangles keep the whole bottom edge. Going up to the right, the walkable side runs from
// (0, 0) to (1, 1); otherwise it falls from (0, 1) to (1, 0).
void Slope(GameObject* tile, bool upRight) {
  tile->SetLayer(kit::kGroundLayer);
  auto* poly = tile->AddComponent<engine::PolygonCollider2D>();
  if (upRight)
    poly->SetPoints({{0, 0}, {1, 0}, {1, 1}});
  else
    poly->SetPoints({{0, 0}, {1, 0}, {0, 1}});
}

void Body(GameObject* tile, TileKind kind) {
  switch (kind) {
    case TileKind::Wall:
      tile->SetTag("wall");  // the knight shows its climbing picture against it
      Solid(tile, {1, 1}, {0.5f, 0.5f}, kit::kGroundLayer);
      break;
    case TileKind::GroundTop:
    case TileKind::GroundFill:
    case TileKind::Brick:
    case TileKind::Box:
    case TileKind::Metal:
      Solid(tile, {1, 1}, {0.5f, 0.5f}, kit::kGroundLayer);
      break;
    case TileKind::OneWay:
      // The box is centred on its offset, so it fills only the cell's top quarter, y 0.75 to 1.
      Solid(tile, {1, 0.25f}, {0.5f, 0.875f}, kit::kOneWayLayer);
      break;
    case TileKind::Spikes: {
      auto* box = tile->AddComponent<engine::BoxCollider2D>();
      // Smaller than the cell, x 0.1 to 0.9 and y 0 to 0.4, so touching the cell's edge is not yet
      // a hit.
      box->SetSize({0.8f, 0.4f});
      box->SetOffset({0.5f, 0.2f});
      box->SetIsTrigger(true);
      tile->AddComponent<kit::KillOnTouch>();
      tile->SetTag("Deadly");
      break;
    }
    case TileKind::Gate: {
      // The level's end: it lets the knight finish once the princess is saved.
      auto* box = tile->AddComponent<engine::BoxCollider2D>();
      // Two cells high, reaching through the cell above the gate's own.
      box->SetSize({1, 2});
      box->SetOffset({0.5f, 1});
      box->SetIsTrigger(true);
      tile->AddComponent<FinishGame>();
      break;
    }
    case TileKind::SlopeUpRight:
      Slope(tile, true);
      break;
    case TileKind::SlopeUpLeft:
      Slope(tile, false);
      break;
    default:
      break;  // decorations are only drawn
  }
}

// Needs n from 0 to 164, since it indexes both tables unchecked. For n = 47, 47 % 15 = 2 gives
// Wall and 47 / 15 = 3 the fourth tint.
GameObject* BuildTile(int n) {
  TileKind kind = KindOfTile(n);
  auto* tile = GameObject::Create("tile_sheet_" + std::to_string(n));
  auto* r = tile->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(std::string("Platformer/Tiles/") + kPictures[int(kind)]);
  r->color = kThemes[n / kTileKinds];
  r->sortingOrder = kind == TileKind::Cloud ? -5 : 0;
  Body(tile, kind);
  return tile;
}

}  // namespace

void RegisterTileTemplates() {
  for (int n = 0; n < kTileKinds * kTileThemes; ++n) {
    std::string path = "tile_sheet_" + std::to_string(n);
    // A name already registered keeps its template, so calling this again adds nothing.
    if (!engine::Templates::Exists(path))
      engine::Templates::Register(path, [n] { return BuildTile(n); });
  }
}

}  // namespace game::sidegames::platformer::level
