/*
 * Answers gateway messages from in-memory state, playing the game's server in tests. Handle is the
 * entry point: it takes the lock, turns the token into a user id where a login is needed, and
 * passes the message to the helper for its case. Registration creates the account that a device
 * login checks, login issues the token that later requests carry, and progress and quiz records
 * are then kept under that user id. The other public methods let a test inspect or change the same
 * state, each under the same lock.
 */
#include "tests/support/LoopbackBackend.h"

#include "engine/util/Guid.h"
#include "engine/util/WallClock.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game::testing {
namespace {

constexpr std::uint64_t kFirstUserId = 1001;

// Lists the cases that are open without a token. A case added to the protocol needs a login unless
// it is named here. An empty message is let through and gets an empty reply rather than a 401.
bool NeedsLogin(api::up_msg::DataCase dataCase) {
  switch (dataCase) {
    case api::up_msg::kRegisterDevice:
    case api::up_msg::kLoginDevice:
    case api::up_msg::kLoginPhone:
    case api::up_msg::DATA_NOT_SET:
      return false;
    default:
      return true;
  }
}

// Finds the entry for a map and level pair, or adds one with everything else at its defaults. The
// reference points into the snapshot, so changes made through it are changes to the player's copy.
api::math_level& LevelOf(api::player_progress_snapshot& copy, std::uint32_t mapId,
                         std::uint32_t levelId) {
  for (auto& level : *copy.mutable_levels())
    if (level.map_id() == mapId && level.level_id() == levelId) return level;
  auto* level = copy.add_levels();
  level->set_map_id(mapId);
  level->set_level_id(levelId);
  return *level;
}

// Best results win; every completion counts as an attempt.
void MergeInto(api::player_progress_snapshot& copy, const api::progress_delta& delta) {
  // A repeated field accepts duplicates, so each map id is looked up first. Unlocking map 3 twice
  // leaves a single 3 in the list.
  for (std::uint32_t mapId : delta.unlock_map_ids()) {
    const auto& ids = copy.unlocked_map_ids();
    if (std::find(ids.begin(), ids.end(), mapId) == ids.end()) copy.add_unlocked_map_ids(mapId);
  }
  for (const auto& done : delta.level_completes()) {
    auto& level = LevelOf(copy, done.map_id(), done.level_id());
    level.set_completed(true);
    level.set_stars(std::max(level.stars(), done.stars()));
    level.set_score(std::max(level.score(), done.score()));
    // A time of 0 means that none was recorded, on either side. From a best of 0, a run of 4000 ms
    // sets 4000, a later 5000 changes nothing, and a later 0 is ignored instead of becoming the
    // best.
    if (done.time_ms() > 0 && (level.best_time_ms() == 0 || done.time_ms() < level.best_time_ms()))
      level.set_best_time_ms(done.time_ms());
    level.set_attempts(level.attempts() + 1);
    // Deltas may arrive out of order, so an older one must not move the time of last play
    // backwards.
    level.set_last_played_at(std::max(level.last_played_at(), done.played_at()));
  }
}

// One entry of the bank. The correct field must hold the key of one of the options, such as "B",
// and not its value, because submitted answers are compared with it.
struct BankQuestion {
  std::uint32_t id;
  api::quiz_game_type game;
  api::quiz_question_type type;
  std::vector<std::string> tags;
  const char* text;
  std::vector<std::pair<std::string, std::string>> options;
  const char* correct;
};

// Kept small and in id order; pages follow this order.
const std::vector<BankQuestion>& Bank() {
  // Built on first use and never changed, so pointers to its entries stay valid for the rest of
  // the run. FindQuestion and QuizQuestions rely on that.
  static const std::vector<BankQuestion> bank = {
      {1,
       api::QUIZ_GAME_MATH,
       api::QUIZ_QUESTION_SINGLE_CHOICE,
       {"easy", "add"},
       "2 + 1 = ?",
       {{"A", "2"}, {"B", "3"}, {"C", "4"}},
       "B"},
      {2,
       api::QUIZ_GAME_MATH,
       api::QUIZ_QUESTION_SINGLE_CHOICE,
       {"easy", "count"},
       "How many apples: 🍎🍎🍎🍎?",
       {{"A", "4"}, {"B", "5"}, {"C", "3"}},
       "A"},
      {3,
       api::QUIZ_GAME_MATH,
       api::QUIZ_QUESTION_TRUE_FALSE,
       {"easy", "compare"},
       "5 > 3",
       {{"T", "True"}, {"F", "False"}},
       "T"},
      {4,
       api::QUIZ_GAME_MATH,
       api::QUIZ_QUESTION_SINGLE_CHOICE,
       {"hard", "add"},
       "4 + 5 = ?",
       {{"A", "8"}, {"B", "10"}, {"C", "9"}},
       "C"},
      {5,
       api::QUIZ_GAME_MATH,
       api::QUIZ_QUESTION_TRUE_FALSE,
       {"hard", "compare"},
       "0 > 1",
       {{"T", "True"}, {"F", "False"}},
       "F"},
      {6,
       api::QUIZ_GAME_KID_BOSS,
       api::QUIZ_QUESTION_SINGLE_CHOICE,
       {"easy"},
       "Which one is a fruit?",
       {{"A", "Banana"}, {"B", "Stone"}},
       "A"},
  };
  return bank;
}

// Gives null for an id that is not in the bank, so callers must check before using the result.
const BankQuestion* FindQuestion(std::uint32_t id) {
  for (const auto& q : Bank())
    if (q.id == id) return &q;
  return nullptr;
}

bool HasTag(const BankQuestion& q, const std::string& tag) {
  return std::any_of(q.tags.begin(), q.tags.end(), [&](const std::string& t) { return tag == t; });
}

// Leaves out the correct key on purpose of the protocol: the client gets it from the reply to a
// submitted answer.
void Fill(api::quiz_question& out, const BankQuestion& q) {
  out.set_question_id(q.id);
  out.set_type(q.type);
  for (const auto& tag : q.tags) out.add_tags(tag);
  out.set_question_text(q.text);
  for (const auto& [key, value] : q.options) {
    auto* option = out.add_options();
    option->set_key(key);
    option->set_value(value);
  }
}

// The slice of `count` items on a page; pages count from 1.
std::pair<std::size_t, std::size_t> PageRange(std::size_t count, std::uint32_t size,
                                              std::uint32_t number) {
  // Page 0 must be caught here, since number - 1 would wrap round in unsigned arithmetic. With 5
  // items and size 2, page 3 gives {4, 5}, which is one item, and page 4 gives {5, 5}, which is
  // empty.
  if (size == 0 || number == 0) return {0, 0};
  std::size_t begin = std::min<std::size_t>(count, std::size_t(size) * (number - 1));
  return {begin, std::min<std::size_t>(count, begin + size)};
}

}  // namespace

