/*
 * Sends quiz requests through QuizManager and logs the replies for a developer to read. A click or
 * a command label starts a coroutine; each single test fills a SingleTest and hands it to
 * RunSingleTest, which checks the token, prepares, sends and waits for a callback. Fetched
 * questions are cached on the panel and feed the submit tests, while the running score is kept
 * both on the panel and in QuizManager. Start has to run first, since it initializes the gateway
 * client and binds the buttons.
 */
#include "game/devtools/Quiz_Test.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

#include "engine/core/Completion.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/devtools/DevPanelText.h"
#include "game/devtools/PanelButtons.h"
#include "game/net/ProtobuffManager.h"
#include "game/net/QuizManager.h"
#include "game/net/gateway/GatewayLog.h"

namespace game::devtools {
namespace {

using net::ProtobuffManager;
using net::QuizManager;

// Protobuf gives an empty name for a number outside the schema; the number itself is then printed,
// so an unknown 99 logs as "99".
template <class Enum>
std::string EnumName(const std::string& schemaName, Enum value) {
  return schemaName.empty() ? std::to_string(static_cast<int>(value))
                            : net::GatewayLog::GeneratedName(schemaName);
}
std::string Name(api::quiz_game_type t) { return EnumName(api::quiz_game_type_Name(t), t); }
std::string Name(api::quiz_question_type t) { return EnumName(api::quiz_question_type_Name(t), t); }

// Asks the client each time, so a login made elsewhere counts from the next test on.
bool HasToken() { return !ProtobuffManager::Instance().currentToken.empty(); }

}  // namespace

// One single test: its lines and its call; the course is RunSingleTest's.
template <class Reply>
struct Quiz_Test::SingleTest {
  std::string_view header;
  // Optional. The flag arrives as true; setting it to false ends the test before the request,
  // without a closing line.
  std::function<engine::Routine(bool* proceed)> prepare;  // may end the test early
  // Has to lead to one of the two callbacks, because RunSingleTest waits on a completion that only
  // they resolve.
  std::function<engine::Routine(QuizManager::ReplyCallback<Reply>, QuizManager::ErrorCallback)> call;
  // Called only when the reply's own result code is success.
  std::function<void(const Reply&)> onSuccess;
  std::string_view failureLine;
  std::string_view closingLine;
};

// baseUrl can still be changed after construction, as it is first used in Start.
Quiz_Test::Quiz_Test() : baseUrl(DevPanelText::DefaultGatewayUrl()) {}

void Quiz_Test::LogResult(std::string_view message) {
  engine::Log::Info("[Quiz_Test " + DevPanelText::Stamp() + "] " + std::string(message));
}

// Logs line by line so that each part of the error gets its own prefix and stamp.
void Quiz_Test::LogDetailedError(std::string_view error) {
  for (const auto& line : DevPanelText::ErrorLines(error)) LogResult(line);
}

// Takes a fraction, so 0.75 is multiplied to 75 before printing. The doubled percent sign prints a
// single one.
std::string Quiz_Test::Percent(double fraction) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f%%", fraction * 100);
  return buffer;
}

std::string Quiz_Test::LocalDateTime(std::uint64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // Fills the caller's struct instead of shared static storage and applies the local time zone.
  // Zero is not special: at UTC+8 it prints as 1970-01-01 08:00:00.
  localtime_r(&t, &local);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return buffer;
}

namespace {

// The same rows drive both the binding and the binding report, so a new button needs one row here,
// plus its slot filled by the scene builder.
constexpr PanelButton<Quiz_Test> kButtons[] = {
    {&Quiz_Test::testGetQuestionsBtn, "获取题目列表按钮: ", "🔘 获取题目列表按钮被点击",
     &Quiz_Test::TestGetQuestions},
    {&Quiz_Test::testSubmitAnswerBtn, "提交答案按钮: ", "🔘 提交答案按钮被点击",
     &Quiz_Test::TestSubmitAnswer},
    {&Quiz_Test::testSubmitResultBtn, "批量提交结果按钮: ", "🔘 批量提交结果按钮被点击",
     &Quiz_Test::TestSubmitResult},
    {&Quiz_Test::testGetHistoryBtn, "获取答题历史按钮: ", "🔘 获取答题历史按钮被点击",
     &Quiz_Test::TestGetHistory},
    {&Quiz_Test::testAllInterfacesBtn, "完整流程测试按钮: ", "🔘 完整流程测试按钮被点击",
     &Quiz_Test::TestAllInterfaces},
};

}  // namespace

