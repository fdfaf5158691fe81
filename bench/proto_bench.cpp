// Encoding and decoding of the two largest gateway replies: a page of 100 quiz
// questions and a 120-level progress snapshot, each inside its down_msg.
//
//   build/proto_bench --benchmark_filter=QuizPage
#include "game/net/proto/api.pb.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Every value is fixed or follows from the index, so encoding and decoding work on the same page
// in each run.
api::down_msg QuizPage() {
  api::down_msg down;
  auto* reply = down.mutable_quiz_get_questions_reply();
  reply->set_total_count(1000);
  reply->set_page_number(1);
  reply->set_page_size(100);
  for (int i = 0; i < 100; ++i) {
    auto* q = reply->add_questions();
    q->set_question_id(10000 + i);
    // Indices 0, 3 and so on to 99 give 34 true/false questions and 66 single choice; both kinds
    // carry the same four options.
    q->set_type(i % 3 == 0 ? api::QUIZ_QUESTION_TRUE_FALSE : api::QUIZ_QUESTION_SINGLE_CHOICE);
    q->add_tags("数学");
    q->add_tags("第" + std::to_string(i % 10 + 1) + "单元");
    q->set_question_text("小猴子有" + std::to_string(i % 9 + 1) +
                         "根香蕉，又摘了两根，现在一共有几根香蕉？");
    q->set_question_image("https://content.example.com/quiz/images/q" + std::to_string(i) + ".png");
    for (const char* key : {"A", "B", "C", "D"}) {
      auto* option = q->add_options();
      option->set_key(key);
      option->set_value(std::string("答案 ") + key + " " + std::to_string(i));
    }
    q->set_task_title("数一数");
  }
  return down;
}

api::down_msg ProgressSnapshot() {
  api::down_msg down;
  auto* reply = down.mutable_progress_fetch_reply();
  reply->set_server_key(1735300000123ULL);
  auto* snapshot = reply->mutable_snapshot();
  snapshot->set_server_key(1735300000123ULL);
  for (int m = 1; m <= 6; ++m) snapshot->add_unlocked_map_ids(m);
  for (int i = 0; i < 120; ++i) {
    auto* level = snapshot->add_levels();
    // Quotient and remainder, both counted from 1, spread the levels over six maps of 20: i = 45
    // becomes map 3, level 6. The map ids stay within the unlocked 1 to 6 above.
    level->set_map_id(i / 20 + 1);
    level->set_level_id(i % 20 + 1);
    level->set_completed(i % 7 != 0);
    level->set_stars(i % 4);
    // Uses the same remainder as the stars, so the score follows them: i = 7 has three stars and
    // scores 307.
    level->set_score(100 * (i % 4) + i);
    level->set_best_time_ms(15000 + 137 * i);
    level->set_attempts(i % 5 + 1);
    level->set_last_played_at(1735300000ULL + 3600ULL * i);
  }
  return down;
}

// The output string lives outside the loop, so later iterations can reuse its capacity and the
// timing is mostly encoding rather than allocation.
void Encode(benchmark::State& state, const api::down_msg& message) {
  std::string bytes;
  for (auto _ : state) {
    message.SerializeToString(&bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The input is serialized once before timing starts. Each pass covers constructing the message,
// parsing into it and destroying it at the end of the loop body.
void Decode(benchmark::State& state, const api::down_msg& message) {
  const std::string bytes = message.SerializeAsString();
  for (auto _ : state) {
    api::down_msg parsed;  // a fresh envelope per reply, as the client parses them
    bool ok = parsed.ParseFromString(bytes);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The message is built as an argument, before the timed loop begins, and the temporary lives until
// Encode returns, so the reference stays valid throughout.
void BM_EncodeQuizPage100(benchmark::State& state) { Encode(state, QuizPage()); }
void BM_DecodeQuizPage100(benchmark::State& state) { Decode(state, QuizPage()); }
void BM_EncodeProgressSnapshot120(benchmark::State& state) { Encode(state, ProgressSnapshot()); }
void BM_DecodeProgressSnapshot120(benchmark::State& state) { Decode(state, ProgressSnapshot()); }

BENCHMARK(BM_EncodeQuizPage100);
BENCHMARK(BM_DecodeQuizPage100);
BENCHMARK(BM_EncodeProgressSnapshot120);
BENCHMARK(BM_DecodeProgressSnapshot120);

}  // namespace

BENCHMARK_MAIN();