LoopbackBackend::Answer LoopbackBackend::Handle(const api::up_msg& up,
                                                const std::optional<std::string>& token) {
  // Held for the whole request, so each message sees and leaves consistent state. The private
  // helpers rely on this lock and take none themselves. The public accessors do lock, and the
  // mutex is not recursive, so calling one from here would deadlock.
  std::lock_guard lock(mutex_);
  std::uint64_t userId = 0;
  if (NeedsLogin(up.data_case())) {
    // A missing token and an unknown one both end as "not found" and get the same 401. Tokens
    // dropped by a refresh, a logout or RevokeTokens end up here too.
    auto it = token ? tokens_.find(*token) : tokens_.end();
    if (it == tokens_.end()) return {.status = 401, .body = "invalid or missing jwt-token"};
    userId = it->second;
  }
  api::down_msg down;
  switch (up.data_case()) {
    case api::up_msg::kRegisterDevice:
      down = Register(up.register_device());
      break;
    case api::up_msg::kLoginDevice:
      down = LoginDevice(up.login_device());
      break;
    case api::up_msg::kLoginPhone:
      down.mutable_login_phone_reply()->set_result(api::fail);  // no phone accounts here
      break;
    case api::up_msg::kRefresh: {
      // The token holds a value here because the login check above has just found it. It is
      // dropped before the new one is issued, so the old token gets a 401 from the next request
      // on.
      tokens_.erase(*token);
      auto* reply = down.mutable_refresh_reply();
      reply->set_token(IssueToken(userId));
      reply->set_expire_in(7200);
      break;
    }
    case api::up_msg::kProfile: {
      auto* reply = down.mutable_profile_reply();
      reply->set_user_id(userId);
      reply->set_nickname("player" + std::to_string(userId));
      reply->set_status(1);
      reply->set_create_at("2026-01-01 08:00:00");
      break;
    }
    case api::up_msg::kLogout:
      tokens_.erase(*token);
      down.mutable_logout_reply();
      break;
    case api::up_msg::kProgressGetKey:
      // Indexing creates an empty entry for a player without progress, so the first answer is key
      // 0.
      down.mutable_progress_get_key_reply()->set_server_key(progress_[userId].serverKey);
      break;
    case api::up_msg::kProgressFetch: {
      const Progress& p = progress_[userId];
      auto* reply = down.mutable_progress_fetch_reply();
      reply->set_server_key(p.serverKey);
      *reply->mutable_snapshot() = p.copy;
      // The key inside the stored copy can be out of date, because Merge raises only the separate
      // counter and SetServerCopy takes any snapshot. Overwriting it after the copy makes both
      // keys in the reply agree.
      reply->mutable_snapshot()->set_server_key(p.serverKey);
      break;
    }
    case api::up_msg::kProgressMerge:
      down = Merge(userId, up.progress_merge());
      break;
    case api::up_msg::kQuizGetQuestions:
      down = QuizQuestions(up.quiz_get_questions());
      break;
    case api::up_msg::kQuizSubmitAnswer:
      down = QuizAnswer(up.quiz_submit_answer());
      break;
    case api::up_msg::kQuizSubmitResult:
      down = QuizResult(userId, up.quiz_submit_result());
      break;
    case api::up_msg::kQuizGetHistory:
      down = QuizHistoryPage(userId, up.quiz_get_history());
      break;
    default:  // a case this back end does not know: an empty reply of the case
      // Uses the request's case number as a field number of the reply, which works where both
      // messages number the case alike. Asking for the mutable message is what marks the field as
      // present. If there is no such field, the reply stays empty.
      if (const auto* field = api::down_msg::descriptor()->FindFieldByNumber(up.data_case()))
        down.GetReflection()->MutableMessage(&down, field);
  }
  return {.message = std::move(down)};
}

