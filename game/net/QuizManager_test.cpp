// The quiz client against the loopback back end, which judges the answers
// and keeps the scores: pages of questions, answers and finished quizzes, the
// history, the refusals before anything is sent, the failed replies, and the
// wire form of the quiz messages.
#include "game/net/QuizManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "engine/util/Guid.h"
#include "game/net/ProtobuffManager.h"
#include "tests/support/BackendFixture.h"

using game::net::ProtobuffManager;
using game::net::QuizManager;
using game::testing::LoopbackBackend;
using game::testing::LoopbackGateway;
using game::testing::Outcome;

namespace {

// Counts the retained log lines of exactly this level that hold the fragment. The log keeps
// growing during a test, so a caller that must prove "no new line" or "one more line" compares a
// count taken before the action with one taken after it.
int LogLines(std::string_view fragment, engine::LogLevel level) {
  int n = 0;
  for (const auto& e : engine::Log::Recent())
    if (e.level == level && e.text.find(fragment) != std::string::npos) ++n;
  return n;
}

// The claimed score follows the claimed verdict: 10 when claimed right, 0 otherwise. Two items
// claimed right therefore add up to the 20 points and 2 x 900 = 1800 ms that the finished-quiz
// test passes as its totals.
api::quiz_answer_item Item(std::uint32_t questionId, std::string answer, bool claimedCorrect) {
  api::quiz_answer_item item;
  item.set_question_id(questionId);
  item.set_user_answer(answer);
  item.set_is_correct(claimedCorrect);
  item.set_time_ms(900);
  item.set_score(claimedCorrect ? 10 : 0);
  return item;
}

class QuizManagerTest : public game::testing::BackendFixture {
 protected:
  // Looks the manager up on each call instead of keeping a reference, so a test that restarts the
  // engine does not go on using the old one.
  QuizManager& quiz() { return QuizManager::Instance(); }

  // Walks the gateway's requests and lets later matches overwrite earlier ones, which skips logins
  // and other traffic in between. When nothing matches, the result is an empty message whose
  // getters return defaults, so a test that must prove a request was sent needs a has_ check or a
  // value that differs from the default.
  api::up_msg LastSent(api::up_msg::DataCase dataCase) const {
    api::up_msg last;
    for (const auto& request : gateway.Requests())
      if (request.parsed && request.up.data_case() == dataCase) last = request.up;
    return last;
  }

