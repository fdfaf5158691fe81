#pragma once
// A small stateful back end behind the loopback gateway: devices register
// (once per device id), log in with the identity they were given, get a token
// per login, and keep a server copy of their progress that deltas merge into.
// A small quiz bank is served by page; the server judges answers (10 points
// each), and each finished quiz, once per session id, goes into the history.
//
//   gateway.EnableBackend();                       // unscripted cases go here
//   auto account = gateway.backend().AccountOf(deviceId);
//   gateway.backend().SetServerCopy(account->userId, snapshot, /*serverKey=*/7);
#include "game/net/proto/api.pb.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game::testing {

class LoopbackBackend {
 public:
  struct Account {
    std::uint64_t userId = 0;
    std::string uuid;
    std::string deviceId;
  };
  struct Answer {
    int status = 200;
    std::optional<api::down_msg> message{};  // else `body` as text
    std::string body{};
  };

  // One gateway request; `token` is its "jwt-token" header. Cases that need
  // a login answer 401 without a token this back end issued and still honours.
  Answer Handle(const api::up_msg& up, const std::optional<std::string>& token);

  std::optional<Account> AccountOf(std::string_view deviceId) const;
  // Tokens issued so far (one per login or refresh).
  std::size_t TokensIssued() const;
  // Every token issued so far is rejected from now on.
  void RevokeTokens();

  void SetServerCopy(std::uint64_t userId, api::player_progress_snapshot copy,
                     std::uint64_t serverKey);
  api::player_progress_snapshot ServerCopy(std::uint64_t userId) const;

  static constexpr std::uint32_t kPointsPerCorrectAnswer = 10;
  std::vector<api::quiz_history_record> QuizHistory(std::uint64_t userId) const;

 private:
  struct Progress {
    std::uint64_t serverKey = 0;
    api::player_progress_snapshot copy;
    std::set<std::string> mergedDeltaIds;
  };

  api::down_msg Register(const api::register_device& request);
  api::down_msg LoginDevice(const api::login_device& request);
  api::down_msg Merge(std::uint64_t userId, const api::progress_merge& request);
  std::string IssueToken(std::uint64_t userId);
  static api::down_msg QuizQuestions(const api::quiz_get_questions& request);
  static api::down_msg QuizAnswer(const api::quiz_submit_answer& request);
  api::down_msg QuizResult(std::uint64_t userId, const api::quiz_submit_result& request);
  api::down_msg QuizHistoryPage(std::uint64_t userId, const api::quiz_get_history& request) const;

  mutable std::mutex mutex_;
  std::map<std::uint64_t, Account> accounts_;    // by user id
  std::map<std::string, std::uint64_t> tokens_;  // live token -> user id
  std::size_t tokensIssued_ = 0;
  std::map<std::uint64_t, Progress> progress_;                                  // by user id
  std::map<std::uint64_t, std::vector<api::quiz_history_record>> quizHistory_;  // by user id
  std::map<std::string, api::quiz_submit_result_reply> quizSessions_;           // by session id
  std::uint64_t nextQuizRecordId_ = 1;
};

}  // namespace game::testing
