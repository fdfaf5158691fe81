// The player's store file as found on disk: opened from any bytes, read
// through every getter, written once and saved (a broken file is set aside).
#include <filesystem>

#include "engine/storage/KeyValueStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::filesystem::path folder = fuzz::Scratch() / "store";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  fuzz::WriteScratch("store/" + std::string(engine::KeyValueStore::FileName),
                     fuzz::Text(data, size));
  engine::KeyValueStore store(folder);
  static const char* kKeys[] = {"TotalMoney", "VremeBrojaca", "VremeQuit", "Stars&Stages", ""};
  for (const char* key : kKeys) {
    (void)store.HasKey(key);
    (void)store.GetInt(key, 1);
    (void)store.GetFloat(key, 1);
    (void)store.GetString(key, "x");
  }
  store.SetInt("TotalMoney", store.GetInt("TotalMoney") / 2);
  (void)store.Save();
  return 0;
}
