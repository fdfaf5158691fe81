// Readers of outside input in time linear in their size: a table of 6,000
// rows beside one of 60,000, 40 kB of rich text beside 400 kB, and a quiz
// question of 3,200 options beside one of 32,000, in the same run. Each
// tenfold input should take about ten times as long.
//
// The table reader, the shipped tables as the config preload reads them and
// the interface texts each run beside the bare library doing the same work:
// nlohmann's parse and a hand-written conversion to the same rows, pugixml's
// parse and the same walk. Compare them side by side in one run:
//   build/readers_bench --benchmark_filter='Table|Preload|Texts' --benchmark_repetitions=7
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <array>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/frontend/RichText.h"
#include "engine/util/ContentFolder.h"
#include "game/frame/configs/AudioRes.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/EventLog.h"
#include "game/frame/configs/ImageRes.h"
#include "game/frame/configs/LevelTask.h"
#include "game/frame/configs/ListSample.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/configs/MapSample.h"
#include "game/frame/configs/PrefabRes.h"
#include "game/frame/configs/StoryBook.h"
#include "game/frame/configs/StoryBookPage.h"
#include "game/frame/configs/StoryGuide.h"
#include "game/frame/configs/TableReader.h"
#include "game/frame/configs/TargetMap.h"
#include "game/frame/configs/WordAudio.h"
#include "game/frame/text/LanguageManager.h"
#include "game/stories/quiz/KnowledgeConfigLoader.h"

namespace {

using BareJson = nlohmann::json;

std::string Table(int rows) {
  std::string text = R"({"mDataMap": {)";
  for (int i = rows; i >= 1; --i) {  // not in sorted order
    text += "\"" + std::to_string(i) + "\": {\"id\": " + std::to_string(i) +
            ", \"world_index\": 3, \"world_title\": \"Island\", \"map_scene\": \"Map\"}";
    text += i > 1 ? "," : "";
  }
  return text + "}}";
}

void BM_ReadTable(benchmark::State& state) {
  const std::string text = Table(static_cast<int>(state.range(0)));
  std::string why;
  for (auto _ : state) {
    auto table = Configs::ReadTable<Configs::MapAll>(text, &why);
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadTable)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

// A cell by hand, with the reader's type rules: strict by default; a lenient
// int takes the decimal number of a text.
template <class V>
bool BareCell(const BareJson& j, V& out, bool lenient) {
  if constexpr (std::is_same_v<V, int>) {
    if (lenient && j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if (std::from_chars(s.data(), s.data() + s.size(), out).ec != std::errc()) out = 0;
      return true;
    }
    if (!j.is_number_integer()) return lenient ? (out = 0, true) : false;
    out = j.get<int>();
  } else if constexpr (std::is_same_v<V, float>) {
    if (!j.is_number()) return false;
    out = j.get<float>();
  } else if constexpr (std::is_same_v<V, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
  } else if constexpr (std::is_same_v<V, std::string> ||
                       std::is_same_v<V, std::optional<std::string>>) {
    if (!j.is_string()) return lenient;
    out = j.get_ref<const std::string&>();
  } else {
    if (!j.is_array()) return false;
    out.clear();
    for (const BareJson& item : j) {
      typename V::value_type v{};
      if (!BareCell(item, v, false)) return false;
      out.push_back(std::move(v));
    }
  }
  return true;
}

template <class Row>
bool BareRow(const BareJson& j, Row& row) {
  if (!j.is_object()) return false;
  for (const Configs::Field<Row>& field : Row::Fields().all()) {
    auto it = j.find(field.name);
    if (it == j.end() || it->is_null()) continue;
    bool ok = std::visit([&](auto member) { return BareCell(*it, row.*member, field.lenient); },
                         field.member);
    if (!ok) return false;
  }
  return true;
}

// nlohmann's parse, then each row converted by hand (in the library's key order).
template <class T>
std::shared_ptr<T> BareTable(std::string_view text) {
  BareJson root = BareJson::parse(text, nullptr, false);
  if (!root.is_object()) return nullptr;
  auto table = std::make_shared<T>();
  if constexpr (Configs::MapTable<T>) {
    auto it = root.find("mDataMap");
    if (it == root.end() || !it->is_object()) return table;
    for (const auto& [id, value] : it->items()) {
      typename T::Row row{};
      if (!BareRow(value, row)) return nullptr;
      table->mDataMap.Insert(id, std::move(row));
    }
  } else {
    auto it = root.find("mDataList");
    if (it == root.end() || !it->is_array()) return table;
    for (const BareJson& value : *it) {
      typename T::Row row{};
      if (!BareRow(value, row)) return nullptr;
      table->mDataList.push_back(std::move(row));
    }
  }
  return table;
}

void BM_ReadTableBare(benchmark::State& state) {
  const std::string text = Table(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto table = BareTable<Configs::MapAll>(text);
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadTableBare)->Arg(6000)->Arg(60000)->Unit(benchmark::kMillisecond);

// The shipped tables the preload reads, by catalogue key.
std::vector<std::pair<std::string, std::string>> ShippedTables() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& entry : game::frame::ConfigManager::ConfigTypeMap()) {
    std::string file = "configs/" + std::string(entry.table->name) + ".json";
    texts.emplace_back(std::string(entry.table->name),
                       engine::ContentFolder::ReadText(engine::ContentFolder::Path() / file).value_or(""));
  }
  return texts;
}

void BM_ConfigPreload(benchmark::State& state) {
  const auto texts = ShippedTables();
  const auto& entries = game::frame::ConfigManager::ConfigTypeMap();
  std::string why;
  for (auto _ : state) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      auto table = entries[i].table->read(texts[i].second, &why);
      if (!table) state.SkipWithError(why.c_str());
      benchmark::DoNotOptimize(table);
    }
  }
}
BENCHMARK(BM_ConfigPreload)->Unit(benchmark::kMicrosecond);

