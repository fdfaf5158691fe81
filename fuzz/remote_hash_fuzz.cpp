// The saved remote catalogue and its hash state: the input is split at its
// first NUL into the state file and the catalogue file.
#include "engine/assets/ContentCache.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::string_view text = fuzz::Text(data, size);
  std::size_t cut = text.find('\0');
  std::string_view state = text.substr(0, cut);
  std::string_view catalog = cut == std::string_view::npos ? "" : text.substr(cut + 1);
  fuzz::WriteScratch("cache/remote/catalog.state.json", state);
  fuzz::WriteScratch("cache/remote/catalog.json", catalog);
  engine::ContentCache cache(fuzz::Scratch() / "cache");
  (void)cache.LoadCatalog("builtin");
  return 0;
}
