// The quiz panel against the loopback back end: the full sequence and its
// batch, the refusals without a login, an empty page, and the printed forms.
#include "game/devtools/Quiz_Test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/net/QuizManager.h"
#include "tests/support/BackendFixture.h"

using game::devtools::Quiz_Test;
using game::testing::LoopbackGateway;

namespace {

// Each test gets a logged-out panel wired to the loopback gateway, drives one of its routines to
// the end, then checks two records: what the gateway received and what the log printed.
class QuizTestPanel : public game::testing::BackendFixture {
 protected:
  // Tests that need a login call LogIn() before this, because Start runs inside the Step below and
  // prints at once whether a token is present. The base URL has to be set before that Step too.
  Quiz_Test* MakePanel() {
    auto* panel = engine::GameObject::Create("Quiz_Test")->AddComponent<Quiz_Test>();
    panel->baseUrl = gateway.Url();
    h->Step();  // Start
    return panel;
  }
  // The result is false when the routine has not ended within 30 seconds, so callers assert on it.
  // Copies of `done` share one state: Then resolves its copy and the polling lambda sees it.
  bool Run(Quiz_Test* panel, engine::Routine routine) {
    engine::Completion<void> done;
    panel->StartRoutine(Then(std::move(routine), done));
    return engine::testing::RunUntilNetwork(*h, [done] { return done.IsResolved(); }, std::chrono::seconds(30));
  }
  // A panel line, whether or not it opens with a line feed.
  static bool Logged(std::string_view line) {
    // The panel's tag ends in "] ", so anchoring on it makes `line` match from the start of the
    // message. Only the start is compared; a longer message passes as well.
    return engine::Log::Contains("] " + std::string(line)) ||
           engine::Log::Contains("] \n" + std::string(line));
  }
  static int CountLogged(std::string_view fragment) {
    int n = 0;
    for (const auto& e : engine::Log::Recent())
      n += e.text.rfind("[Quiz_Test ", 0) == 0 && e.text.find(fragment) != std::string::npos;
    return n;
  }

 private:
  // Both parameters are taken by value so that they live in the coroutine frame across the
  // co_await; references could dangle once Run's temporaries are gone.
  static engine::Routine Then(engine::Routine routine, engine::Completion<void> done) {
    co_await std::move(routine);
    done.Resolve();
  }
};

TEST_F(QuizTestPanel, FullSequenceAnswersThreeOfFiveAndSubmitsTheBatch) {
  LogIn();
  Quiz_Test* panel = MakePanel();
  panel->testTags.clear();  // every math question of the bank: five
  EXPECT_TRUE(Logged("✅ 已检测到Token，长度: " + std::to_string(pm().currentToken.size())));
  ASSERT_TRUE(Run(panel, panel->TestAllInterfaces()));

  EXPECT_TRUE(Logged("💾 已缓存 5 道题目"));
  EXPECT_TRUE(Logged("测试参数: 游戏类型=QuizGameMath, 标签=[], 题目类型=QuizQuestionUnknown, 每页数量=10, 页码=1"));
  // Five questions are cached, yet only three are answered one by one, and the three go out again
  // as a single batch.
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kQuizSubmitAnswer), 3u);
  EXPECT_EQ(CountLogged("答题 "), 3);
  ASSERT_EQ(gateway.RequestCount(api::up_msg::kQuizSubmitResult), 1u);
  api::quiz_submit_result sent;
  std::vector<std::string> answers;
  for (const auto& r : gateway.Requests()) {
    if (r.up.data_case() == api::up_msg::kQuizSubmitResult) sent = r.up.quiz_submit_result();
    if (r.up.data_case() == api::up_msg::kQuizSubmitAnswer)
      answers.push_back(r.up.quiz_submit_answer().user_answer());
  }
  EXPECT_EQ(answers, (std::vector<std::string>{"A", "B", "A"}));
  ASSERT_EQ(sent.answers_size(), 3);
  // Times grow by 1000 ms from 3000 and a correct answer scores 10, which gives the totals below:
  // 10 + 0 + 10 = 20 points and 3000 + 4000 + 5000 = 12000 ms.
  const struct { const char* answer; bool correct; std::uint32_t ms, score; } want[] = {
      {"A", true, 3000, 10}, {"B", false, 4000, 0}, {"A", true, 5000, 10}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sent.answers(i).user_answer(), want[i].answer);
    EXPECT_EQ(sent.answers(i).is_correct(), want[i].correct);
    EXPECT_EQ(sent.answers(i).time_ms(), want[i].ms);
    EXPECT_EQ(sent.answers(i).score(), want[i].score);
  }
  EXPECT_EQ(sent.total_score(), 20u);
  EXPECT_EQ(sent.total_time_ms(), 12000u);
  EXPECT_EQ(sent.session_id(), panel->currentSessionId);
  EXPECT_TRUE(Logged("测试参数: 游戏类型=QuizGameMath, 题目数量=3, 总分数=20, 总用时=12000ms"));
  EXPECT_TRUE(Logged("⚠️ 未设置时间范围，将查询所有历史记录"));
  EXPECT_TRUE(engine::Log::Contains("%, 累计总分数="));  // the rate as a percentage
  EXPECT_TRUE(Logged("=== 完整流程测试完成 ==="));
  ExpectNoSecretsLogged();
}