void Quiz_Test::Start() {
  // Rewritten before Initialize, so that the client and the log lines below get the https form.
  std::string forced = ProtobuffManager::ForceHttps(baseUrl);
  if (forced != baseUrl) {
    baseUrl = forced;
    LogResult("已将基础URL从 http 切换为 https: " + baseUrl);
  }
  ProtobuffManager::Instance().Initialize(baseUrl);
  BindButtons();
  LogResult("=== 答题接口测试开始 ===");
  LogResult("统一网关URL: " + baseUrl);
  LogResult("测试游戏类型: " + Name(testGameType));
  LogResult("测试标签: " + DevPanelText::Join(testTags, ", "));
  LogResult("=====================================");
  // Reports whether each slot holds a button; it does not look at the listeners.
  LogPanelBindings(this, kButtons);
  CheckLoginStatus();
}

// Called once, from Start. BindPanelButtons adds listeners without removing earlier ones, so a
// second call would run a test twice per click.
void Quiz_Test::BindButtons() { BindPanelButtons(this, kButtons); }

// Only informs: nothing is blocked here, because the tests check the token themselves when they
// run.
void Quiz_Test::CheckLoginStatus() {
  const std::string& token = ProtobuffManager::Instance().currentToken;
  if (token.empty())
    LogResult("⚠️ 警告：未检测到Token，请先完成登录（可使用Auth_Test进行登录）");
  else
    LogResult("✅ 已检测到Token，长度: " + net::GatewayLog::TokenLen(token));
}

// Takes the test by value so that the coroutine frame owns it; the caller's local is gone once the
// caller has returned the routine.
template <class Reply>
engine::Routine Quiz_Test::RunSingleTest(SingleTest<Reply> test) {
  // The newline sits inside the message, after the stamp, so the header starts on a line of its
  // own.
  LogResult("\n" + std::string(test.header));
  if (!HasToken()) {
    LogResult("❌ 未登录，请先完成登录");
    co_return;
  }
  if (test.prepare) {
    bool proceed = true;
    // proceed lives in this coroutine's frame, which stays in place while suspended, so the
    // pointer holds for the whole preparation.
    co_await test.prepare(&proceed);
    if (!proceed) co_return;
  }
  // Both callbacks capture a copy, and the copies must share one state for the await below to
  // notice that it was resolved.
  engine::Completion<void> requestCompleted;
  auto onSuccess = [test, requestCompleted](const Reply& reply) {
    // A delivered reply can still carry a failure code. That case skips the test's handler but
    // resolves all the same, or the test would wait forever.
    if (reply.result() != api::success)
      LogResult("❌ 服务器返回失败结果");
    else if (test.onSuccess)
      test.onSuccess(reply);
    requestCompleted.Resolve();
  };
  auto onError = [test, requestCompleted](const std::string& error) {
    LogResult(test.failureLine);
    LogResult("详细错误信息:");
    LogDetailedError(error);
    requestCompleted.Resolve();
  };
  // The first await covers the call routine and the second the callback, so the closing line
  // follows the reply's lines even if the routine ends earlier.
  co_await test.call(onSuccess, onError);
  co_await requestCompleted;
  LogResult(std::string(test.closingLine) + "\n");
}

