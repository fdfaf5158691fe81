// The asset catalogue file, built in or downloaded.
#include "engine/assets/CatalogFile.h"
#include "fuzz/FuzzSupport.h"

// Parses the input as a catalogue with one fixed placeholder, then works out the identity and
// location of each entry. Input that is refused ends the run normally, with no entries visited.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  static const std::map<std::string, std::string> placeholders{
      {"RemoteLoadPath", "https://cdn.example.test/content"}};
  std::string why;
  if (auto file = engine::CatalogFile::Parse(fuzz::Text(data, size), "fuzz", placeholders, &why))
    for (const engine::CatalogEntry& entry : file->entries) {
      (void)entry.Identity();
      (void)entry.Location();
    }
  return 0;
}
