#pragma once
// The quiz test panel: fires each quiz request through QuizManager with the
// login the gateway client holds (it never logs in itself), or a full
// sequence with simulated answers, and logs every step and reply field.
//
//   auto* panel = obj->AddComponent<game::devtools::Quiz_Test>();
//   panel->StartRoutine(panel->TestAllInterfaces());
//   panel->RunCommand("显示测试状态");
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/net/proto/api.pb.h"

namespace game::devtools {

class Quiz_Test : public engine::Behaviour<Quiz_Test> {
 public:
  // "测试配置"
  std::string baseUrl;
  // "题目获取测试参数"
  api::quiz_game_type testGameType = api::QUIZ_GAME_MATH;
  std::vector<std::string> testTags{"easy"};
  api::quiz_question_type testQuestionType = api::QUIZ_QUESTION_UNKNOWN;
  std::uint32_t testPageSize = 10;
  std::uint32_t testPageNumber = 1;
  // "答题测试参数"
  std::string testUserAnswer = "A";
  std::uint32_t testTimeMs = 5000;
  // "历史查询测试参数" (Unix seconds, 0 for none)
  std::uint64_t testStartTime = 0;
  std::uint64_t testEndTime = 0;
  std::uint32_t testHistoryPageSize = 10;
  std::uint32_t testHistoryPageNumber = 1;

  engine::Ref<engine::ui::Button> testGetQuestionsBtn, testSubmitAnswerBtn, testSubmitResultBtn,
      testGetHistoryBtn, testAllInterfacesBtn;

  std::vector<api::quiz_question> currentQuestions;
  std::uint32_t currentTotalScore = 0;
  std::string currentSessionId;

  Quiz_Test();
  Quiz_Test(const Quiz_Test&) = default;
  void Start() override;

  engine::Routine TestGetQuestions();
  engine::Routine TestSubmitAnswer();
  engine::Routine TestSubmitResult();
  engine::Routine TestGetHistory();
  engine::Routine TestAllInterfaces();

  // "[Quiz_Test HH:mm:ss] " + message.
  static void LogResult(std::string_view message);
  static void LogDetailedError(std::string_view error);
  void CheckLoginStatus();
  void ShowCurrentStatus();
  void ResetTestState();

  // The simulated answers of a batch: the first three cached questions.
  std::vector<api::quiz_answer_item> SimulatedAnswers() const;
  // Developer commands by label; false for an unknown one.
  bool RunCommand(std::string_view label);

  // "75.00%"; a local "yyyy-MM-dd HH:mm:ss".
  static std::string Percent(double fraction);
  static std::string LocalDateTime(std::uint64_t unixSeconds);

 private:
  template <class Reply>
  struct SingleTest;
  template <class Reply>
  engine::Routine RunSingleTest(SingleTest<Reply> test);
  // Fetches a page when none is cached; false (logged) when still none.
  engine::Routine EnsureQuestions(std::string_view failureLine, bool* ok);
  engine::Routine SubmitSimulatedAnswer(std::size_t i, std::size_t count);
  void BindButtons();
};

}  // namespace game::devtools