// Each of the five entry points refuses once. The full sequence stops at its own check instead of
// refusing again in every step, or the count would exceed 5.
TEST_F(QuizTestPanel, WithoutALoginNothingIsSent) {
  Quiz_Test* panel = MakePanel();
  EXPECT_TRUE(Logged("⚠️ 警告：未检测到Token，请先完成登录（可使用Auth_Test进行登录）"));
  for (auto test : {&Quiz_Test::TestGetQuestions, &Quiz_Test::TestSubmitAnswer,
                    &Quiz_Test::TestSubmitResult, &Quiz_Test::TestGetHistory,
                    &Quiz_Test::TestAllInterfaces})
    ASSERT_TRUE(Run(panel, (panel->*test)()));
  EXPECT_EQ(CountLogged("❌ 未登录，请先完成登录"), 5);
  EXPECT_EQ(gateway.RequestCount(), 0u);
}

TEST_F(QuizTestPanel, AnEmptyPageStopsTheSequenceAndTheAnswerTest) {
  LogIn();
  api::down_msg empty;
  // The reply reports success but holds no questions, so the panel has to judge by the empty list
  // and not by the result code.
  empty.mutable_quiz_get_questions_reply()->set_result(api::success);
  gateway.Script(api::up_msg::kQuizGetQuestions, LoopbackGateway::Reply::Answer(empty));
  Quiz_Test* panel = MakePanel();
  ASSERT_TRUE(Run(panel, panel->TestAllInterfaces()));
  EXPECT_TRUE(Logged("❌ 获取题目失败，无法继续测试"));
  ASSERT_TRUE(Run(panel, panel->TestSubmitAnswer()));
  EXPECT_TRUE(Logged("❌ 获取题目失败，无法进行答题测试"));
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kQuizSubmitAnswer), 0u);
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kQuizSubmitResult), 0u);
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kQuizGetHistory), 0u);
}

TEST_F(QuizTestPanel, StatusAndResetClearThePanelAndTheFacade) {
  LogIn();
  Quiz_Test* panel = MakePanel();
  panel->testTags.clear();
  ASSERT_TRUE(Run(panel, panel->TestSubmitResult()));  // fetches a page first
  // Either form passes, since the ranking line depends on whether the reply carries a rank.
  EXPECT_TRUE(Logged("排名信息: 暂无排行榜数据") || engine::Log::Contains("排名信息: 排名="));
  EXPECT_FALSE(panel->currentSessionId.empty());
  panel->RunCommand("显示测试状态");
  EXPECT_TRUE(Logged("当前题目数量: 5"));
  EXPECT_TRUE(Logged("Token状态: 已设置"));
  EXPECT_TRUE(Logged("--- 测试状态结束 ---\n")) << "the closing line ends with a line feed";
  panel->RunCommand("重置测试状态");
  EXPECT_TRUE(panel->currentQuestions.empty());
  EXPECT_TRUE(panel->currentSessionId.empty());
  // The reset has to reach the shared QuizManager as well as the panel's own fields, or the old
  // score would carry into the next run.
  EXPECT_EQ(game::net::QuizManager::Instance().currentTotalScore, 0u);
  EXPECT_TRUE(Logged("🔄 已重置测试状态"));
}

// Neither check needs the back end, a scene or Start. A third is 33.333... percent and prints as
// 33.33%; one question yields a batch of one, with the same values as the first answer of the full
// sequence.
TEST(QuizTestText, PercentagesAndSimulatedBatch) {
  EXPECT_EQ(Quiz_Test::Percent(0.75), "75.00%");
  EXPECT_EQ(Quiz_Test::Percent(0), "0.00%");
  EXPECT_EQ(Quiz_Test::Percent(1.0 / 3), "33.33%");
  Quiz_Test panel;
  api::quiz_question q;
  q.set_question_id(9);
  panel.currentQuestions = {q};
  auto one = panel.SimulatedAnswers();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].user_answer(), "A");
  EXPECT_TRUE(one[0].is_correct());
  EXPECT_EQ(one[0].time_ms(), 3000u);
  EXPECT_EQ(one[0].score(), 10u);
}

}  // namespace