  // Submits one maths answer with a fixed time of 700 ms and returns the reply, or an empty
  // optional if the request failed. Callers assert on the optional before they read it.
  std::optional<api::quiz_submit_answer_reply> Answer(std::uint32_t questionId, std::string answer,
                                                      std::uint32_t total) {
    Outcome<api::quiz_submit_answer_reply> out;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(RunToEnd(quiz().SubmitAnswer(api::QUIZ_GAME_MATH, questionId, answer, 700, total,
                                             out.onSuccess(), out.onError())));
    // The error is dereferenced only when the expectation fails, which is exactly when it holds a
    // value.
    EXPECT_FALSE(out.error) << *out.error;
    return out.reply;
  }
};

// Checks one page from request to log line, then the paging defaults for questions and history
// together. The tag matches three questions and the page size is 2, so the reply carries two
// questions but a total of 3.
TEST_F(QuizManagerTest, FetchesAPageOfQuestionsByTagWithThePagingDefaults) {
  LogIn();
  Outcome<api::quiz_get_questions_reply> page;
  ASSERT_TRUE(RunToEnd(quiz().GetQuestions(api::QUIZ_GAME_MATH, std::vector<std::string>{"easy"},
                                           api::QUIZ_QUESTION_UNKNOWN, 2, 0, page.onSuccess(),
                                           page.onError())));
  ASSERT_TRUE(page.reply) << page.error.value_or("");
  ASSERT_EQ(page.reply->questions_size(), 2);
  EXPECT_EQ(page.reply->total_count(), 3u);
  EXPECT_EQ(page.reply->questions(0).question_id(), 1u);
  ASSERT_EQ(page.reply->questions(0).options_size(), 3);
  EXPECT_EQ(page.reply->questions(0).options(1).key(), "B");  // the server's order
  // Plain auto copies the inner message. LastSent returns a temporary, so a reference into it
  // would dangle after this statement.
  auto sent = LastSent(api::up_msg::kQuizGetQuestions).quiz_get_questions();
  ASSERT_EQ(sent.tags_size(), 1);
  EXPECT_EQ(sent.tags(0), "easy");
  // The page number was passed as 0 and goes out as 1, since pages count from 1.
  EXPECT_EQ(sent.page_number(), 1u);
  // Fragments that start with "] " match from the end of the log prefix, which leaves the time of
  // day out of the comparison.
  EXPECT_TRUE(
      h->LogContains("] quiz_get_questions_reply: Result=Success, QuestionsCount=2, "
                     "TotalCount=3",
                     engine::LogLevel::Info));
  EXPECT_TRUE(h->LogContains("[QuizManager ", engine::LogLevel::Info));
  EXPECT_TRUE(h->LogContains("] 获取题目列表成功: 游戏类型=QuizGameMath, 题目数量=2, 总题数=3",
                             engine::LogLevel::Info));

  // The two zeros are replaced independently: {0, 3} goes out as size 10, page 3, and {25, 0} as
  // size 25, page 1.
  struct Paging {
    std::uint32_t size, number, sentSize, sentNumber;
  };
  for (const Paging& p : {Paging{0, 0, 10, 1}, Paging{0, 3, 10, 3}, Paging{25, 0, 25, 1}}) {
    // These calls pass no callbacks, so they also cover a successful reply with nobody listening.
    // The absent tag list must go out as an empty one.
    ASSERT_TRUE(RunToEnd(quiz().GetQuestions(api::QUIZ_GAME_KID_BOSS, std::nullopt,
                                             api::QUIZ_QUESTION_UNKNOWN, p.size, p.number)));
    ASSERT_TRUE(RunToEnd(quiz().GetHistory(api::QUIZ_GAME_MATH, 0, 0, p.size, p.number)));
    auto questions = LastSent(api::up_msg::kQuizGetQuestions).quiz_get_questions();
    auto history = LastSent(api::up_msg::kQuizGetHistory).quiz_get_history();
    EXPECT_EQ(questions.page_size(), p.sentSize);
    EXPECT_EQ(questions.page_number(), p.sentNumber);
    EXPECT_EQ(questions.tags_size(), 0);
    EXPECT_EQ(history.page_size(), p.sentSize);
    EXPECT_EQ(history.page_number(), p.sentNumber);
  }
  ExpectNoSecretsLogged();
}

// Follows the running total through three answers: 0 becomes 10 after a right one, stays 10 after
// a wrong one, and becomes 22 when a right one is sent with an explicit total of 12. The steps
// build on each other, so their order matters.
TEST_F(QuizManagerTest, TheServerJudgesNormalisedAnswersAndItsTotalBecomesTheRunningOne) {
  LogIn();
  auto right = Answer(1, "  b ", 0);  // the key is "B"
  ASSERT_TRUE(right);
  EXPECT_TRUE(right->is_correct());
  EXPECT_EQ(right->total_score(), 10u);
  auto sent = LastSent(api::up_msg::kQuizSubmitAnswer).quiz_submit_answer();
  EXPECT_EQ(sent.user_answer(), "B");
  EXPECT_EQ(sent.current_total_score(), 0u);
  EXPECT_EQ(sent.time_ms(), 700u);
  EXPECT_EQ(quiz().GetCurrentTotalScore(), 10u);
  // The log line quotes the answer as the player gave it, blanks included, although "B" was sent.
  EXPECT_TRUE(
      h->LogContains("] 提交答案成功: 题目ID=1, 答案=  b , 是否正确=True, 得分=10, 累计分数=10",
                     engine::LogLevel::Info));

  auto wrong = Answer(2, "c", 0);  // 0 sends the running total
  ASSERT_TRUE(wrong);
  EXPECT_FALSE(wrong->is_correct());
  EXPECT_EQ(wrong->correct_answer(), "A");
  EXPECT_EQ(LastSent(api::up_msg::kQuizSubmitAnswer).quiz_submit_answer().current_total_score(),
            10u);
  EXPECT_EQ(quiz().GetCurrentTotalScore(), 10u);

  // The reply's total replaces the running one instead of being added to it: 12 sent plus 10
  // points gives 22, whatever the 10 held before.
  auto given = Answer(3, "t", 12);  // a total given is sent as it is
  ASSERT_TRUE(given);
  EXPECT_EQ(LastSent(api::up_msg::kQuizSubmitAnswer).quiz_submit_answer().current_total_score(),
            12u);
  EXPECT_EQ(quiz().GetCurrentTotalScore(), 22u);
}

TEST(QuizAnswerNormalisation, TrimsUnicodeWhiteSpaceAndUpperCasesOnlyAscii) {
  // Both strings are UTF-8 and are compared by content, so a character outside ASCII passes only
  // if its bytes come through unchanged.
  struct Case {
    const char* given;
    const char* sent;
  };
  for (const Case& c : {
           // The rows cover three rules: white space goes from both ends, including the no-break,
           // em and full-width spaces; white space between characters stays; and only a to z
           // change case. A text of nothing but white space becomes empty, which SubmitAnswer then
           // refuses as blank.
           Case{" b ", "B"},
           Case{"\t\nc\r\v\f", "C"},
           Case{"i", "I"},      // never the dotted capital of a Turkish locale
           Case{"é", "é"},      // beyond ASCII nothing changes
           Case{"a b", "A B"},  // inner blanks stay
           Case{"   ", ""},
           Case{"\u3000\u3000", ""},          // full-width spaces alone
           Case{"\u00a0b\u2003", "B"},        // no-break and em spaces around it
           Case{"\u3000a\u3000b\u3000", "A\u3000B"},
       })
    EXPECT_EQ(QuizManager::NormalizeAnswer(c.given), c.sent) << c.given;
}

// Several rows break two rules at once, and the expected text shows which check comes first.
// Moving a check in the manager changes the message a player sees and fails here.
TEST_F(QuizManagerTest, RefusedRequestsSendNothingAndLogNothingOfTheirOwn) {
  using Start = std::function<engine::Routine(QuizManager::ErrorCallback)>;
  // The request is held as a function, not as a finished routine, so that it is built after the
  // loop has set up the login state the row asks for.
  struct Case {
    const char* name;
    bool loggedIn;
    Start start;
    std::string_view text;
  };
  const std::vector<api::quiz_answer_item> none;
  const std::vector<Case> cases = {
      {"unknown game type comes before the login", false,
       [this](auto onError) {
         // Wrong game type and no login together: the game type is reported, so the arguments are
         // checked before the token.
         return quiz().GetQuestions(api::QUIZ_GAME_UNKNOWN, std::nullopt,
                                    api::QUIZ_QUESTION_UNKNOWN, 0, 0, {}, onError);
       },
       QuizManager::kUnknownGameText},
      {"questions without a login", false,
       [this](auto onError) {
         return quiz().GetQuestions(api::QUIZ_GAME_MATH, std::nullopt, api::QUIZ_QUESTION_UNKNOWN,
                                    0, 0, {}, onError);
       },
       QuizManager::kNotLoggedInText},
      {"question id 0 comes before a blank answer", true,
       [this](auto onError) {
         // Id 0 and a blank answer together: the id is reported.
         return quiz().SubmitAnswer(api::QUIZ_GAME_MATH, 0, "   ", 0, 0, {}, onError);
       },
       QuizManager::kZeroQuestionText},
      {"blank answer", true,
       [this](auto onError) {
         return quiz().SubmitAnswer(api::QUIZ_GAME_MATH, 1, " \t ", 0, 0, {}, onError);
       },
       QuizManager::kBlankAnswerText},
      {"full-width blank answer", true,
       [this](auto onError) {
         // Two full-width spaces count as blank, so the check has to look at the trimmed answer
         // and not just for ASCII blanks.
         return quiz().SubmitAnswer(api::QUIZ_GAME_MATH, 1, "\u3000\u3000", 0, 0, {}, onError);
       },
       QuizManager::kBlankAnswerText},
      {"absent answer", true,
       [this](auto onError) {
         return quiz().SubmitAnswer(api::QUIZ_GAME_MATH, 1, std::nullopt, 0, 0, {}, onError);
       },
       QuizManager::kBlankAnswerText},
      {"empty result and unknown game type", true,
       [this, none](auto onError) {
         // Unknown game type and an empty list together: the game type is reported.
         return quiz().SubmitResult(api::QUIZ_GAME_UNKNOWN, "s", none, 0, 0, {}, onError);
       },
       QuizManager::kUnknownGameText},
      {"empty result", true,
       [this](auto onError) {
         return quiz().SubmitResult(api::QUIZ_GAME_MATH, "s", std::nullopt, 0, 0, {}, onError);
       },
       QuizManager::kNoAnswersText},
      {"an empty list, not an absent one", true,
       [this, none](auto onError) {
         return quiz().SubmitResult(api::QUIZ_GAME_MATH, "s", none, 0, 0, {}, onError);
       },
       QuizManager::kNoAnswersText},
      {"history without a login", false,
       [this](auto onError) {
         return quiz().GetHistory(api::QUIZ_GAME_MATH, 0, 0, 0, 0, {}, onError);
       },
       QuizManager::kNotLoggedInText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture and inherit the token left by the row before, so each sets the
    // state it needs. Logging in sends requests of its own, so the count below must be taken after
    // this.
    if (c.loggedIn && pm().currentToken.empty()) LogIn();
    if (!c.loggedIn) pm().currentToken.clear();
    const std::size_t before = gateway.RequestCount();
    std::optional<std::string> error;
    ASSERT_TRUE(RunToEnd(c.start([&error](const std::string& e) { error = e; })));
    // An optional without a value is unequal to any string, so this also fails when onError was
    // not called.
    EXPECT_EQ(error, std::string(c.text));
    EXPECT_EQ(gateway.RequestCount(), before);  // not even an automatic login
  }
  EXPECT_FALSE(h->LogContains("[QuizManager ", engine::LogLevel::Error));
}

// Runs each of the four operations against each of five failures, 20 combinations on one fixture.
// The running total is set to 5, not 0, so that both a reset and an overwrite by a failed reply
// would show.
TEST_F(QuizManagerTest, FailedRepliesReachOnErrorAndLeaveTheStateAlone) {
  LogIn();
  quiz().SetCurrentTotalScore(5);

  // The server refuses an answer to a question it does not have.
  Outcome<api::quiz_submit_answer_reply> refused;
  // The passed total of 0 stands for the running 5. The reply arrives intact with a failed result,
  // so the error is the manager's fixed text and the only log line expected is the gateway
  // layer's, at Info level.
  ASSERT_TRUE(RunToEnd(quiz().SubmitAnswer(api::QUIZ_GAME_MATH, 999, "A", 0, 0, refused.onSuccess(),
                                           refused.onError())));
  EXPECT_FALSE(refused.reply);
  EXPECT_EQ(refused.error, std::string(QuizManager::kFailedResultText));
  EXPECT_EQ(quiz().GetCurrentTotalScore(), 5u);
  EXPECT_TRUE(h->LogContains("] quiz_submit_answer_reply: Result=Fail", engine::LogLevel::Info));
  EXPECT_FALSE(h->LogContains("提交答案失败"));

  // Every operation against every failure past the manager's own checks.
  struct Operation {
    const char* name;
    api::up_msg::DataCase dataCase;
    std::string replyName;
    std::string failurePrefix;
    // Builds a reply of the type the operation expects, so that it passes the type check and fails
    // on its result alone.
    std::function<void(api::down_msg&)> failedReply;  // its own case, result fail
    // The success callback takes no argument here. The operations have different reply types, and
    // each row wraps it in a lambda that drops the reply, which lets one table hold them all.
    std::function<engine::Routine(std::function<void()>, QuizManager::ErrorCallback)> start;
  };
  const std::vector<api::quiz_answer_item> answers = {Item(1, "B", true)};
  const std::vector<Operation> operations = {
      {"questions", api::up_msg::kQuizGetQuestions, "quiz_get_questions_reply",
       "获取题目列表失败: ",
       [](api::down_msg& d) { d.mutable_quiz_get_questions_reply()->set_result(api::fail); },
       [this](auto onSuccess, auto onError) {
         return quiz().GetQuestions(
             api::QUIZ_GAME_MATH, std::nullopt, api::QUIZ_QUESTION_UNKNOWN, 0, 0,
             [onSuccess](const auto&) { onSuccess(); }, onError);
       }},
      {"answer", api::up_msg::kQuizSubmitAnswer, "quiz_submit_answer_reply", "提交答案失败: ",
       [](api::down_msg& d) {
         auto* reply = d.mutable_quiz_submit_answer_reply();
         reply->set_result(api::fail);
         // If the manager took the total before looking at the result, the running 5 would become
         // 99 and the check at the end of the loop would fail.
         reply->set_total_score(99);  // must not become the running total
       },
       [this](auto onSuccess, auto onError) {
         return quiz().SubmitAnswer(
             api::QUIZ_GAME_MATH, 1, "B", 0, 0, [onSuccess](const auto&) { onSuccess(); }, onError);
       }},
      {"result", api::up_msg::kQuizSubmitResult, "quiz_submit_result_reply",
       "批量提交答题结果失败: ",
       [](api::down_msg& d) { d.mutable_quiz_submit_result_reply()->set_result(api::fail); },
       [this, answers](auto onSuccess, auto onError) {
         return quiz().SubmitResult(
             api::QUIZ_GAME_MATH, "s", answers, 10, 900, [onSuccess](const auto&) { onSuccess(); },
             onError);
       }},
      {"history", api::up_msg::kQuizGetHistory, "quiz_get_history_reply", "获取答题历史失败: ",
       [](api::down_msg& d) { d.mutable_quiz_get_history_reply()->set_result(api::fail); },
       [this](auto onSuccess, auto onError) {
         return quiz().GetHistory(
             api::QUIZ_GAME_MATH, 0, 0, 0, 0, [onSuccess](const auto&) { onSuccess(); }, onError);
       }},
  };
  // One way for a request to fail, with what it should leave behind. The functions take the
  // operation because the scripted message case and part of the expected text depend on it.
  struct Failure {
    const char* name;
    std::function<void(const Operation&)> arrange;
    std::function<std::string(const Operation&)> text;
    bool exact;        // else the text is how the error begins
    bool sends;        // the request reaches the server
    // False only for the failed result: there the reply itself was received properly, and the
    // gateway layer's Info line with Result=Fail is the record of it.
    bool managerLogs;  // an error line with the operation's failure prefix
  };
  using Reply = LoopbackGateway::Reply;
  // Scripted replies are limited to one use, so that a row does not spill over into the next
  // combination.
  const std::vector<Failure> failures = {
      {"reply of another case",
       [this](const Operation& op) { gateway.Script(op.dataCase, Reply::WrongCase().Times(1)); },
       [](const Operation& op) { return "返回数据类型不匹配或为空(" + op.replyName + ")"; }, true,
       true, true},
      {"server error",
       [this](const Operation& op) { gateway.Script(op.dataCase, Reply::Status(500).Times(1)); },
       [](const Operation&) { return std::string("❌ 请求失败（网络/HTTP层）"); }, false, true,
       true},
      {"body that is not a reply",
       [this](const Operation& op) { gateway.Script(op.dataCase, Reply::Html().Times(1)); },
       [](const Operation&) { return std::string("反序列化失败: "); }, false, true, true},
      {"result fail",
       [this](const Operation& op) {
         api::down_msg failed;
         op.failedReply(failed);
         gateway.Script(op.dataCase, Reply::Answer(failed).Times(1));
       },
       [](const Operation&) { return std::string(QuizManager::kFailedResultText); }, true, true,
       false},
      // Initialize would drop the token at once and the manager would refuse;
      // an address on another host drops it only below, where the login fails.
      {"still no token after EnsureToken",
       [this](const Operation&) {
         // Two things have to hold for this row: the changed address makes the held token
         // unusable, and the scripted refusal stops the login that would replace it. The quiz
         // message itself must then not be sent.
         api::down_msg refused;
         refused.mutable_login_device_reply()->set_result(api::fail);
         gateway.Script(api::up_msg::kLoginDevice, Reply::Answer(refused).Times(1));
         pm().baseUrl = gateway.Url(ProtobuffManager::kGatewayPath, "localhost");
       },
       [](const Operation&) { return std::string(ProtobuffManager::kNoTokenText); }, true, false,
       true},
  };
  for (const Operation& op : operations) {
    for (const Failure& f : failures) {
      SCOPED_TRACE(std::string(op.name) + ": " + f.name);
      // Undoes what the last failure row leaves behind. The address has to be restored first,
      // because the login on the next line uses it.
      pm().baseUrl = gateway.Url();
      if (pm().currentToken.empty()) LogIn();
      // Requests and log lines pile up over the combinations, so the checks below work with
      // differences from these counts. They are taken after the login and before the failure is
      // arranged.
      const std::size_t sent = gateway.RequestCount(op.dataCase);
      const int managerLines = LogLines("] " + op.failurePrefix, engine::LogLevel::Error);
      const int failLines = LogLines("] " + op.replyName + ": Result=Fail", engine::LogLevel::Info);
      f.arrange(op);

      bool succeeded = false;
      std::optional<std::string> error;
      ASSERT_TRUE(RunToEnd(op.start([&succeeded] { succeeded = true; },
                                    [&error](const std::string& e) { error = e; })));
      EXPECT_FALSE(succeeded);
      // Stops the test before the dereferences below if onError was not called.
      ASSERT_TRUE(error);
      const std::string text = f.text(op);
      // Where the error ends in details that vary, only its beginning is compared. rfind with
      // position 0 tries just the start of the string and gives 0 on a match and npos otherwise.
      if (f.exact)
        EXPECT_EQ(*error, text);
      else
        EXPECT_EQ(error->rfind(text, 0), 0u) << *error;
      EXPECT_EQ(gateway.RequestCount(op.dataCase), sent + (f.sends ? 1 : 0));
      if (f.managerLogs) {
        EXPECT_TRUE(h->LogContains("] " + op.failurePrefix + *error, engine::LogLevel::Error));
      } else {
        // Comparing counts is needed here, since earlier rows of the same operation have already
        // logged lines with this prefix.
        EXPECT_EQ(LogLines("] " + op.failurePrefix, engine::LogLevel::Error), managerLines);
        EXPECT_EQ(LogLines("] " + op.replyName + ": Result=Fail", engine::LogLevel::Info),
                  failLines + 1);  // the gateway's reply line shows the result
      }
      EXPECT_EQ(quiz().GetCurrentTotalScore(), 5u);
    }
  }
  ExpectNoSecretsLogged();
}

// Calls ProtobuffManager directly, because QuizManager refuses a request without a token before it
// gets this far. The first half expects one device login followed by the history request; the
// second half makes the device registration fail and expects the quiz request to be held back.
TEST_F(QuizManagerTest, TheGatewayLayerLogsInWhenNoTokenIsHeldAndStopsWhenThatFails) {
  Outcome<api::quiz_get_history_reply> history;
  ASSERT_TRUE(RunToEnd(pm().QuizGetHistory(api::QUIZ_GAME_UNKNOWN, 0, 0, 0, 0, history.onSuccess(),
                                           history.onError())));
  ASSERT_TRUE(history.reply) << history.error.value_or("");
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kLoginDevice), 1u);
  // LastSent gives an empty message when nothing matches, so the has_ check is what proves the
  // request went out.
  EXPECT_TRUE(LastSent(api::up_msg::kQuizGetHistory).has_quiz_get_history());