template <class... T>
struct BareReaders {
  static std::vector<std::shared_ptr<const void> (*)(std::string_view)> All() {
    return {[](std::string_view text) -> std::shared_ptr<const void> {
      return BareTable<T>(text);
    }...};
  }
};

void BM_ConfigPreloadBare(benchmark::State& state) {
  const auto texts = ShippedTables();
  // In the catalogue's order.
  const auto readers =
      BareReaders<Configs::MapSample, Configs::ListSample, Configs::AudioRes, Configs::ImageRes,
                  Configs::LevelTask, Configs::MapLevels, Configs::MapAll, Configs::PrefabRes,
                  Configs::StoryGuide, Configs::StoryBook, Configs::StoryBookPage,
                  Configs::TargetMap, Configs::WordAudio, Configs::EventLog>::All();
  if (readers.size() != texts.size()) state.SkipWithError("the catalogue changed");
  for (auto _ : state) {
    for (std::size_t i = 0; i < readers.size(); ++i) {
      auto table = readers[i](texts[i].second);
      if (!table) state.SkipWithError(texts[i].first.c_str());
      benchmark::DoNotOptimize(table);
    }
  }
}
BENCHMARK(BM_ConfigPreloadBare)->Unit(benchmark::kMicrosecond);

std::string ChineseTexts() {
  return engine::ContentFolder::ReadText(engine::ContentFolder::Path() / "xmls/inGameText/Language_ch.xml").value_or("");
}

void BM_InterfaceTexts(benchmark::State& state) {
  const std::string xml = ChineseTexts();
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) game::frame::LanguageManager::ApplyTexts(&xml, "_ch");
  engine::Log::SetStderrEnabled(true);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}
BENCHMARK(BM_InterfaceTexts)->Unit(benchmark::kMicrosecond);

// pugixml's parse, then the root's element children taken by position.
void BM_InterfaceTextsBare(benchmark::State& state) {
  const std::string xml = ChineseTexts();
  const auto& slots = game::frame::LanguageManager::Texts();
  std::vector<std::string> texts(slots.size());
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    std::array<pugi::xml_node, 128> elements;
    std::size_t count = 0;
    for (pugi::xml_node n : doc.document_element().children())
      if (n.type() == pugi::node_element && count < elements.size()) elements[count++] = n;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const auto position = static_cast<std::size_t>(slots[i].position);
      texts[i] = position < count ? elements[position].text().get() : slots[i].english;
    }
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(xml.size()));
}
BENCHMARK(BM_InterfaceTextsBare)->Unit(benchmark::kMicrosecond);

// The worst case for a tag reader that searches ahead from every '<': all
// '<' and one '>' at the very end; and ordinary tagged text of the same size.
void BM_RichTextOpenBrackets(benchmark::State& state) {
  const std::string text = std::string(static_cast<std::size_t>(state.range(0)), '<') + ">";
  for (auto _ : state) {
    engine::RichText styled(text, true, engine::Color{1, 1, 1, 1});
    benchmark::DoNotOptimize(styled);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RichTextOpenBrackets)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_RichTextTagged(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0)))
    text += "Tap <color=#ff0000>here</color> or <b>there</b> < 3 ";
  for (auto _ : state) {
    engine::RichText styled(text, true, engine::Color{1, 1, 1, 1});
    benchmark::DoNotOptimize(styled);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_RichTextTagged)->Arg(40000)->Arg(400000)->Unit(benchmark::kMillisecond);

}  // namespace

// Every key once and then again, so each option is also replaced once.
void BM_QuizOptions(benchmark::State& state) {
  std::string options;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < state.range(0) / 2; ++i) options += std::to_string(i) + ":x;";
  const nlohmann::ordered_json row = {{"id", 1}, {"options", options}};
  for (auto _ : state) {
    auto question = ViveradovUdiri::Core::KnowledgeConfigLoader::ParseRawData(row);
    benchmark::DoNotOptimize(question);
  }
}
BENCHMARK(BM_QuizOptions)->Arg(3200)->Arg(32000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
