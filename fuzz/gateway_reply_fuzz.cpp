// Gateway reply bodies: the envelope, the reply checks every request makes,
// and what the progress and quiz handlers take from a reply.
#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "fuzz/FuzzSupport.h"
#include "game/net/PlayerProgressManager.h"
#include "game/net/ProtobuffManager.h"
#include "game/net/QuizManager.h"
#include "game/net/gateway/GatewayLog.h"
#include "game/net/proto/api.pb.h"

using game::net::PlayerProgressManager;
using game::net::ProtobuffManager;
using game::net::QuizManager;

namespace {

// Parses the input once as a down message, then puts that message through the reply check of eight
// reply types. Snapshots from the two progress replies are applied to the local store, and the
// texts of two quiz replies go through answer normalization. The remaining four types exercise the
// check alone.
template <class Reply>
void Expect(const api::down_msg& down, const std::function<void(const Reply&)>& onReply) {
  auto check = ProtobuffManager::ExpectReply<Reply>(onReply, [](const std::string&) {});
  check(down);
}

// A snapshot with 17 levels or more is skipped whole, not cut down to 16.
void Progress(const api::player_progress_snapshot& snapshot) {
  // Each apply saves the store; a bounded count keeps the rate up.
  if (snapshot.levels_size() <= 16) PlayerProgressManager::ApplySnapshotToLocal(&snapshot);
}

void Quiz(const google::protobuf::RepeatedPtrField<api::quiz_question>& questions) {
  for (const api::quiz_question& q : questions)
    for (const api::quiz_option& option : q.options())
      (void)QuizManager::NormalizeAnswer(option.value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // The comma expression sets the folder once per process, ahead of the first apply that saves the
  // store.
  static const bool once =
      (engine::Settings::Set("dataDir", (fuzz::Scratch() / "data").string()), true);
  (void)once;
  api::down_msg down;
  // Bytes that do not parse as a message stop here, so the checks below work on a parsed one.
  if (!down.ParseFromArray(data, static_cast<int>(size))) return 0;
  (void)game::net::GatewayLog::DataCaseName(down);
  (void)game::net::GatewayLog::ToHexPreview(std::span<const std::uint8_t>(data, size), 64);
  // Each type is tried on the same message, so a check also meets replies of a kind it did not ask
  // for.
  Expect<api::progress_fetch_reply>(
      down, [](const api::progress_fetch_reply& r) { Progress(r.snapshot()); });
  Expect<api::progress_merge_reply>(
      down, [](const api::progress_merge_reply& r) { Progress(r.snapshot()); });
  Expect<api::quiz_get_questions_reply>(
      down, [](const api::quiz_get_questions_reply& r) { Quiz(r.questions()); });
  Expect<api::quiz_submit_answer_reply>(down, [](const api::quiz_submit_answer_reply& r) {
    (void)QuizManager::NormalizeAnswer(r.correct_answer());
    // An answer reply can carry further questions, which take the same path as fetched ones.
    Quiz(r.next_questions());
  });
  Expect<api::quiz_submit_result_reply>(down, [](const api::quiz_submit_result_reply&) {});
  Expect<api::quiz_get_history_reply>(down, [](const api::quiz_get_history_reply&) {});
  Expect<api::login_device_reply>(down, [](const api::login_device_reply&) {});
  Expect<api::register_device_reply>(down, [](const api::register_device_reply&) {});
  return 0;
}
