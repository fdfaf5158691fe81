/*
 * Gathers plain tiles into chunk objects in two stages. TileLook::Of decides whether a template
 * qualifies, AddLook gives it an index and a group, and Add sends each cell through ChunkAt to its
 * chunk. Pictures and odd shapes are written there at once, while boxes as wide as their cell are
 * only marked as bits. Finish has JoinBands turn those bits into boxes before the chunks go
 * active. Looks and groups outlast Finish, so their indices stay valid for later cells.
 */
#include "game/sidegames/platformer/level/TileChunks.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/ShapeListCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TileLayerRenderer.h"

namespace game::sidegames::platformer::level {
namespace {

// A cell stores only a position, so a turn or a scale would be lost.
bool Unturned(const engine::Transform& t) {
  return t.localScale() == engine::Vector3::one() &&
         t.localRotation() == engine::Quaternion::identity();
}

// All solid cells of a chunk share one collider, which leaves no place for a single tile's trigger
// flag or material.
bool Plain(const engine::Collider2D& c) { return !c.isTrigger() && !c.sharedMaterial(); }

}  // namespace

// Accepts exactly one picture and at most one collider, in whatever order the parts come; the
// first thing a cell can't express ends the search with null.
std::optional<TileLook> TileLook::Of(const engine::GameObject& tile) {
  if (!tile.activeSelf() || !Unturned(*tile.transform())) return std::nullopt;
  TileLook look;
  const engine::SpriteRenderer* picture = nullptr;
  bool shaped = false;
  for (const auto& part : tile.components()) {
    engine::Component* c = part.get();
    if (c == tile.transform()) continue;
    if (!c->IsAlive()) return std::nullopt;
    if (auto* r = dynamic_cast<const engine::SpriteRenderer*>(c)) {
      if (picture || !r->enabled() || r->flipX || r->flipY || r->sharedMaterial() ||
          r->drawMode != engine::SpriteDrawMode::Simple)
        return std::nullopt;
      picture = r;
    } else if (auto* box = dynamic_cast<const engine::BoxCollider2D*>(c)) {
      if (shaped || !box->enabled() || !Plain(*box)) return std::nullopt;
      const engine::Vector2 o = box->offset();
      // Half sizes, made positive so the outline always starts at the lower left and runs
      // counterclockwise. Offset (0.5, 0.875) with size (1, 0.25) gives corners from (0, 0.75) to
      // (1, 1).
      const engine::Vector2 h{std::abs(box->size().x) / 2, std::abs(box->size().y) / 2};
      look.boxCenter = o;
      look.boxSize = engine::Vector2{2 * h.x, 2 * h.y};
      look.outline = {{o.x - h.x, o.y - h.y},
                      {o.x + h.x, o.y - h.y},
                      {o.x + h.x, o.y + h.y},
                      {o.x - h.x, o.y + h.y}};
      shaped = true;
    } else if (auto* poly = dynamic_cast<const engine::PolygonCollider2D*>(c)) {
      if (shaped || !poly->enabled() || !Plain(*poly)) return std::nullopt;
      look.outline = poly->points();
      for (engine::Vector2& p : look.outline) p += poly->offset();
      shaped = true;
    } else {
      return std::nullopt;  // a part that answers: the tile stays an object
    }
  }
  if (!picture) return std::nullopt;
  look.sprite = picture->sprite;
  look.color = picture->color;
  look.sortingLayerName = picture->sortingLayerName;
  look.sortingOrder = picture->sortingOrder;
  look.layer = tile.layer();
  look.tag = tile.tag();
  return look;
}

// Groups are only appended, never moved or removed, so the index returned can serve as part of a
// chunk's key.
int TileChunks::GroupOf(const TileLook& look) {
  for (std::size_t g = 0; g < groups_.size(); ++g) {
    const Group& o = groups_[g];
    if (o.layer == look.layer && o.sortingOrder == look.sortingOrder && o.tag == look.tag &&
        o.sortingLayerName == look.sortingLayerName)
      return int(g);
  }
  groups_.push_back({look.layer, look.sortingOrder, look.tag, look.sortingLayerName});
  return int(groups_.size()) - 1;
}

int TileChunks::AddLook(const TileLook& look) {
  Look kind{&look, GroupOf(look), false, 0, 0};
  // Centre 0.5 and width 1 mean x from 0 to 1 exactly. A box with centre y 0.875 and height 0.25
  // then spans 0.75 to 1. One that is narrower or sticks out of the cell is not marked for joining
  // and is added as its own box.
  if (look.boxCenter && look.boxCenter->x == 0.5f && look.boxSize->x == 1) {
    kind.y0 = look.boxCenter->y - look.boxSize->y / 2;
    kind.y1 = look.boxCenter->y + look.boxSize->y / 2;
    kind.spansCell = kind.y0 >= 0 && kind.y1 <= 1 && kind.y1 > kind.y0;
  }
  looks_.push_back(kind);
  return int(looks_.size()) - 1;
}

// Tries the group's last chunk before the map. The reference holds only until the next chunk is
// made, since `chunks_` may then move.
TileChunks::Chunk& TileChunks::ChunkAt(const Key& key) {
  if (lastOf_.size() <= std::size_t(key.group)) lastOf_.resize(key.group + 1, -1);
  int& last = lastOf_[key.group];
  if (last >= 0 && chunks_[last].key == key) return chunks_[last];
  // The index is recorded before the chunk exists, so Make must append exactly one.
  auto [at, made] = indexOf_.try_emplace(key, int(chunks_.size()));
  if (made) Make(key);
  last = at->second;
  return chunks_[last];
}

TileChunks::Chunk& TileChunks::Make(const Key& key) {
  const Group& group = groups_[key.group];
  engine::GameObject* object = engine::GameObject::Create("Tiles");
  object->SetActive(false);  // filled first, alive with the others at Finish
  object->SetLayer(group.layer);
  object->SetTag(group.tag);
  const engine::Vector2 origin{float(key.x * kSide), float(key.y * kSide)};
  object->transform()->SetPosition({origin.x, origin.y, 0});
  object->transform()->SetParent(parent_, true);
  auto* cells = object->AddComponent<engine::TileLayerRenderer>();
  cells->Reserve(128);
  cells->sortingLayerName = group.sortingLayerName;
  cells->sortingOrder = group.sortingOrder;
  chunks_.push_back({key, object, object, cells, nullptr, origin, {}, {}});
  return chunks_.back();
}

void TileChunks::Add(int look, float x, float y, int mapLayer) {
  const Look& kind = looks_[look];
  const TileLook& l = *kind.look;
  const int ix = int(x), iy = int(y);
  const bool onGrid = ix == x && iy == y;  // a grid cell; objects may stand anywhere
  // The shift rounds down like the floor does: x 35 falls in chunk 1 and x -1 in chunk -1, not 0.
  const Key key{onGrid ? ix >> kSideBits : int(std::floor(x / kSide)),
                onGrid ? iy >> kSideBits : int(std::floor(y / kSide)), mapLayer, kind.group};
  Chunk& chunk = ChunkAt(key);
  // Looks may have been added since this chunk was made, so its table grows on demand, with -1 for
  // not used yet.
  if (chunk.brushOf.size() < looks_.size()) chunk.brushOf.resize(looks_.size(), {-1, -1});
  auto& [brush, band] = chunk.brushOf[look];
  if (brush < 0) brush = chunk.cells->AddBrush(l.sprite, l.color);
  const engine::Vector2 at{x - chunk.origin.x, y - chunk.origin.y};
  chunk.cells->AddCell(at, brush);
  ++cells_;
  if (l.outline.empty()) return;
  if (!chunk.solid) chunk.solid = chunk.object->AddComponent<engine::ShapeListCollider2D>();
  if (kind.spansCell && onGrid) {
    // Bands are shared by all looks of the group with the same y0 and y1, so different pictures
    // side by side still join into one box.
    if (band < 0) {
      auto same = std::find_if(chunk.bands.begin(), chunk.bands.end(),
                               [&](const Band& b) { return b.y0 == kind.y0 && b.y1 == kind.y1; });
      band = int(same - chunk.bands.begin());
      if (same == chunk.bands.end()) chunk.bands.push_back(Band{kind.y0, kind.y1});
    }
    // Cell x 35 in chunk 1 sets bit 3. A second solid tile on the same cell sets the same bit and
    // adds no shape.
    chunk.bands[band].rows[iy - key.y * kSide] |= std::uint32_t(1) << (ix - key.x * kSide);
  } else if (l.boxCenter) {
    chunk.solid->AddBox(*l.boxCenter + at, *l.boxSize);
  } else {
    // Moved in a copy, as the look's outline serves every other cell too.
    std::vector<engine::Vector2> outline = l.outline;
    for (engine::Vector2& p : outline) p += at;
    chunk.solid->AddPolygon(outline);
  }
}

void TileChunks::JoinBands(Chunk& chunk) {
  for (Band& band : chunk.bands) {
    // Whole cells: each run of a row taken as far up as every row above has
    // it. Thinner boxes join along their row only.
    const bool whole = band.y0 == 0 && band.y1 == 1;
    std::array<std::uint32_t, kSide>& left = band.rows;
    for (int y = 0; y < kSide; ++y) {
      // Takes the lowest run first: bits 0110 give x 1, width 2 and the mask 0110. Each pass
      // clears at least that run, so the loop ends.
      while (left[y]) {
        const int x = std::countr_zero(left[y]);
        const int width = std::countr_one(left[y] >> x);
        // Shifted in 64 bits because a full row has width 32, which a 32-bit shift can't handle.
        const std::uint32_t run = std::uint32_t(((std::uint64_t(1) << width) - 1) << x);
        int y1 = y + 1;
        while (whole && y1 < kSide && (left[y1] & run) == run) ++y1;
        // Cleared in every row taken, so no cell ends up in two boxes.
        for (int row = y; row < y1; ++row) left[row] &= ~run;
        // A whole-cell run over rows 0 to 2 has y1 3, so it reaches from 0 to 2 + 1 = 3; a plank
        // in row 2 reaches from 2.75 to 3.
        const float bottom = y + band.y0, top = (y1 - 1) + band.y1;
        chunk.solid->AddBox({x + width / 2.0f, (bottom + top) / 2}, {float(width), top - bottom});
      }
    }
  }
  chunk.bands.clear();
}

void TileChunks::Finish() {
  for (Chunk& chunk : chunks_) {
    // The object may have been destroyed since its cells were added; such a chunk is skipped.
    if (!chunk.alive || !chunk.object->IsAlive()) continue;
    if (chunk.solid) JoinBands(chunk);
    chunk.object->SetActive(true);
  }
  // The other two hold indices into `chunks_`, so all three must be emptied together.
  chunks_.clear();
  lastOf_.clear();
  indexOf_.clear();
}

}  // namespace game::sidegames::platformer::level