api::down_msg LoopbackBackend::Register(const api::register_device& request) {
  api::down_msg down;
  auto* reply = down.mutable_register_device_reply();
  // A refused request is still answered with status 200 and carries its failure in the result
  // field. Only the login check in Handle gives another status.
  if (request.device_id().empty()) {
    reply->set_result(api::fail);
    return down;
  }
  // Accounts are keyed by user id, so the device is found by a scan. A device that registers again
  // gets its first user id and uuid back.
  auto it = std::find_if(accounts_.begin(), accounts_.end(), [&](const auto& entry) {
    return entry.second.deviceId == request.device_id();
  });
  if (it == accounts_.end()) {
    // Accounts are never removed, so the count gives a fresh id each time: 1001 for the first
    // device, 1002 for the second.
    std::uint64_t id = kFirstUserId + accounts_.size();
    it = accounts_.emplace(id, Account{id, engine::Guid::NewGuid(), request.device_id()}).first;
  }
  reply->set_user_id(it->second.userId);
  reply->set_uuid(it->second.uuid);
  return down;
}

api::down_msg LoopbackBackend::LoginDevice(const api::login_device& request) {
  api::down_msg down;
  auto* reply = down.mutable_login_device_reply();
  auto it = accounts_.find(request.user_id());
  // The user id, uuid and device id must all belong to the same account, so an identity copied to
  // another device is refused.
  if (it == accounts_.end() || it->second.uuid != request.uuid() ||
      it->second.deviceId != request.device_id()) {
    reply->set_result(api::fail);
    return down;
  }
  reply->set_user_id(it->second.userId);
  reply->set_uuid(it->second.uuid);
  // Logging in does not end the player's earlier tokens. Several can be live at once.
  reply->set_token(IssueToken(it->second.userId));
  reply->set_expire_in(7200);
  return down;
}

api::down_msg LoopbackBackend::Merge(std::uint64_t userId, const api::progress_merge& request) {
  api::down_msg down;
  auto* reply = down.mutable_progress_merge_reply();
  Progress& p = progress_[userId];
  // The set insert succeeds only the first time a delta id is seen, which makes a resend harmless.
  // At key 3, delta "d1" is merged and answered with applied and key 4. Sending "d1" again changes
  // nothing and gets key 4 without applied. An empty id fails, but the reply still carries the
  // current key.
  if (request.delta_id().empty()) {
    reply->set_result(api::fail);
  } else if (p.mergedDeltaIds.insert(request.delta_id()).second) {
    MergeInto(p.copy, request.delta());
    ++p.serverKey;
    reply->set_applied(true);
  }
  reply->set_server_key(p.serverKey);
  return down;
}