// A plain function, not a coroutine: it fills the description and passes on the routine that
// RunSingleTest returns. The other single tests follow the same pattern.
engine::Routine Quiz_Test::TestGetQuestions() {
  SingleTest<api::quiz_get_questions_reply> t;
  t.header = "--- 测试获取题目列表接口 ---";
  engine::Ref<Quiz_Test> self(this);
  t.prepare = [self](bool*) -> engine::Routine {
    if (Quiz_Test* p = self.Get())
      LogResult("测试参数: 游戏类型=" + Name(p->testGameType) + ", 标签=[" +
                DevPanelText::Join(p->testTags, ", ") + "], 题目类型=" + Name(p->testQuestionType) +
                ", 每页数量=" + std::to_string(p->testPageSize) +
                ", 页码=" + std::to_string(p->testPageNumber));
    // Makes this lambda a coroutine, as its Routine return type needs, though it has nothing to
    // await.
    co_return;
  };
  t.call = [self](auto onSuccess, auto onError) {
    // With testTags empty the optional stays unset, so QuizManager receives no list rather than an
    // empty one.
    std::optional<std::vector<std::string>> tags;
    if (!self->testTags.empty()) tags = self->testTags;
    return QuizManager::Instance().GetQuestions(self->testGameType, std::move(tags),
                                                self->testQuestionType, self->testPageSize,
                                                self->testPageNumber, onSuccess, onError);
  };
  t.onSuccess = [self](const api::quiz_get_questions_reply& r) {
    LogResult("✅ 获取题目列表成功!");
    LogResult("响应数据: 题目数量=" + std::to_string(r.questions_size()) +
              ", 总题数=" + std::to_string(r.total_count()) +
              ", 当前页码=" + std::to_string(r.page_number()) +
              ", 每页数量=" + std::to_string(r.page_size()));
    // The reply may arrive after the panel is gone, so the cache is written only while it lives.
    // The new page replaces the old one, and an empty page therefore empties the cache.
    if (Quiz_Test* p = self.Get()) p->currentQuestions.assign(r.questions().begin(), r.questions().end());
    LogResult("💾 已缓存 " + std::to_string(r.questions_size()) + " 道题目");
    int n = 0;
    for (const auto& q : r.questions()) {
      LogResult("  题目 " + std::to_string(++n) + ": ID=" + std::to_string(q.question_id()) +
                ", 类型=" + Name(q.type()) + ", 题干=" + q.question_text());
      LogResult("    选项数量: " + std::to_string(q.options_size()));
      for (const auto& o : q.options()) LogResult("      选项 " + o.key() + ": " + o.value());
    }
  };
  t.failureLine = "❌ 获取题目列表失败!";
  t.closingLine = "--- 获取题目列表测试完成 ---";
  return RunSingleTest(std::move(t));
}

// The outcome goes out through ok, and cached questions are used as they are, without a new
// request. failureLine is a view held across an await, so its text must outlive the routine; the
// callers pass literals.
engine::Routine Quiz_Test::EnsureQuestions(std::string_view failureLine, bool* ok) {
  *ok = true;
  if (!currentQuestions.empty()) co_return;
  LogResult("⚠️ 当前没有题目，先获取题目列表...");
  co_await TestGetQuestions();
  // TestGetQuestions finishes normally after a failure too, so the cache is what shows whether
  // anything arrived.
  if (currentQuestions.empty()) {
    LogResult(failureLine);
    *ok = false;
  }
}

engine::Routine Quiz_Test::TestSubmitAnswer() {
  SingleTest<api::quiz_submit_answer_reply> t;
  t.header = "--- 测试提交单题答案接口 ---";
  engine::Ref<Quiz_Test> self(this);
  // Shared because prepare writes these values and call reads them later, when this function has
  // already returned.
  auto questionId = std::make_shared<std::uint32_t>(0);
  auto timeMs = std::make_shared<std::uint32_t>(0);
  t.prepare = [self, questionId, timeMs](bool* proceed) -> engine::Routine {
    Quiz_Test* p = self.Get();
    if (!p) co_return;
    // proceed is passed straight through, so failing to get questions also ends this test.
    co_await p->EnsureQuestions("❌ 获取题目失败，无法进行答题测试", proceed);
    if (!*proceed) co_return;
    *questionId = p->currentQuestions.front().question_id();
    LogResult("测试参数: 题目ID=" + std::to_string(*questionId) + ", 用户答案=" + p->testUserAnswer +
              ", 游戏类型=" + Name(p->testGameType));
    QuizManager::Instance().StartAnswerTimer();
    co_await engine::WaitForSeconds{1};
    *timeMs = QuizManager::Instance().StopAnswerTimer();
    // The one second wait gives the timer something to measure; if it still reads 0, the
    // configured testTimeMs is sent, 5000 by default.
    if (*timeMs == 0) *timeMs = p->testTimeMs;
  };
  t.call = [self, questionId, timeMs](auto onSuccess, auto onError) {
    auto& quiz = QuizManager::Instance();
    // The total sent here is the one QuizManager holds, which the success handler below sets from
    // each reply.
    return quiz.SubmitAnswer(self->testGameType, *questionId, self->testUserAnswer, *timeMs,
                             quiz.currentTotalScore, onSuccess, onError);
  };
  t.onSuccess = [self](const api::quiz_submit_answer_reply& r) {
    LogResult("✅ 提交答案成功!");
    LogResult("响应数据: 是否正确=" + DevPanelText::TrueFalse(r.is_correct()) +
              ", 正确答案=" + r.correct_answer() +
              ", 本题得分=" + std::to_string(r.question_score()) +
              ", 累计总分=" + std::to_string(r.total_score()));
    if (!r.explanation().empty()) LogResult("解析说明: " + r.explanation());
    // The server's total replaces both copies: QuizManager's goes out with the next single answer,
    // the panel's is used by the full run and the status display.
    QuizManager::Instance().SetCurrentTotalScore(r.total_score());
    if (Quiz_Test* p = self.Get()) p->currentTotalScore = r.total_score();
    LogResult("💾 已更新累计分数: " + std::to_string(r.total_score()));
    // Only the size of the next batch is logged; its questions are not added to the cache.
    if (r.next_questions_size() > 0)
      LogResult("📚 无限答题模式：返回了 " + std::to_string(r.next_questions_size()) + " 道下一批题目");
  };
  t.failureLine = "❌ 提交答案失败!";
  t.closingLine = "--- 提交答案测试完成 ---";
  return RunSingleTest(std::move(t));
}