  Restart();
  // With the cached login gone, getting a token depends on registering the device, which the
  // script below refuses.
  pm().ClearCachedAuth();
  api::down_msg failed;
  failed.mutable_register_device_reply()->set_result(api::fail);
  gateway.Script(api::up_msg::kRegisterDevice, LoopbackGateway::Reply::Answer(failed));
  Outcome<api::quiz_get_questions_reply> page;
  ASSERT_TRUE(
      RunToEnd(pm().QuizGetQuestions(api::QUIZ_GAME_MATH, std::nullopt, api::QUIZ_QUESTION_UNKNOWN,
                                     0, 0, page.onSuccess(), page.onError())));
  EXPECT_EQ(page.error, std::string(ProtobuffManager::kNoTokenText));
  EXPECT_EQ(gateway.RequestCount(api::up_msg::kQuizGetQuestions), 0u);
}

TEST_F(QuizManagerTest, AFinishedQuizIsJudgedByTheServerOncePerSessionAndShowsInTheHistory) {
  LogIn();
  const std::string session = QuizManager::GenerateSessionId();
  EXPECT_TRUE(engine::Guid::IsGuid(session)) << session;
  EXPECT_NE(QuizManager::GenerateSessionId(), session);
  // Generating an id does not make it the current one; a caller that wants that passes it to
  // SetCurrentSessionId.
  EXPECT_EQ(quiz().GetCurrentSessionId(), "");
  EXPECT_TRUE(h->LogContains("] 生成会话ID: " + session, engine::LogLevel::Info));

  // The second item claims to be right; the server does not take its word.
  const std::vector<api::quiz_answer_item> answers = {Item(1, "B", true), Item(4, "A", true)};
  // Sends the same session twice. Both replies must carry the same score and rank, and the back
  // end must hold a single history entry afterwards.
  for (int send = 0; send < 2; ++send) {
    Outcome<api::quiz_submit_result_reply> result;
    ASSERT_TRUE(RunToEnd(quiz().SubmitResult(api::QUIZ_GAME_MATH, session, answers, 20, 1800,
                                             result.onSuccess(), result.onError())));
    ASSERT_TRUE(result.reply) << result.error.value_or("");
    // One right answer out of two earns 10 points, although the client claimed 20 in total.
    EXPECT_EQ(result.reply->final_score(), LoopbackBackend::kPointsPerCorrectAnswer);
    EXPECT_EQ(result.reply->rank(), 1u);
  }
  EXPECT_TRUE(h->LogContains("] quiz_submit_result_reply: Result=Success, FinalScore=10",
                             engine::LogLevel::Info));
  auto sent = LastSent(api::up_msg::kQuizSubmitResult).quiz_submit_result();
  EXPECT_EQ(sent.session_id(), session);
  ASSERT_EQ(sent.answers_size(), 2);
  EXPECT_EQ(sent.answers(1).question_id(), 4u);
  // The line shows both figures: 20 is the total the client passed in, 10 the score the server
  // returned.
  EXPECT_TRUE(
      h->LogContains("] 批量提交答题结果成功: 游戏类型=QuizGameMath, 题目数=2, 总分数=20, "
                     "最终成绩=10, 排名=1",
                     engine::LogLevel::Info));
  EXPECT_EQ(gateway.backend().QuizHistory(pm().currentUserId).size(), 1u);

  Outcome<api::quiz_get_history_reply> history;
  // For the history, QUIZ_GAME_UNKNOWN is a valid filter meaning no filter, while GetQuestions and
  // SubmitResult refuse the same value.
  ASSERT_TRUE(RunToEnd(quiz().GetHistory(api::QUIZ_GAME_UNKNOWN, 0, 0, 0, 0, history.onSuccess(),
                                         history.onError())));
  ASSERT_TRUE(history.reply) << history.error.value_or("");
  ASSERT_EQ(history.reply->records_size(), 1);
  EXPECT_EQ(history.reply->records(0).correct_count(), 1u);
  EXPECT_TRUE(
      h->LogContains("] quiz_get_history_reply: Result=Success, RecordsCount=1, TotalCount=1",
                     engine::LogLevel::Info));
  EXPECT_EQ(LastSent(api::up_msg::kQuizGetHistory).quiz_get_history().game_type(),
            api::QUIZ_GAME_UNKNOWN);
  // One right answer of two gives a rate of 0.5, which is logged as a percentage with two
  // decimals.
  EXPECT_TRUE(
      h->LogContains("] 获取答题历史成功: 游戏类型=QuizGameUnknown, 记录数=1, 总记录数=1, "
                     "总答题数=2, 正确率=50.00%",
                     engine::LogLevel::Info));

  // Without a session id the server has nothing to file the quiz under.
  Outcome<api::quiz_submit_result_reply> anonymous;
  ASSERT_TRUE(RunToEnd(quiz().SubmitResult(api::QUIZ_GAME_MATH, std::nullopt, answers, 20, 1800,
                                           anonymous.onSuccess(), anonymous.onError())));
  // The earlier submissions carried a real session id, so an empty one here can only come from
  // this request. A missing id is thus not refused by the manager: it goes out as an empty string
  // and the failure comes from the server.
  EXPECT_EQ(LastSent(api::up_msg::kQuizSubmitResult).quiz_submit_result().session_id(), "");
  EXPECT_EQ(anonymous.error, std::string(QuizManager::kFailedResultText));
}

