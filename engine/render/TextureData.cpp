#include "engine/render/TextureData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

#include "engine/render/ImageHeader.h"

namespace engine {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::optional<TextureData> Refuse(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return std::nullopt;
}

// SDL's error text, which is empty rather than null when none was set; kept
// defensive all the same, since a null char* into std::string is a crash.
std::string SdlError() {
  const char* text = SDL_GetError();
  return text && *text ? text : "unknown error";
}

// Decodes through SDL_image (libpng, libjpeg) and converts to RGBA bytes in
// memory order, whatever layout the decoder chose.
Surface DecodeSurface(std::span<const std::uint8_t> bytes, ImageHeader::Format format) {
  SDL_ClearError();
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return nullptr;
  const char* type = format == ImageHeader::Format::Png ? "PNG" : "JPG";
  Surface decoded(IMG_LoadTyped_RW(source, /*freesrc=*/1, type));
  if (!decoded) return nullptr;
  // PNGs with alpha come out as RGBA already; a copy of a large picture is
  // memory worth saving.
  if (decoded->format->format == SDL_PIXELFORMAT_RGBA32) return decoded;
  return Surface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

TextureData CopyRows(SDL_Surface* surface) {
  TextureData texture;
  texture.width = surface->w;
  texture.height = surface->h;
  std::size_t row = static_cast<std::size_t>(surface->w) * 4;
  texture.rgba.resize(row * static_cast<std::size_t>(surface->h));
  SDL_LockSurface(surface);
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(texture.rgba.data() + row * y,
                pixels + static_cast<std::size_t>(surface->pitch) * y, row);
  SDL_UnlockSurface(surface);
  return texture;
}

}  // namespace

std::optional<TextureData> TextureData::Decode(std::span<const std::uint8_t> bytes,
                                               std::string* error) {
  std::optional<ImageHeader::Format> format = ImageHeader::Sniff(bytes);
  if (!format) return Refuse(error, "not a PNG or JPEG image");
  if (bytes.size() > MaxBytes) return Refuse(error, "image too large");
  std::string failed = std::string(ImageHeader::NameOf(*format)) + " decode failed: ";
  // The header is checked before the decoder runs, so a small file claiming
  // a huge picture never gets a pixel buffer.
  std::string why;
  std::optional<ImageHeader> header = ImageHeader::Read(bytes, &why);
  if (!header) return Refuse(error, failed + why);
  if (header->width > MaxDimension || header->height > MaxDimension)
    return Refuse(error, failed + std::to_string(header->width) + "x" +
                             std::to_string(header->height) + " is over the " +
                             std::to_string(MaxDimension) + " pixel limit");
  Surface surface = DecodeSurface(bytes, *format);
  if (!surface) return Refuse(error, failed + SdlError());
  if (surface->w != header->width || surface->h != header->height)
    return Refuse(error, failed + "decoded size differs from the header");
  return CopyRows(surface.get());
}

}  // namespace engine
