#pragma once
// A catalogue written into a temp folder for one test: entries and their
// files, installed as the running engine's catalogue. Header-only, for tests.
//
//   game::frame::testing::FixtureCatalog fixture;
//   fixture.Text("Assets/Configs/MapAll.json", R"({"mDataMap":{}})").Install();
//   fixture.Rewrite("Assets/Configs/MapAll.json", R"({"mDataMap":{"1":{"id":1}}})");
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/device/Settings.h"
#include "engine/testing/TempFolder.h"

namespace game::frame::testing {

class FixtureCatalog {
 public:
  FixtureCatalog() { engine::Settings::Set("dataDir", (folder_ / "data").string()); }
  ~FixtureCatalog() { engine::Settings::Reset(); }

  // A text entry; its file is named after the position, so no key becomes a path.
  FixtureCatalog& Text(std::string key, std::string_view text,
                       std::vector<std::string> labels = {"ConfigTable"}, std::string name = {}) {
    nlohmann::json entry = {{"key", key}, {"labels", labels}, {"type", "text"}};
    if (!name.empty()) entry["name"] = name;
    return Add(std::move(entry), text);
  }
  // An entry whose file does not exist.
  FixtureCatalog& Missing(std::string key, std::vector<std::string> labels = {"ConfigTable"}) {
    entries_.push_back({{"key", key},
                        {"labels", labels},
                        {"type", "text"},
                        {"file", "missing/" + std::to_string(entries_.size())}});
    return *this;
  }
  // Any other entry: its "file" is filled in.
  FixtureCatalog& Add(nlohmann::json entry, std::string_view bytes) {
    std::string file = "files/" + std::to_string(entries_.size());
    folder_.Write(file, bytes);
    entry["file"] = file;
    entries_.push_back(std::move(entry));
    return *this;
  }

  // Writes catalog.json and makes it the running engine's catalogue.
  FixtureCatalog& Install() {
    nlohmann::json catalog = {{"format", 1}, {"id", "Fixture"}, {"entries", entries_}};
    auto file = folder_.Write("catalog.json", catalog.dump(1));
    engine::AssetCatalog::Current()->SetCatalogFile(file);
    return *this;
  }

  // Replaces the bytes of the entry under `key`.
  void Rewrite(std::string_view key, std::string_view bytes) const {
    for (const auto& entry : entries_)
      if (entry["key"] == key) folder_.Write(entry["file"].get<std::string>(), bytes);
  }

 private:
  engine::testing::TempFolder folder_;
  std::vector<nlohmann::json> entries_;
};

}  // namespace game::frame::testing