api::down_msg LoopbackBackend::QuizQuestions(const api::quiz_get_questions& request) {
  api::down_msg down;
  auto* reply = down.mutable_quiz_get_questions_reply();
  // An unknown game type is an error, while an unknown question type below means no filter on
  // type.
  if (request.game_type() == api::QUIZ_GAME_UNKNOWN) {
    reply->set_result(api::fail);
    return down;
  }
  std::vector<const BankQuestion*> matching;
  for (const auto& q : Bank()) {
    if (q.game != request.game_type()) continue;
    if (request.q_type() != api::QUIZ_QUESTION_UNKNOWN && q.type != request.q_type()) continue;
    // A question must carry every requested tag, and an empty list matches all questions. For the
    // math game, "easy" alone gives questions 1, 2 and 3, and "easy" with "add" gives only
    // question 1.
    if (!std::all_of(request.tags().begin(), request.tags().end(),
                     [&q](const std::string& tag) { return HasTag(q, tag); }))
      continue;
    matching.push_back(&q);
  }
  auto [begin, end] = PageRange(matching.size(), request.page_size(), request.page_number());
  for (std::size_t i = begin; i < end; ++i) Fill(*reply->add_questions(), *matching[i]);
  // Counts all matches, not just those on this page, so the client can tell how many pages there
  // are. The 5 math questions at page size 2 give a total of 5 on each page, and page 3 holds only
  // question 5.
  reply->set_total_count(static_cast<std::uint32_t>(matching.size()));
  reply->set_page_number(request.page_number());
  reply->set_page_size(request.page_size());
  return down;
}

api::down_msg LoopbackBackend::QuizAnswer(const api::quiz_submit_answer& request) {
  api::down_msg down;
  auto* reply = down.mutable_quiz_submit_answer_reply();
  const BankQuestion* q = FindQuestion(request.question_id());
  // A question from another game is refused like an unknown id. Question 6, for example, fails
  // under the math game.
  if (!q || q->game != request.game_type()) {
    reply->set_result(api::fail);
    return down;
  }
  // Keys are compared exactly: normalising the answer is the client's job.
  bool correct = request.user_answer() == q->correct;
  std::uint32_t points = correct ? kPointsPerCorrectAnswer : 0;
  reply->set_is_correct(correct);
  reply->set_correct_answer(q->correct);
  reply->set_explanation(std::string("The answer is ") + q->correct);
  reply->set_question_score(points);
  // The running total comes from the request and is not stored, so 20 sent with a correct answer
  // comes back as 30. QuizResult works out its own score without it.
  reply->set_total_score(request.current_total_score() + points);
  return down;
}

api::down_msg LoopbackBackend::QuizResult(std::uint64_t userId,
                                          const api::quiz_submit_result& request) {
  api::down_msg down;
  auto* reply = down.mutable_quiz_submit_result_reply();
  if (request.game_type() == api::QUIZ_GAME_UNKNOWN || request.session_id().empty() ||
      request.answers().empty()) {
    reply->set_result(api::fail);
    return down;
  }
  // A session is recorded once; sending it again gets the first answer back.
  if (auto it = quizSessions_.find(request.session_id()); it != quizSessions_.end()) {
    *reply = it->second;
    return down;
  }
  api::quiz_history_record record;
  record.set_record_id(nextQuizRecordId_++);
  record.set_game_type(request.game_type());
  // Counts each answer sent, including those whose question id is not in the bank. They count as
  // wrong below and so lower the correct rate.
  record.set_total_questions(static_cast<std::uint32_t>(request.answers_size()));
  std::uint32_t correct = 0;
  for (const auto& item : request.answers()) {
    const BankQuestion* q = FindQuestion(item.question_id());
    correct += q && item.user_answer() == q->correct;  // what the client claims is not taken
  }
  // Two right answers out of three sent give a correct count of 2 and a score of 20.
  record.set_correct_count(correct);
  record.set_total_score(correct * kPointsPerCorrectAnswer);
  record.set_total_time_ms(request.total_time_ms());
  // Read from the engine's wall clock, so a test that fixes that clock also fixes the time the
  // history filters compare with.
  record.set_played_at(static_cast<std::uint64_t>(engine::WallClock::UtcNowSeconds()));
  // Stored before the ranking below, so that this player is counted among the players even after a
  // first quiz.
  quizHistory_[userId].push_back(record);

  // Rank by each player's best score in this game type.
  std::uint32_t better = 0, players = 0;
  // Other players count with their best score, but this player counts with the score just made,
  // not an earlier best. If the others' bests are 30 and 20 and this score is 20, one player is
  // better, so the rank is 2 of 3. Equal scores share a rank.
  for (const auto& [user, records] : quizHistory_) {
    std::uint32_t best = 0;
    bool played = false;
    for (const auto& r : records)
      if (r.game_type() == request.game_type()) {
        played = true;
        best = std::max(best, r.total_score());
      }
    players += played;
    better += played && user != userId && best > record.total_score();
  }
  reply->set_final_score(record.total_score());
  reply->set_rank(better + 1);
  reply->set_total_players(players);
  // Saved once the reply is complete, so a resend gets the same rank even if other players have
  // finished quizzes since.
  quizSessions_[request.session_id()] = *reply;
  return down;
}