// Answers and scores follow the position alone and are not compared with the question. Three
// questions give A, B, A with 10, 0, 10 points and 3000, 4000, 5000 ms, which TestSubmitResult
// adds up to 20 points and 12000 ms.
std::vector<api::quiz_answer_item> Quiz_Test::SimulatedAnswers() const {
  std::vector<api::quiz_answer_item> items;
  // Fewer cached questions shrink the batch, and an empty cache gives an empty list.
  std::size_t count = std::min<std::size_t>(3, currentQuestions.size());
  for (std::size_t i = 0; i < count; ++i) {
    bool even = i % 2 == 0;
    api::quiz_answer_item item;
    item.set_question_id(currentQuestions[i].question_id());
    item.set_user_answer(even ? "A" : "B");
    item.set_is_correct(even);
    item.set_time_ms(static_cast<std::uint32_t>(3000 + 1000 * i));
    item.set_score(even ? 10 : 0);
    items.push_back(std::move(item));
  }
  return items;
}

engine::Routine Quiz_Test::TestSubmitResult() {
  SingleTest<api::quiz_submit_result_reply> t;
  t.header = "--- 测试批量提交答题结果接口 ---";
  engine::Ref<Quiz_Test> self(this);
  auto items = std::make_shared<std::vector<api::quiz_answer_item>>();
  // Score first, milliseconds second. make_shared without arguments zeroes both, so the sums below
  // can start at once.
  auto totals = std::make_shared<std::pair<std::uint32_t, std::uint32_t>>();
  t.prepare = [self, items, totals](bool* proceed) -> engine::Routine {
    Quiz_Test* p = self.Get();
    if (!p) co_return;
    co_await p->EnsureQuestions("❌ 获取题目失败，无法进行批量提交测试", proceed);
    if (!*proceed) co_return;
    // A new id for each batch, kept on the panel because call reads it afterwards and
    // ShowCurrentStatus prints it.
    p->currentSessionId = QuizManager::GenerateSessionId();
    LogResult("生成会话ID: " + p->currentSessionId);
    *items = p->SimulatedAnswers();
    for (const auto& item : *items) {
      LogResult("添加答题结果: 题目ID=" + std::to_string(item.question_id()) +
                ", 答案=" + item.user_answer() + ", 是否正确=" +
                DevPanelText::TrueFalse(item.is_correct()) + ", 得分=" + std::to_string(item.score()));
      totals->first += item.score();
      totals->second += item.time_ms();
    }
    LogResult("测试参数: 游戏类型=" + Name(p->testGameType) + ", 题目数量=" +
              std::to_string(items->size()) + ", 总分数=" + std::to_string(totals->first) +
              ", 总用时=" + std::to_string(totals->second) + "ms");
  };
  t.call = [self, items, totals](auto onSuccess, auto onError) {
    return QuizManager::Instance().SubmitResult(self->testGameType, self->currentSessionId, *items,
                                                totals->first, totals->second, onSuccess, onError);
  };
  // Captures nothing, since it only uses static logging and needs no live panel.
  t.onSuccess = [](const api::quiz_submit_result_reply& r) {
    LogResult("✅ 批量提交答题结果成功!");
    LogResult("响应数据: 最终成绩=" + std::to_string(r.final_score()));
    // Rank 0 is taken to mean that there is no ranking.
    if (r.rank() != 0)
      LogResult("排名信息: 排名=" + std::to_string(r.rank()) + "/" + std::to_string(r.total_players()));
    else
      LogResult("排名信息: 暂无排行榜数据");
  };
  t.failureLine = "❌ 批量提交答题结果失败!";
  t.closingLine = "--- 批量提交答题结果测试完成 ---";
  return RunSingleTest(std::move(t));
}

