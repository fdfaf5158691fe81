// Readers of outside input in time linear in their size: a table of 6,000
// rows beside one of 60,000, 40 kB of rich text beside 400 kB, and a quiz
// question of 3,200 options beside one of 32,000, in the same run. Each
// tenfold input should take about ten times as long.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/frontend/RichText.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/TableReader.h"
#include "game/stories/quiz/KnowledgeConfigLoader.h"

namespace {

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
