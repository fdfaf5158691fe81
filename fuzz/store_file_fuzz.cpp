// The player's store file as found on disk: opened from any bytes, read
// through every getter, written once and saved, then opened again. In a
// folder it may write, a store never swallows a save (the value is there on
// the next start), and a file it cannot use is kept aside byte for byte.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file moved aside holds what was found, unchanged.
void CheckKeptAside(const fs::path& folder, std::string_view original) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool aside = name.find(".corrupt-") != std::string::npos;
    const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (aside && !journal && Bytes(entry.path()) != original) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const fs::path folder = fuzz::Scratch() / "store";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  const std::string_view original = fuzz::Text(data, size);
  fuzz::WriteScratch("store/" + std::string(engine::KeyValueStore::FileName), original);
  {
    engine::KeyValueStore store(folder);
    static const char* kKeys[] = {"TotalMoney", "VremeBrojaca", "VremeQuit", "Stars&Stages", ""};
    for (const char* key : kKeys) {
      (void)store.HasKey(key);
      (void)store.GetInt(key, 1);
      (void)store.GetFloat(key, 1);
      (void)store.GetString(key, "x");
    }
    store.SetInt("TotalMoney", store.GetInt("TotalMoney") / 2);
    store.SetString("FuzzSaved", "yes");
    if (!store.Save()) std::abort();  // the folder is writable: nothing may stop a save
  }
  CheckKeptAside(folder, original);
  engine::KeyValueStore again(folder);
  if (again.GetString("FuzzSaved") != "yes") std::abort();
  return 0;
}