// Covers the state that needs no server. A frame of 0.25 s is exact in binary, so six frames make
// exactly 1.5 s and the timer can be compared with 1500 ms without a tolerance.
TEST(QuizManagerState, TheAnswerTimerCountsGameTimeAndResetClearsEverything) {
  engine::testing::Harness h({.frameDelta = 0.25});
  // The engine has to run before Instance is called, since the manager creates its object on first
  // use.
  h.Launch();
  auto& quiz = QuizManager::Instance();

  const double start = engine::Time::time();  // may well be 0, which still counts
  quiz.StartAnswerTimer();
  while (engine::Time::time() < start + 1.5) h.Step();
  ASSERT_DOUBLE_EQ(engine::Time::time() - start, 1.5) << "start at " << start;
  EXPECT_EQ(quiz.StopAnswerTimer(), 1500u);
  // Must come before the second stop, which logs this very warning. Here it shows that a start at
  // game time 0 was not mistaken for a timer that was not started.
  EXPECT_FALSE(h.LogContains("未开始计时"));
  // The first stop ended the timing, so a second one returns 0 and warns instead of measuring from
  // the old start again.
  EXPECT_EQ(quiz.StopAnswerTimer(), 0u);
  EXPECT_TRUE(h.LogContains("] 未开始计时，返回0", engine::LogLevel::Warning));

  // Four frames at time scale 0 add no game time. The result is 0 as for a timer that was not
  // started, so the Info line below is what tells the two apart.
  quiz.StartAnswerTimer();
  h.SetTimeScale(0);
  h.Step(4);
  h.SetTimeScale(1);
  EXPECT_EQ(quiz.StopAnswerTimer(), 0u);  // same game time as the start
  EXPECT_TRUE(h.LogContains("] 停止答题计时，用时: 0毫秒", engine::LogLevel::Info));

  quiz.SetCurrentTotalScore(40);
  quiz.SetCurrentSessionId("abc");
  // At least 1.5 s of game time have passed, so the start time is not 0 here and the check after
  // the reset means something.
  quiz.StartAnswerTimer();
  quiz.ResetQuizState();
  EXPECT_EQ(quiz.GetCurrentTotalScore(), 0u);
  EXPECT_EQ(quiz.GetCurrentSessionId(), "");
  EXPECT_EQ(quiz.answerStartTime, 0.0f);
  // An absent id is stored as an empty string, so the getter can return a plain string reference.
  quiz.SetCurrentSessionId(std::nullopt);
  EXPECT_EQ(quiz.GetCurrentSessionId(), "");
}

