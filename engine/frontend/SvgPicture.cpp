#include "engine/frontend/SvgPicture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/frontend/SvgSize.h"

namespace engine {

bool SvgPicture::IsSvg(std::span<const std::uint8_t> bytes) {
  const std::size_t n = std::min<std::size_t>(bytes.size(), 1024);
  std::string_view head(reinterpret_cast<const char*>(bytes.data()), n);
  return head.find("<svg") != std::string_view::npos;
}

std::optional<TextureData> SvgPicture::Decode(std::span<const std::uint8_t> bytes,
                                              std::string* error) {
  if (!IsSvg(bytes)) {  // refused here, before SDL keeps an error text for it
    if (error) *error = "not an SVG drawing";
    return std::nullopt;
  }
  // The declared size is checked first: the rasteriser allocates the whole
  // picture before anything else could refuse it.
  std::string why;
  std::optional<SvgSize> size = SvgSize::Read(bytes, &why);
  if (size && (std::ceil(size->width) > TextureData::MaxDimension ||
               std::ceil(size->height) > TextureData::MaxDimension))
    why = "the SVG drawing declares " + std::to_string(std::llround(std::min(size->width, 1e15))) +
          " x " + std::to_string(std::llround(std::min(size->height, 1e15))) +
          " pixels, more than " + std::to_string(TextureData::MaxDimension) + " a side";
  else if (size)
    why.clear();
  if (!why.empty()) {
    if (error) *error = why;
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  SDL_Surface* rgba =
      loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  if (!rgba || rgba->w < 1 || rgba->h < 1 || rgba->w > TextureData::MaxDimension ||
      rgba->h > TextureData::MaxDimension) {
    if (error) *error = std::string("SVG decode failed: ") + IMG_GetError();
    if (rgba) SDL_FreeSurface(rgba);
    return std::nullopt;
  }
  TextureData out{rgba->w, rgba->h, std::vector<std::uint8_t>(std::size_t(rgba->w) * rgba->h * 4)};
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.rgba.data() + std::size_t(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                std::size_t(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace engine
