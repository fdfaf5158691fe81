/*
 * Runs the quiz requests on top of ProtobuffManager and keeps the player's running score, session
 * id and answer timer. Each request method fills a Call with its own checks, send step, accept
 * step and log prefix and hands it to Run, which checks, requires a token, sends, and sorts the
 * reply into success or error. An accepted answer stores the server's total in currentTotalScore,
 * and the next answer sends that total when its caller passes 0. The timer and the session id are
 * local only: no request reads them, so callers pass the values on themselves.
 */
#include "game/net/QuizManager.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/util/Guid.h"
#include "engine/util/WallClock.h"
#include "game/net/ProtobuffManager.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace game::net {
namespace {

std::string Line(std::string_view message) {
  return "[QuizManager " + engine::WallClock::LocalTimeText() + "] " + std::string(message);
}

// An empty callback is allowed; the message is then dropped.
void Report(const QuizManager::ErrorCallback& onError, std::string_view text) {
  if (onError) onError(std::string(text));
}

std::string Bool(bool b) { return b ? "True" : "False"; }

// The generated value name ("QuizGameMath"); a number the schema does not name shows as itself.
std::string GameTypeName(api::quiz_game_type type) {
  // The generated function returns an empty name for a value outside the schema, so a type 42
  // added by a newer server would be logged as "42".
  const std::string& name = api::quiz_game_type_Name(type);
  if (name.empty()) return std::to_string(static_cast<int>(type));
  return ProtobuffManager::GeneratedName(name);
}

// 0.5 shows as "50.00%", with a point whatever the locale.
std::string Percent(double fraction) {
  double value = fraction * 100;
  // Handled before formatting, and returned without a percent sign.
  if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : (value > 0 ? "∞" : "-∞");
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  // Reached when the digits do not fit the buffer: a value such as 1e100 needs more than 64
  // characters in fixed notation.
  if (error != std::errc()) return "?";
  return std::string(buffer, end) + "%";
}

// Without Unicode white space at either end (full-width and no-break
// spaces too, as a child's keyboard may type them).
std::string_view TrimWhiteSpace(std::string_view s) {
  // start at s.size() means that nothing but white space has been seen so far. For "  ab " the
  // loop ends with start 2 and end 4, which gives "ab"; for blank text start stays above end and
  // the result is empty.
  std::size_t start = s.size(), end = 0;
  for (std::size_t i = 0; i < s.size();) {
    // NextCodePoint moves i past the character it reads, so its first byte has to be remembered
    // beforehand.
    const std::size_t at = i;
    if (!engine::Strings::IsWhiteSpace(engine::Strings::NextCodePoint(s, i))) {
      if (start == s.size()) start = at;
      // Moves to just behind the latest character that is not white space, so spaces inside the
      // answer are kept and a multi-byte character is never cut.
      end = i;
    }
  }
  // The result points into the caller's text and is valid only as long as that text is.
  return start < end ? s.substr(start, end - start) : std::string_view();
}

}  // namespace

// What one request does besides the shared steps of Run.
template <class Reply>
struct QuizManager::Call {
  // May be left empty, as GetHistory does, when the request has no checks of its own.
  std::function<std::string()> refuse;  // the request's own checks; an error text refuses it
  std::function<engine::Routine(QuizManager&, ProtobuffManager&, ReplyCallback<Reply>,
                                ErrorCallback)>
      send;
  std::function<void(QuizManager*, const Reply&)> accept;  // a successful reply; null when gone
  // Put in front of the error in the log only; the caller's callback gets the bare error.
  std::string failurePrefix;
};