engine::Routine Quiz_Test::TestGetHistory() {
  SingleTest<api::quiz_get_history_reply> t;
  t.header = "--- 测试获取答题历史接口 ---";
  engine::Ref<Quiz_Test> self(this);
  t.prepare = [self](bool*) -> engine::Routine {
    Quiz_Test* p = self.Get();
    if (!p) co_return;
    // One bound is enough to count as a range; a bound left at 0 is then printed as the Unix epoch
    // in local time.
    if (p->testStartTime != 0 || p->testEndTime != 0)
      LogResult("时间范围: " + LocalDateTime(p->testStartTime) + " 至 " + LocalDateTime(p->testEndTime));
    else
      LogResult("⚠️ 未设置时间范围，将查询所有历史记录");
    LogResult("测试参数: 游戏类型=" + Name(p->testGameType) +
              ", 每页数量=" + std::to_string(p->testHistoryPageSize) +
              ", 页码=" + std::to_string(p->testHistoryPageNumber));
  };
  // Both times are passed on unchanged, zeros included.
  t.call = [self](auto onSuccess, auto onError) {
    return QuizManager::Instance().GetHistory(self->testGameType, self->testStartTime,
                                              self->testEndTime, self->testHistoryPageSize,
                                              self->testHistoryPageNumber, onSuccess, onError);
  };
  t.onSuccess = [](const api::quiz_get_history_reply& r) {
    LogResult("✅ 获取答题历史成功!");
    LogResult("响应数据: 记录数量=" + std::to_string(r.records_size()) +
              ", 总记录数=" + std::to_string(r.total_count()) +
              ", 当前页码=" + std::to_string(r.page_number()) +
              ", 每页数量=" + std::to_string(r.page_size()));
    // The rate is handled as a fraction, so 0.5 is shown as 50.00%.
    LogResult("统计数据: 总答题数=" + std::to_string(r.total_questions()) +
              ", 总正确数=" + std::to_string(r.total_correct()) +
              ", 正确率=" + Percent(r.correct_rate()) +
              ", 累计总分数=" + std::to_string(r.total_score()));
    int n = 0;
    for (const auto& rec : r.records()) {
      LogResult("  记录 " + std::to_string(++n) + ": ID=" + std::to_string(rec.record_id()) +
                ", 游戏类型=" + Name(rec.game_type()) + ", 游玩时间=" + LocalDateTime(rec.played_at()));
      LogResult("    总题数=" + std::to_string(rec.total_questions()) +
                ", 正确数=" + std::to_string(rec.correct_count()) +
                ", 总分数=" + std::to_string(rec.total_score()) +
                ", 总用时=" + std::to_string(rec.total_time_ms()) + "ms");
    }
  };
  t.failureLine = "❌ 获取答题历史失败!";
  t.closingLine = "--- 获取答题历史测试完成 ---";
  return RunSingleTest(std::move(t));
}

// Sends one answer of the full run without RunSingleTest, with shorter logging. A failed answer is
// logged and the run goes on.
engine::Routine Quiz_Test::SubmitSimulatedAnswer(std::size_t i, std::size_t count) {
  const api::quiz_question& question = currentQuestions[i];
  // Copied before the first await, because the cache can be replaced during the wait and the
  // reference would then dangle.
  std::uint32_t questionId = question.question_id();
  LogResult("\n答题 " + std::to_string(i + 1) + "/" + std::to_string(count) +
            ": 题目ID=" + std::to_string(questionId));
  auto& quiz = QuizManager::Instance();
  quiz.StartAnswerTimer();
  co_await engine::WaitForSeconds{engine::Random::Range(1.0f, 3.0f)};
  std::uint32_t timeMs = quiz.StopAnswerTimer();  // sent as read, even 0
  engine::Completion<void> answerCompleted;
  engine::Ref<Quiz_Test> self(this);
  co_await quiz.SubmitAnswer(
      testGameType, questionId, i % 2 == 0 ? "A" : "B", timeMs, currentTotalScore,
      [self, answerCompleted](const api::quiz_submit_answer_reply& r) {
        if (r.result() == api::success) {
          LogResult("\n  ✅ 答案提交成功: 是否正确=" + DevPanelText::TrueFalse(r.is_correct()) +
                    ", 得分=" + std::to_string(r.question_score()) +
                    ", 累计总分=" + std::to_string(r.total_score()));
          if (Quiz_Test* p = self.Get()) p->currentTotalScore = r.total_score();
          QuizManager::Instance().SetCurrentTotalScore(r.total_score());
        }
        // Resolved whatever the result code says, otherwise the full run would stop at the await
        // below.
        answerCompleted.Resolve();
      },
      [answerCompleted](const std::string& error) {
        LogResult("\n  ❌ 答案提交失败: " + error);
        answerCompleted.Resolve();
      });
  // Waiting here keeps the answers in sequence, so each one is sent with the total from the last
  // successful reply.
  co_await answerCompleted;
  co_await engine::WaitForSeconds{0.5};
}