// The total of 7 marks the first manager, so the test can tell that it kept its state and was not
// replaced by a fresh one.
TEST(QuizManagerState, ASecondManagerArrivingWithASceneRemovesItself) {
  engine::testing::Harness h;
  h.Launch();
  QuizManager& first = QuizManager::Instance();
  first.SetCurrentTotalScore(7);
  // Held as a Ref, which turns false once the component is destroyed; a plain reference could not
  // be checked after that.
  engine::Ref<QuizManager> second =
      engine::GameObject::Create("QuizFromScene")->AddComponent<QuizManager>();
  // The frame step lets the removal take effect before the checks. The scene's object must go as
  // well, not just the component on it.
  h.Step();
  EXPECT_FALSE(second);
  EXPECT_FALSE(engine::GameObject::Find("QuizFromScene"));
  EXPECT_EQ(&QuizManager::Instance(), &first);
  EXPECT_EQ(QuizManager::Instance().GetCurrentTotalScore(), 7u);
}

// What peers rely on in the quiz messages' wire form.
TEST(QuizMessages, KeepTheirWireNumbersAndTypes) {
  api::quiz_get_history_reply history;
  history.set_correct_rate(0.5);
  // 0x41 is field 8 with wire type 1, eight bytes: 8 x 8 + 1 = 65. The rest is the double 0.5,
  // 0x3FE0000000000000, lowest byte first. The length 9 is given because the zero bytes would
  // otherwise end the string early.
  EXPECT_EQ(history.SerializeAsString(), std::string("\x41\0\0\0\0\0\0\xE0\x3F", 9));
  history.set_correct_rate(0);
  // A field at its default of zero is left out of the wire form, so the whole message serialises
  // to nothing.
  EXPECT_EQ(history.SerializeAsString(), "");

  api::quiz_get_questions questions;
  questions.set_game_type(api::QUIZ_GAME_CUSTOM);
  // 0x08 is field 1 as a varint and 0x63 is 99, so renumbering either the field or
  // QUIZ_GAME_CUSTOM fails here.
  EXPECT_EQ(questions.SerializeAsString(), "\x08\x63");

  api::quiz_history_record record;  // a game type the schema does not name keeps its number
  // 0x10 is field 2 as a varint, followed by the value 7.
  ASSERT_TRUE(record.ParseFromString(std::string("\x10\x07", 2)));
  EXPECT_EQ(static_cast<int>(record.game_type()), 7);

  api::up_msg up;
  // Calling the mutable accessor is enough to select the case, even though the inner message stays
  // empty. data_case then gives the field number, which is what peers use to tell the messages
  // apart.
  up.mutable_quiz_get_history();
  api::down_msg down;
  down.mutable_quiz_submit_result_reply();
  EXPECT_EQ(up.data_case(), 23);
  EXPECT_EQ(down.data_case(), 22);
}

}  // namespace