// The arguments are taken by value so that they live in the coroutine's frame, since the method
// that called Run returns before the request is finished.
template <class Reply>
engine::Routine QuizManager::Run(engine::Ref<QuizManager> self, Call<Reply> call,
                                 ReplyCallback<Reply> onSuccess, ErrorCallback onError) {
  QuizManager* quiz = self.Get();
  if (!quiz) co_return;
  // The request's own checks come before the token test, so a faulty request gets its specific
  // text even when nobody is logged in. A refusal goes to the callback and is not logged here.
  if (call.refuse) {
    if (std::string refusal = call.refuse(); !refusal.empty()) {
      Report(onError, refusal);
      co_return;
    }
  }
  ProtobuffManager& pm = ProtobuffManager::Instance();
  // No login is started from here; without a token the request is refused and nothing is sent.
  if (pm.currentToken.empty()) {
    Report(onError, kNotLoggedInText);
    co_return;
  }
  // Handles a reply that arrived in good order. A result other than success becomes an error with
  // a fixed text, and accept is skipped. accept runs before onSuccess, so the caller's callback
  // already sees the new currentTotalScore. The manager is looked up again because it may have
  // been destroyed while the request was under way.
  auto accepted = [self, accept = call.accept, onSuccess, onError](const Reply& reply) {
    if (reply.result() != api::success) {
      Report(onError, kFailedResultText);
      return;
    }
    if (accept) accept(self.Get(), reply);
    if (onSuccess) onSuccess(reply);
  };
  auto failed = [prefix = call.failurePrefix, onError](const std::string& error) {
    LogError(prefix + error);
    if (onError) onError(error);
  };
  // Using the plain pointer is valid here because the coroutine has not been suspended since it
  // was looked up.
  co_await call.send(*quiz, pm, std::move(accepted), std::move(failed));
}

// Held as a Ref, which Instance and Awake share, rather than as a plain pointer that could outlive
// the manager.
engine::Ref<QuizManager> QuizManager::instance_;

QuizManager& QuizManager::Instance() {
  return engine::Singleton<QuizManager>::FindOrCreate(instance_, "__QuizManager");
}

void QuizManager::Awake() { engine::Singleton<QuizManager>::Claim(instance_, *this); }