engine::Routine Quiz_Test::TestAllInterfaces() {
  LogResult("\n=== 开始完整流程测试 ===");
  // Checked before the reset, so a run without a token leaves the cached questions and score as
  // they were.
  if (!HasToken()) {
    LogResult("❌ 未登录，请先完成登录");
    co_return;
  }
  QuizManager::Instance().ResetQuizState();
  currentTotalScore = 0;
  // With the cache emptied, finding questions after step 1 proves that this run fetched them.
  currentQuestions.clear();

  LogResult("\n【步骤1】获取题目列表");
  co_await TestGetQuestions();
  co_await engine::WaitForSeconds{1};
  if (currentQuestions.empty()) {
    LogResult("❌ 获取题目失败，无法继续测试");
    co_return;
  }

  LogResult("\n【步骤2】提交单题答案（模拟答题过程）");
  std::size_t count = std::min<std::size_t>(3, currentQuestions.size());
  // The size is tested again on each turn because the cache can shrink during an await, for
  // example through ResetTestState.
  for (std::size_t i = 0; i < count && i < currentQuestions.size(); ++i)
    co_await SubmitSimulatedAnswer(i, count);

  LogResult("\n【步骤3】批量提交答题结果");
  // Works on the questions from step 1 as long as the cache still holds them; otherwise it fetches
  // again.
  co_await TestSubmitResult();
  co_await engine::WaitForSeconds{1};

  LogResult("\n【步骤4】获取答题历史验证结果");
  co_await TestGetHistory();
  // Reaching this line does not mean that every request succeeded, since failures in steps 2 to 4
  // are only logged.
  LogResult("\n=== 完整流程测试完成 ===");
}

void Quiz_Test::ShowCurrentStatus() {
  LogResult("\n--- 当前测试状态 ---");
  LogResult("当前题目数量: " + std::to_string(currentQuestions.size()));
  LogResult("当前累计分数: " + std::to_string(currentTotalScore));
  LogResult("当前会话ID: " + currentSessionId);
  LogResult(std::string("Token状态: ") + (HasToken() ? "已设置" : "未设置"));
  LogResult("--- 测试状态结束 ---\n");
}

// Clears the panel's copies together with QuizManager's state, so the two scores start level
// again. The panel's test parameters keep their values.
void Quiz_Test::ResetTestState() {
  QuizManager::Instance().ResetQuizState();
  currentQuestions.clear();
  currentTotalScore = 0;
  currentSessionId.clear();
  LogResult("🔄 已重置测试状态");
}

// For a test, true means that its routine was started, not that it has finished.
bool Quiz_Test::RunCommand(std::string_view label) {
  struct Row {
    std::string_view label, line;
    engine::Routine (Quiz_Test::*test)();
  };
  static constexpr Row kRows[] = {
      {"测试获取题目列表", "🔧 手动触发获取题目列表测试", &Quiz_Test::TestGetQuestions},
      {"测试提交答案", "🔧 手动触发提交答案测试", &Quiz_Test::TestSubmitAnswer},
      {"测试批量提交结果", "🔧 手动触发批量提交结果测试", &Quiz_Test::TestSubmitResult},
      {"测试获取答题历史", "🔧 手动触发获取答题历史测试", &Quiz_Test::TestGetHistory},
      {"测试完整流程", "🔧 手动触发完整流程测试", &Quiz_Test::TestAllInterfaces},
  };
  for (const Row& row : kRows)
    if (row.label == label) {
      LogResult(row.line);
      StartRoutine((this->*row.test)());
      return true;
    }
  // These two are plain calls that finish before the return, so they stand outside the table,
  // which holds only routines.
  if (label == "显示测试状态") ShowCurrentStatus();
  else if (label == "重置测试状态") ResetTestState();
  else return false;
  return true;
}

}  // namespace game::devtools