api::down_msg LoopbackBackend::QuizHistoryPage(std::uint64_t userId,
                                               const api::quiz_get_history& request) const {
  api::down_msg down;
  auto* reply = down.mutable_quiz_get_history_reply();
  // Holds pointers into the stored history, which stay valid because Handle keeps the lock until
  // the reply is built.
  std::vector<const api::quiz_history_record*> matching;
  if (auto it = quizHistory_.find(userId); it != quizHistory_.end())
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r) {  // newest first
      if (request.game_type() != api::QUIZ_GAME_UNKNOWN && r->game_type() != request.game_type())
        continue;
      // Both time limits are inclusive, and 0 switches a limit off.
      if (request.start_time() != 0 && r->played_at() < request.start_time()) continue;
      if (request.end_time() != 0 && r->played_at() > request.end_time()) continue;
      matching.push_back(&*r);
    }
  // The sums cover all records that pass the filters, not only the page returned, so they are the
  // same on every page.
  std::uint32_t questions = 0, correct = 0, score = 0;
  for (const auto* r : matching) {
    questions += r->total_questions();
    correct += r->correct_count();
    score += r->total_score();
  }
  auto [begin, end] = PageRange(matching.size(), request.page_size(), request.page_number());
  for (std::size_t i = begin; i < end; ++i) *reply->add_records() = *matching[i];
  reply->set_total_count(static_cast<std::uint32_t>(matching.size()));
  reply->set_page_number(request.page_number());
  reply->set_page_size(request.page_size());
  reply->set_total_questions(questions);
  reply->set_total_correct(correct);
  // A fraction from 0 to 1, so 3 right out of 4 gives 0.75. Without matching records the division
  // is skipped and the rate is 0.
  reply->set_correct_rate(questions ? static_cast<double>(correct) / questions : 0.0);
  reply->set_total_score(score);
  return down;
}

// Returns a copy in the order played, oldest first, whereas the paged reply runs newest first.
std::vector<api::quiz_history_record> LoopbackBackend::QuizHistory(std::uint64_t userId) const {
  std::lock_guard lock(mutex_);
  auto it = quizHistory_.find(userId);
  return it == quizHistory_.end() ? std::vector<api::quiz_history_record>{} : it->second;
}

// Call with the mutex held. The issued count only goes up, so tokens that were later dropped
// remain in it.
std::string LoopbackBackend::IssueToken(std::uint64_t userId) {
  std::string token = "tok-" + engine::Guid::NewGuid();
  tokens_[token] = userId;
  ++tokensIssued_;
  return token;
}

// Register keeps one account per device id, so the first match is the only one. The result is a
// copy that can be used after the lock is released.
std::optional<LoopbackBackend::Account> LoopbackBackend::AccountOf(
    std::string_view deviceId) const {
  std::lock_guard lock(mutex_);
  for (const auto& [id, account] : accounts_)
    if (account.deviceId == deviceId) return account;
  return std::nullopt;
}

std::size_t LoopbackBackend::TokensIssued() const {
  std::lock_guard lock(mutex_);
  return tokensIssued_;
}

// Accounts and the issued count stay, so a device can log in again with the identity it already
// has.
void LoopbackBackend::RevokeTokens() {
  std::lock_guard lock(mutex_);
  tokens_.clear();
}

// Replaces the copy and its key but keeps the ids of merged deltas, so a delta applied earlier is
// still ignored afterwards. After setting key 7, the next new delta gives key 8.
void LoopbackBackend::SetServerCopy(std::uint64_t userId, api::player_progress_snapshot copy,
                                    std::uint64_t serverKey) {
  std::lock_guard lock(mutex_);
  progress_[userId].copy = std::move(copy);
  progress_[userId].serverKey = serverKey;
}

api::player_progress_snapshot LoopbackBackend::ServerCopy(std::uint64_t userId) const {
  std::lock_guard lock(mutex_);
  // Looks the player up without creating an entry, and gives an empty snapshot when there is none.
  auto it = progress_.find(userId);
  return it == progress_.end() ? api::player_progress_snapshot{} : it->second.copy;
}

}  // namespace game::testing