// This method and the other request methods are not coroutines themselves: they build the Call
// straight away and return the routine that Run makes.
engine::Routine QuizManager::GetQuestions(api::quiz_game_type gameType,
                                          std::optional<std::vector<std::string>> tags,
                                          api::quiz_question_type qType, std::uint32_t pageSize,
                                          std::uint32_t pageNumber,
                                          ReplyCallback<api::quiz_get_questions_reply> onSuccess,
                                          ErrorCallback onError) {
  Call<api::quiz_get_questions_reply> call;
  call.refuse = [gameType] {
    return gameType == api::QUIZ_GAME_UNKNOWN ? std::string(kUnknownGameText) : std::string();
  };
  call.send = [gameType, tags = std::move(tags), qType, pageSize, pageNumber](
                  QuizManager&, ProtobuffManager& pm, auto onReply, auto onFailure) {
    return pm.QuizGetQuestions(gameType, tags, qType, pageSize, pageNumber, std::move(onReply),
                               std::move(onFailure));
  };
  // questions_size() counts the questions in this reply, while total_count() is the server's
  // figure for the whole list.
  call.accept = [gameType](QuizManager*, const api::quiz_get_questions_reply& r) {
    Log("获取题目列表成功: 游戏类型=" + GameTypeName(gameType) + ", 题目数量=" +
        std::to_string(r.questions_size()) + ", 总题数=" + std::to_string(r.total_count()));
  };
  call.failurePrefix = "获取题目列表失败: ";
  return Run(engine::Ref<QuizManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine QuizManager::SubmitAnswer(api::quiz_game_type gameType, std::uint32_t questionId,
                                          std::optional<std::string> userAnswer,
                                          std::uint32_t timeMs, std::uint32_t currentTotalScore,
                                          ReplyCallback<api::quiz_submit_answer_reply> onSuccess,
                                          ErrorCallback onError) {
  Call<api::quiz_submit_answer_reply> call;
  call.refuse = [gameType, questionId, userAnswer] {
    if (gameType == api::QUIZ_GAME_UNKNOWN) return std::string(kUnknownGameText);
    if (questionId == 0) return std::string(kZeroQuestionText);
    // The normalized text is tested, so an answer made only of spaces is refused just like a
    // missing one.
    if (!userAnswer || NormalizeAnswer(*userAnswer).empty()) return std::string(kBlankAnswerText);
    return std::string();
  };
  // The answer goes out trimmed and in upper case, " b " as "B". The empty default for a missing
  // answer is never sent, because refuse has stopped the request by then.
  call.send = [gameType, questionId, answer = NormalizeAnswer(userAnswer.value_or("")), timeMs,
               currentTotalScore](QuizManager& quiz, ProtobuffManager& pm, auto onReply,
                                  auto onFailure) {
    // 0 means that the caller leaves the total to the manager, whose value is read at sending
    // time. With 30 stored, passing 0 sends 30 and passing 50 sends 50.
    std::uint32_t total = currentTotalScore ? currentTotalScore : quiz.currentTotalScore;
    return pm.QuizSubmitAnswer(gameType, questionId, answer, timeMs, total, std::move(onReply),
                               std::move(onFailure));
  };
  // Keeps the answer as it was typed for the log, while the request carries the normalized one.
  call.accept = [questionId, given = userAnswer.value_or("")](
                    QuizManager* quiz, const api::quiz_submit_answer_reply& r) {
    // The server's total replaces the local one instead of being added to it. If the manager is
    // gone, the reply is still logged and passed on.
    if (quiz) quiz->currentTotalScore = r.total_score();
    Log("提交答案成功: 题目ID=" + std::to_string(questionId) + ", 答案=" + given +
        ", 是否正确=" + Bool(r.is_correct()) + ", 得分=" + std::to_string(r.question_score()) +
        ", 累计分数=" + std::to_string(r.total_score()));
  };
  call.failurePrefix = "提交答案失败: ";
  return Run(engine::Ref<QuizManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

engine::Routine QuizManager::SubmitResult(api::quiz_game_type gameType,
                                          std::optional<std::string> sessionId,
                                          std::optional<std::vector<api::quiz_answer_item>> answers,
                                          std::uint32_t totalScore, std::uint32_t totalTimeMs,
                                          ReplyCallback<api::quiz_submit_result_reply> onSuccess,
                                          ErrorCallback onError) {
  // Has to be taken before answers is moved into the send step; both the check and the log line
  // need the number later.
  const std::size_t count = answers ? answers->size() : 0;
  Call<api::quiz_submit_result_reply> call;
  call.refuse = [gameType, count] {
    if (gameType == api::QUIZ_GAME_UNKNOWN) return std::string(kUnknownGameText);
    if (count == 0) return std::string(kNoAnswersText);
    return std::string();
  };
  call.send = [gameType, sessionId = sessionId.value_or(""), answers = std::move(answers),
               totalScore,
               totalTimeMs](QuizManager&, ProtobuffManager& pm, auto onReply, auto onFailure) {
    return pm.QuizSubmitResult(gameType, sessionId, answers, totalScore, totalTimeMs,
                               std::move(onReply), std::move(onFailure));
  };
  // The total score logged is the one the caller submitted; the final score and the rank come from
  // the server's reply.
  call.accept = [gameType, count, totalScore](QuizManager*,
                                              const api::quiz_submit_result_reply& r) {
    Log("批量提交答题结果成功: 游戏类型=" + GameTypeName(gameType) +
        ", 题目数=" + std::to_string(count) + ", 总分数=" + std::to_string(totalScore) +
        ", 最终成绩=" + std::to_string(r.final_score()) + ", 排名=" + std::to_string(r.rank()));
  };
  call.failurePrefix = "批量提交答题结果失败: ";
  return Run(engine::Ref<QuizManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

// Has no refuse step, so unlike the other requests it lets QUIZ_GAME_UNKNOWN through, and the time
// range is passed on unchecked.
engine::Routine QuizManager::GetHistory(api::quiz_game_type gameType, std::uint64_t startTime,
                                        std::uint64_t endTime, std::uint32_t pageSize,
                                        std::uint32_t pageNumber,
                                        ReplyCallback<api::quiz_get_history_reply> onSuccess,
                                        ErrorCallback onError) {
  Call<api::quiz_get_history_reply> call;
  call.send = [gameType, startTime, endTime, pageSize, pageNumber](
                  QuizManager&, ProtobuffManager& pm, auto onReply, auto onFailure) {
    return pm.QuizGetHistory(gameType, startTime, endTime, pageSize, pageNumber, std::move(onReply),
                             std::move(onFailure));
  };
  // correct_rate is treated as a fraction, so 0.5 is logged as 50.00%.
  call.accept = [gameType](QuizManager*, const api::quiz_get_history_reply& r) {
    Log("获取答题历史成功: 游戏类型=" + GameTypeName(gameType) + ", 记录数=" +
        std::to_string(r.records_size()) + ", 总记录数=" + std::to_string(r.total_count()) +
        ", 总答题数=" + std::to_string(r.total_questions()) +
        ", 正确率=" + Percent(r.correct_rate()));
  };
  call.failurePrefix = "获取答题历史失败: ";
  return Run(engine::Ref<QuizManager>(this), std::move(call), std::move(onSuccess),
             std::move(onError));
}

// Only returns the new id. It becomes the current one when the caller hands it to
// SetCurrentSessionId.
std::string QuizManager::GenerateSessionId() {
  std::string id = engine::Guid::NewGuid();
  Log("生成会话ID: " + id);
  return id;
}

// Starting again while the timer runs discards the earlier start and measures from now.
void QuizManager::StartAnswerTimer() {
  answerStartTime = static_cast<float>(engine::Time::time());
  answerTimerRunning_ = true;
  Log("开始答题计时");
}

std::uint32_t QuizManager::StopAnswerTimer() {
  // A separate flag is needed because a start time of 0 is a valid moment. A second stop in a row
  // also ends up here and returns 0.
  if (!answerTimerRunning_) {
    LogWarning("未开始计时，返回0");
    return 0;
  }
  // Engine time is in seconds: a start at 12.5 and a stop at 14.0 give 1500 milliseconds.
  float elapsed = (static_cast<float>(engine::Time::time()) - answerStartTime) * 1000.0f;
  std::uint32_t ms = 0;
  // The limit is tested before the cast, because converting a float that does not fit the integer
  // type is undefined. As a float the maximum rounds up to 4294967296, so whatever passes this
  // test fits. A negative difference leaves ms at 0.
  if (elapsed >= static_cast<float>(std::numeric_limits<std::uint32_t>::max()))
    ms = std::numeric_limits<std::uint32_t>::max();
  else if (elapsed > 0)
    ms = static_cast<std::uint32_t>(elapsed);
  answerStartTime = 0;
  answerTimerRunning_ = false;
  Log("停止答题计时，用时: " + std::to_string(ms) + "毫秒");
  return ms;
}

// Sets the total that SubmitAnswer sends when its caller passes 0; the next accepted answer
// overwrites it.
void QuizManager::SetCurrentTotalScore(std::uint32_t score) {
  currentTotalScore = score;
  Log("设置当前累计分数: " + std::to_string(score));
}

// Clears local state only and tells the server nothing. A running timer is dropped without a
// result, so a later stop returns 0.
void QuizManager::ResetQuizState() {
  currentTotalScore = 0;
  answerStartTime = 0;
  answerTimerRunning_ = false;
  currentSessionId.clear();
  Log("已重置答题状态");
}

void QuizManager::SetCurrentSessionId(std::optional<std::string> sessionId) {
  // Passing no id clears the current one.
  currentSessionId = sessionId.value_or("");
  Log("设置当前会话ID: " + currentSessionId);
}

// The check for a blank answer and the text that is sent both come from here, so the two cannot
// disagree. The invariant upper case keeps the result independent of the device's language.
std::string QuizManager::NormalizeAnswer(std::string_view answer) {
  return engine::Strings::ToUpperInvariant(TrimWhiteSpace(answer));
}

// The log helpers need no instance, so the reply callbacks can still log after the manager has
// been destroyed.
void QuizManager::Log(std::string_view message) { engine::Log::Info(Line(message)); }
void QuizManager::LogWarning(std::string_view message) { engine::Log::Warning(Line(message)); }
void QuizManager::LogError(std::string_view message) { engine::Log::Error(Line(message)); }

}  // namespace game::net
