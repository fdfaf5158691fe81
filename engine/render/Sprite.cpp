/*
 * Builds sprites from descriptors or from run-time textures, and derives their size and box in
 * world units. Load passes a found descriptor to FromInfo and otherwise returns a placeholder,
 * while Create answers bad arguments with null. A descriptor sprite carries a picture path but no
 * texture; a created one carries the texture but no path.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Log.h"
#include "engine/util/ResourceDescriptors.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  if (auto info = ResourceDescriptors::LoadSprite(path)) return FromInfo(*info);
  Log::Error("[Sprite] Missing sprite " + std::string(path) + "; using a placeholder");
  auto s = std::make_shared<Sprite>();
  s->name = path;
  s->rect = {0, 0, 100, 100};
  s->placeholder = true;
  return s;
}

std::shared_ptr<Sprite> Sprite::FromInfo(const SpriteInfo& info) {
  auto s = std::make_shared<Sprite>();
  auto slash = info.path.find_last_of('/');
  s->name = slash == std::string::npos ? info.path : info.path.substr(slash + 1);
  s->textureName = info.image.empty() ? info.path : info.image;
  if (!info.image.empty()) {
    auto folder = info.path.find_last_of('/');
    // The image is relative to the descriptor's folder: "ui/monkey" with "monkey.png" gives
    // "ui/monkey.png". The + 1 keeps the slash.
    s->image =
        folder == std::string::npos ? info.image : info.path.substr(0, folder + 1) + info.image;
  }
  s->rect = {0, 0, static_cast<float>(info.width), static_cast<float>(info.height)};
  // Zero or less falls back to 100, which keeps size() from dividing by zero.
  s->pixelsPerUnit = info.pixelsPerUnit > 0 ? info.pixelsPerUnit : 100;
  s->pivot = {info.pivot[0], info.pivot[1]};
  s->border = info.border;
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    Log::Error("[Sprite] Create: no texture");
    return nullptr;
  }
  // The far edges may touch the texture's border: on a 2 x 1 texture {0, 0, 2, 1} passes, while
  // {1, 0, 2, 1} reaches x = 3 and fails.
  bool inside = rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
                rect.xMax() <= texture->width() && rect.yMax() <= texture->height();
  if (!inside || pixelsPerUnit <= 0) {
    Log::Error("[Sprite] Create: rect or pixelsPerUnit out of range for texture \"" +
               texture->name + "\"");
    return nullptr;
  }
  auto s = std::make_shared<Sprite>();
  s->name = texture->name;
  s->textureName = texture->name;
  // The move empties the local pointer, so the names have to be read from it first.
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

Vector2 Sprite::size() const { return rect.size() / pixelsPerUnit; }

Vector2 Sprite::pivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }

Bounds Sprite::bounds() const {
  Vector2 s = size();
  Vector3 lo{-pivot.x * s.x, -pivot.y * s.y, 0};
  return Bounds::FromMinMax(lo, lo + Vector3(s));
}

}  // namespace engine
