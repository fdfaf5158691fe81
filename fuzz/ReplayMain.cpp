// Runs a fuzz target over every file of the folders (or files) given, so the
// kept corpus and reproducers replay as an ordinary test without libFuzzer.
//
//   fuzz_config_table fuzz/corpus/config_table fuzz/reproducers/config_table
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

void Replay(const fs::path& file, int& count) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::fprintf(stderr, "replay %s (%zu bytes)\n", file.c_str(), bytes.size());
  LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ++count;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  int count = 0;
  for (int a = 1; a < argc; ++a) {
    fs::path path = argv[a];
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
      Replay(path, count);
      continue;
    }
    if (!fs::is_directory(path, ec)) continue;  // no reproducers kept yet
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(path))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) Replay(file, count);
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
