#pragma once
// The quiz service's facade: checks each request and the login before it is
// sent, keeps the running total score, an answer timer and a session id, and
// logs each outcome. The server judges the answers and keeps the scores.
//
//   auto& quiz = game::net::QuizManager::Instance();
//   co_await quiz.GetQuestions(api::QUIZ_GAME_MATH, {}, api::QUIZ_QUESTION_UNKNOWN, 0, 0, onPage);
//   co_await quiz.SubmitAnswer(api::QUIZ_GAME_MATH, id, " b ", quiz.StopAnswerTimer(), 0,
//   onJudged);
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/net/proto/api.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::net {

class QuizManager : public engine::Behaviour<QuizManager> {
 public:
  template <class Reply>
  using ReplyCallback = std::function<void(const Reply&)>;
  using ErrorCallback = std::function<void(const std::string&)>;

  static constexpr std::string_view kUnknownGameText = "游戏类型不能为UNKNOWN";
  static constexpr std::string_view kZeroQuestionText = "题目ID不能为0";
  static constexpr std::string_view kBlankAnswerText = "用户答案不能为空";
  static constexpr std::string_view kNoAnswersText = "答题结果列表不能为空";
  static constexpr std::string_view kNotLoggedInText = "未登录，请先完成登录";
  static constexpr std::string_view kFailedResultText = "服务器返回失败结果";

  // The one manager; made on first use on "__QuizManager", which survives
  // scene changes. Needs a running engine.
  static QuizManager& Instance();

  // Each request only builds its routine; the caller starts it or awaits it.
  // Checks run in its first step, and a refused request sends nothing. A
  // reply whose result is not success reaches onError. Either callback may be empty.
  engine::Routine GetQuestions(api::quiz_game_type gameType,
                               std::optional<std::vector<std::string>> tags,
                               api::quiz_question_type qType, std::uint32_t pageSize,
                               std::uint32_t pageNumber,
                               ReplyCallback<api::quiz_get_questions_reply> onSuccess = {},
                               ErrorCallback onError = {});
  // The answer is sent normalised; currentTotalScore 0 sends the running total,
  // and a success makes the server's total the running one.
  engine::Routine SubmitAnswer(api::quiz_game_type gameType, std::uint32_t questionId,
                               std::optional<std::string> userAnswer, std::uint32_t timeMs,
                               std::uint32_t currentTotalScore,
                               ReplyCallback<api::quiz_submit_answer_reply> onSuccess = {},
                               ErrorCallback onError = {});
  engine::Routine SubmitResult(api::quiz_game_type gameType, std::optional<std::string> sessionId,
                               std::optional<std::vector<api::quiz_answer_item>> answers,
                               std::uint32_t totalScore, std::uint32_t totalTimeMs,
                               ReplyCallback<api::quiz_submit_result_reply> onSuccess = {},
                               ErrorCallback onError = {});
  // QUIZ_GAME_UNKNOWN asks for every game type.
  engine::Routine GetHistory(api::quiz_game_type gameType, std::uint64_t startTime,
                             std::uint64_t endTime, std::uint32_t pageSize,
                             std::uint32_t pageNumber,
                             ReplyCallback<api::quiz_get_history_reply> onSuccess = {},
                             ErrorCallback onError = {});

  // A fresh 32-hex-digit id for SubmitResult; not stored.
  static std::string GenerateSessionId();
  // Answer timer in game time: stands still while the time scale is 0.
  void StartAnswerTimer();
  std::uint32_t StopAnswerTimer();  // milliseconds; 0 when not started
  void SetCurrentTotalScore(std::uint32_t score);
  std::uint32_t GetCurrentTotalScore() const { return currentTotalScore; }
  void ResetQuizState();
  void SetCurrentSessionId(std::optional<std::string> sessionId);
  const std::string& GetCurrentSessionId() const { return currentSessionId; }

  // Trimmed of ASCII white space and upper-cased the ASCII way, whatever the
  // device's locale: option keys must compare equal on every device.
  static std::string NormalizeAnswer(std::string_view answer);

  // "[QuizManager HH:mm:ss] " + message.
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  void Awake() override;

  std::uint32_t currentTotalScore = 0;
  float answerStartTime = 0;  // game seconds
  std::string currentSessionId;

 private:
  template <class Reply>
  struct Call;

  template <class Reply>
  static engine::Routine Run(engine::Ref<QuizManager> self, Call<Reply> call,
                             ReplyCallback<Reply> onSuccess, ErrorCallback onError);

  static engine::Ref<QuizManager> instance_;
  // A start at game time 0 still counts as started.
  bool answerTimerRunning_ = false;
};

}  // namespace game::net
