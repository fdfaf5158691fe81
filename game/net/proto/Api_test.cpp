// The gateway schema against the protocol's own tables, and the exact bytes
// that peers rely on. The codec itself is protobuf's; what could be wrong here
// is a number, a type, a label or an order in the schema files.
#include <gtest/gtest.h>

#include <cmath>

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/net/proto/api.pb.h"
#include "game/net/proto/test.pb.h"

namespace {

using google::protobuf::FieldDescriptor;

// "<number> [repeated |optional ]<type> <name>[ (data)]" for every field.
std::vector<std::string> Fields(const google::protobuf::Descriptor& d) {
  std::vector<std::string> out;
  for (int i = 0; i < d.field_count(); ++i) {
    const FieldDescriptor& f = *d.field(i);
    // message_type() and enum_type() are null for fields of other kinds, so plain scalars fall
    // through to type_name(), which gives the schema keyword such as "uint32". The short name()
    // leaves the package out, so a field of type api.math_level reads "math_level".
    std::string type = f.message_type() ? f.message_type()->name()
                       : f.enum_type()  ? f.enum_type()->name()
                                        : f.type_name();
    // A singular proto3 field without the keyword gets no label. That keeps "optional uint64
    // _user_id", which tracks presence, distinct from a plain "uint64".
    std::string label = f.is_repeated() ? "repeated " : f.has_optional_keyword() ? "optional " : "";
    // protobuf wraps a proto3 optional field in a synthetic oneof. The real_ accessor skips it, so
    // _user_id gets no suffix while the members of "data" do.
    std::string oneof =
        f.real_containing_oneof() ? " (" + f.real_containing_oneof()->name() + ")" : "";
    // field(i) follows declaration order, so comparing the whole list also pins the order. The
    // third entry for player_progress_snapshot comes out as "3 repeated math_level levels".
    out.push_back(std::to_string(f.number()) + " " + label + type + " " + f.name() + oneof);
  }
  return out;
}

// One expected message: its short name and its fields as Fields() renders them, both in
// declaration order.
struct MessageSpec {
  std::string name;
  std::vector<std::string> fields;
};

// In declaration order: envelopes, progress, account, quiz.
const std::vector<MessageSpec> kApiMessages = {
    {"up_msg",
     {"1 optional uint64 _user_id", "10 register_device register_device (data)",
      "11 login_device login_device (data)", "12 login_phone login_phone (data)",
      "13 refresh refresh (data)", "14 profile profile (data)", "15 logout logout (data)",
      "16 progress_get_key progress_get_key (data)", "17 progress_fetch progress_fetch (data)",
      "18 progress_merge progress_merge (data)", "20 quiz_get_questions quiz_get_questions (data)",
      "21 quiz_submit_answer quiz_submit_answer (data)",
      "22 quiz_submit_result quiz_submit_result (data)",
      "23 quiz_get_history quiz_get_history (data)"}},
    {"down_msg",
     {"10 register_device_reply register_device_reply (data)",
      "11 login_device_reply login_device_reply (data)",
      "12 login_phone_reply login_phone_reply (data)", "13 refresh_reply refresh_reply (data)",
      "14 profile_reply profile_reply (data)", "15 logout_reply logout_reply (data)",
      "16 progress_get_key_reply progress_get_key_reply (data)",
      "17 progress_fetch_reply progress_fetch_reply (data)",
      "18 progress_merge_reply progress_merge_reply (data)",
      "20 quiz_get_questions_reply quiz_get_questions_reply (data)",
      "21 quiz_submit_answer_reply quiz_submit_answer_reply (data)",
      "22 quiz_submit_result_reply quiz_submit_result_reply (data)",
      "23 quiz_get_history_reply quiz_get_history_reply (data)"}},
    {"math_level",
     {"1 uint32 map_id", "2 uint32 level_id", "3 bool completed", "4 uint32 stars",
      "5 uint32 score", "6 uint32 best_time_ms", "7 uint32 attempts", "8 uint64 last_played_at"}},
    {"player_progress_snapshot",
     {"1 uint64 server_key", "2 repeated uint32 unlocked_map_ids", "3 repeated math_level levels"}},
    {"level_complete_event",
     {"1 uint32 map_id", "2 uint32 level_id", "3 uint32 stars", "4 uint32 score",
      "5 uint32 time_ms", "6 uint64 played_at"}},
    {"progress_delta",
     {"1 repeated uint32 unlock_map_ids", "2 repeated level_complete_event level_completes"}},
    {"progress_get_key", {"1 uint64 flag"}},
    {"progress_get_key_reply", {"1 result result", "2 uint64 server_key"}},
    {"progress_fetch", {"1 uint64 flag"}},
    {"progress_fetch_reply",
     {"1 result result", "2 uint64 server_key", "3 player_progress_snapshot snapshot"}},
    {"progress_merge", {"1 string delta_id", "2 uint64 base_key", "3 progress_delta delta"}},
    {"progress_merge_reply",
     {"1 result result", "2 uint64 server_key", "3 bool applied",
      "4 player_progress_snapshot snapshot"}},
    {"register_device", {"1 string device_id"}},
    {"register_device_reply", {"1 result result", "2 uint64 user_id", "3 string uuid"}},
    {"login_device", {"1 uint64 user_id", "2 string uuid", "3 string device_id"}},
    {"login_phone",
     {"1 string phone", "2 string password", "3 string uniq_id", "4 string device_id"}},
    {"login_device_reply",
     {"1 result result", "2 uint64 user_id", "3 string uuid", "4 string token",
      "5 uint32 expire_in", "6 string proxy_url"}},
    {"login_phone_reply",
     {"1 result result", "2 uint64 user_id", "3 string uuid", "4 string token",
      "5 uint32 expire_in", "6 string proxy_url"}},
    {"refresh", {"1 uint64 flag"}},
    {"refresh_reply",
     {"1 result result", "2 string token", "3 uint32 expire_in", "4 string proxy_url"}},
    {"profile", {"1 uint64 flag"}},
    {"profile_reply",
     {"1 result result", "2 uint64 user_id", "3 string phone", "4 string nickname",
      "5 uint32 status", "6 string create_at"}},
    {"logout", {"1 uint64 flag"}},
    {"logout_reply", {"1 result result"}},
    {"quiz_option", {"1 string key", "2 string value"}},
    {"quiz_question",
     {"1 uint32 question_id", "2 quiz_question_type type", "3 repeated string tags",
      "4 string question_text", "5 string question_image", "6 repeated quiz_option options",
      "7 string task_title"}},
    {"quiz_get_questions",
     {"1 quiz_game_type game_type", "2 repeated string tags", "3 quiz_question_type q_type",
      "4 uint32 page_size", "5 uint32 page_number"}},
    {"quiz_get_questions_reply",
     {"1 result result", "2 repeated quiz_question questions", "3 uint32 total_count",
      "4 uint32 page_number", "5 uint32 page_size"}},
    {"quiz_submit_answer",
     {"1 quiz_game_type game_type", "2 uint32 question_id", "3 string user_answer",
      "4 uint32 time_ms", "5 uint32 current_total_score"}},
    {"quiz_submit_answer_reply",
     {"1 result result", "2 bool is_correct", "3 string correct_answer", "4 string explanation",
      "5 uint32 question_score", "6 uint32 total_score",
      "7 repeated quiz_question next_questions"}},
    {"quiz_answer_item",
     {"1 uint32 question_id", "2 string user_answer", "3 bool is_correct", "4 uint32 time_ms",
      "5 uint32 score"}},
    {"quiz_submit_result",
     {"1 quiz_game_type game_type", "2 string session_id", "3 repeated quiz_answer_item answers",
      "4 uint32 total_score", "5 uint32 total_time_ms"}},
    {"quiz_submit_result_reply",
     {"1 result result", "2 uint32 final_score", "3 uint32 rank", "4 uint32 total_players"}},
    {"quiz_history_record",
     {"1 uint64 record_id", "2 quiz_game_type game_type", "3 uint32 total_questions",
      "4 uint32 correct_count", "5 uint32 total_score", "6 uint32 total_time_ms",
      "7 uint64 played_at"}},
    {"quiz_get_history",
     {"1 quiz_game_type game_type", "2 uint64 start_time", "3 uint64 end_time",
      "4 uint32 page_size", "5 uint32 page_number"}},
    {"quiz_get_history_reply",
     {"1 result result", "2 repeated quiz_history_record records", "3 uint32 total_count",
      "4 uint32 page_number", "5 uint32 page_size", "6 uint32 total_questions",
      "7 uint32 total_correct", "8 double correct_rate", "9 uint32 total_score"}},
};

TEST(ApiSchema, MessagesAndFieldsMatchTheProtocolTables) {
  // Any message leads to its file descriptor; up_msg is just a handle on the schema here.
  const auto* file = api::up_msg::descriptor()->file();
  EXPECT_EQ(file->package(), "api");
  // The wire tests rest on proto3 rules: plain scalars at their default are not written, and
  // repeated numbers are packed unless told otherwise.
  EXPECT_EQ(file->syntax(), google::protobuf::FileDescriptor::SYNTAX_PROTO3);
  // This must stop the test on a mismatch, because the loop indexes kApiMessages with the schema's
  // count and would run past its end if the schema had more messages.
  ASSERT_EQ(file->message_type_count(), static_cast<int>(kApiMessages.size()));
  // Messages are matched by position, not looked up by name, so two swapped messages fail even
  // when their fields are right.
  for (int i = 0; i < file->message_type_count(); ++i) {
    SCOPED_TRACE(kApiMessages[i].name);
    EXPECT_EQ(file->message_type(i)->name(), kApiMessages[i].name);
    EXPECT_EQ(Fields(*file->message_type(i)), kApiMessages[i].fields);
  }
}

TEST(ApiSchema, EnumerationsComeLastWithTheirNumbers) {
  const auto* file = api::up_msg::descriptor()->file();
  // Renders each value as "NAME=number", so a single comparison catches a renamed, renumbered,
  // reordered, missing or extra value.
  auto values = [](const google::protobuf::EnumDescriptor& e) {
    std::vector<std::string> out;
    for (int i = 0; i < e.value_count(); ++i)
      out.push_back(e.value(i)->name() + "=" + std::to_string(e.value(i)->number()));
    return out;
  };
  // Guards the fixed indexes 0 to 2 used below.
  ASSERT_EQ(file->enum_type_count(), 3);
  EXPECT_EQ(file->enum_type(0)->name(), "result");
  // success is 0, the proto3 default, so a reply with no result on the wire reads as success,
  // while fail is written as 1.
  EXPECT_EQ(values(*file->enum_type(0)), (std::vector<std::string>{"success=0", "fail=1"}));
  EXPECT_EQ(file->enum_type(1)->name(), "quiz_game_type");
  EXPECT_EQ(values(*file->enum_type(1)),
            (std::vector<std::string>{"QUIZ_GAME_UNKNOWN=0", "QUIZ_GAME_MATH=1",
                                      "QUIZ_GAME_KID_BOSS=2", "QUIZ_GAME_CUSTOM=99"}));
  EXPECT_EQ(file->enum_type(2)->name(), "quiz_question_type");
  EXPECT_EQ(values(*file->enum_type(2)),
            (std::vector<std::string>{"QUIZ_QUESTION_UNKNOWN=0", "QUIZ_QUESTION_SINGLE_CHOICE=1",
                                      "QUIZ_QUESTION_TRUE_FALSE=2"}));
}

// The second schema shares the package "api", so its message needs a name that the main schema
// does not use. Its result is a plain uint32 where register_device_reply has the enumeration; both
// travel as varints, so the bytes of that field look the same.
TEST(ApiSchema, TestFileHoldsOnlyItsPlainNumberMessage) {
  const auto* file = api::register_device_reply_test::descriptor()->file();
  EXPECT_EQ(file->package(), "api");
  EXPECT_EQ(file->dependency_count(), 0);
  // Guards message_type(0) on the next line.
  ASSERT_EQ(file->message_type_count(), 1);
  EXPECT_EQ(Fields(*file->message_type(0)), (std::vector<std::string>{"1 uint32 result"}));
}

// Renders bytes as upper-case pairs separated by spaces, so a failed comparison shows readable
// bytes: {0x08, 0x00} becomes "08 00", and an empty string stays empty.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  // The loop variable must be unsigned. Where char is signed, a byte such as 0xBA would be
  // negative and b >> 4 would index before kDigits.
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

// Taking ints lets a row mix hex numbers and characters such as 'a', and avoids the narrowing
// error that 0xBA can raise in a list of char. Appending byte by byte keeps zeros, at which a
// string built from a plain literal would end. Values are expected in 0 to 255.
std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

// One row of the wire table. The std::function members hide the message type, so rows for
// different messages can share one vector.
struct Golden {
  const char* what;
  // May be null for a row that is only decoded; the test checks before calling.
  std::function<std::string()> encode;  // serialises a built message
  std::string bytes;
  // Parses the bytes into the same type and serialises again.
  std::function<std::string(const std::string&)> roundTrip;
};

// Builds a checker for one message type. It uses EXPECT rather than ASSERT because the lambda
// returns a string, and gtest's fatal assertions need a function returning void.
template <class M>
std::function<std::string(const std::string&)> RoundTrip() {
  return [](const std::string& bytes) {
    M m;
    EXPECT_TRUE(m.ParseFromString(bytes));
    // The computed size must equal the input's, so a field that is dropped or encoded at another
    // length shows up here as well as in the byte comparison.
    EXPECT_EQ(m.ByteSizeLong(), bytes.size());
    return m.SerializeAsString();
  };
}

// Defers building and serialising until the row is run. M cannot be deduced from a lambda, so each
// row names it, and that also gives the type to the row's auto& parameter.
template <class M>
std::function<std::string()> Encode(std::function<void(M&)> build) {
  // build is captured by copy because the parameter is gone once Encode returns.
  return [build] {
    M m;
    build(m);
    return m.SerializeAsString();
  };
}

TEST(ApiWire, GoldenBytesEncodeAndDecodeExactly) {
  // The length shows up twice in the register_device row: 0x1D is 29 for the string, and 0x1F is
  // 31 for the submessage, which adds the string's tag and length bytes.
  const std::string deviceId = "nerox_device_0123456789abcdef";  // 29 characters
  // A tag is the field number shifted left by 3, plus the wire type: 0 for varint, 1 for 64-bit, 2
  // for length-delimited. refresh is field 13, so 13 * 8 + 2 = 106 = 0x6A. From field 16 on the
  // tag passes 127 and takes two bytes. One row captures deviceId by reference, so it has to be
  // declared before the table and outlive it.
  const std::vector<Golden> table = {
      {"empty up_msg", Encode<api::up_msg>([](auto&) {}), "", RoundTrip<api::up_msg>()},
      {"user id 0 is still written", Encode<api::up_msg>([](auto& m) { m.set__user_id(0); }),
       Bytes({0x08, 0x00}), RoundTrip<api::up_msg>()},
      {"cleared user id is not", Encode<api::up_msg>([](auto& m) {
         m.set__user_id(7);
         // Clearing removes the presence that the setter recorded, so nothing is written, unlike a
         // user id explicitly set to 0.
         m.clear__user_id();
       }),
       "", RoundTrip<api::up_msg>()},
      {"refresh", Encode<api::up_msg>([](auto& m) { m.mutable_refresh(); }), Bytes({0x6A, 0x00}),
       RoundTrip<api::up_msg>()},
      {"profile", Encode<api::up_msg>([](auto& m) { m.mutable_profile(); }), Bytes({0x72, 0x00}),
       RoundTrip<api::up_msg>()},
      {"logout", Encode<api::up_msg>([](auto& m) { m.mutable_logout(); }), Bytes({0x7A, 0x00}),
       RoundTrip<api::up_msg>()},
      {"login_device at defaults", Encode<api::up_msg>([](auto& m) { m.mutable_login_device(); }),
       Bytes({0x5A, 0x00}), RoundTrip<api::up_msg>()},
      {"register_device with a 29-character id",
       Encode<api::up_msg>([&](auto& m) { m.mutable_register_device()->set_device_id(deviceId); }),
       Bytes({0x52, 0x1F, 0x0A, 0x1D}) + deviceId, RoundTrip<api::up_msg>()},
      {"progress_get_key flag 1, a two-byte case tag",
       Encode<api::up_msg>([](auto& m) { m.mutable_progress_get_key()->set_flag(1); }),
       Bytes({0x82, 0x01, 0x02, 0x08, 0x01}), RoundTrip<api::up_msg>()},
      {"progress_merge keeps an empty delta", Encode<api::up_msg>([](auto& m) {
         m.mutable_progress_merge()->set_delta_id("ab");
         // Calling the mutable accessor is enough to mark the submessage present. It adds 0x1A
         // 0x00, field 3 with length 0, which makes the outer length 6. base_key stays at 0 and is
         // left out.
         m.mutable_progress_merge()->mutable_delta();
       }),
       Bytes({0x92, 0x01, 0x06, 0x0A, 0x02, 'a', 'b', 0x1A, 0x00}), RoundTrip<api::up_msg>()},
      {"zero stars, score and time stay off the wire",
       Encode<api::level_complete_event>([](auto& m) {
         m.set_map_id(1);
         m.set_level_id(2);
         // played_at is field 6, so its tag is 6 * 8 = 0x30 and follows directly after level_id's
         // 0x10.
         m.set_played_at(5);
       }),
       Bytes({0x08, 0x01, 0x10, 0x02, 0x30, 0x05}), RoundTrip<api::level_complete_event>()},
      {"unlocked map ids are packed", Encode<api::player_progress_snapshot>([](auto& m) {
         m.add_unlocked_map_ids(1);
         m.add_unlocked_map_ids(2);
         // 300 needs two varint bytes: the low seven bits are 0x2C, sent as 0xAC with the
         // continuation bit, then 0x02. With 1 and 2 before it, the packed length is 4 for three
         // numbers.
         m.add_unlocked_map_ids(300);
       }),
       Bytes({0x12, 0x04, 0x01, 0x02, 0xAC, 0x02}), RoundTrip<api::player_progress_snapshot>()},
      {"a failed login reply", Encode<api::down_msg>([](auto& m) {
         // fail is 1 and so takes the two bytes 0x08 0x01. With success the reply would shrink to
         // 0x5A 0x00.
         m.mutable_login_device_reply()->set_result(api::fail);
       }),
       Bytes({0x5A, 0x02, 0x08, 0x01}), RoundTrip<api::down_msg>()},
      {"correct rate 0.5 as tag 65 and a little-endian double", Encode<api::down_msg>([](auto& m) {
         // Field 8 with wire type 1 gives 8 * 8 + 1 = 65 = 0x41. 0.5 is 0x3FE0000000000000, so its
         // two non-zero bytes come last, and tag plus value make the length 9.
         m.mutable_quiz_get_history_reply()->set_correct_rate(0.5);
       }),
       Bytes({0xBA, 0x01, 0x09, 0x41, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}), RoundTrip<api::down_msg>()},
      {"custom game type 99 as one varint byte", Encode<api::up_msg>([](auto& m) {
         // 99 is below 128, so the varint is the single byte 0x63.
         m.mutable_quiz_get_history()->set_game_type(api::QUIZ_GAME_CUSTOM);
       }),
       Bytes({0xBA, 0x01, 0x02, 0x08, 0x63}), RoundTrip<api::up_msg>()},
      {"history without game type or range: only the page", Encode<api::up_msg>([](auto& m) {
         m.mutable_quiz_get_history()->set_page_size(10);
         // The page fields are 4 and 5, hence the tags 0x20 and 0x28; game_type, start_time and
         // end_time are 0 and leave no trace.
         m.mutable_quiz_get_history()->set_page_number(1);
       }),
       Bytes({0xBA, 0x01, 0x04, 0x20, 0x0A, 0x28, 0x01}), RoundTrip<api::up_msg>()},
      {"unknown question type leaves q_type off", Encode<api::quiz_get_questions>([](auto& m) {
         m.set_game_type(api::QUIZ_GAME_MATH);
         // The value equals the default, so a receiver cannot tell it from a field that was never
         // set.
         m.set_q_type(api::QUIZ_QUESTION_UNKNOWN);
       }),
       Bytes({0x08, 0x01}), RoundTrip<api::quiz_get_questions>()},
      {"a game type the enumeration lacks keeps its number", nullptr, Bytes({0x10, 0x37}),
       RoundTrip<api::quiz_history_record>()},
  };
  for (const auto& g : table) {
    SCOPED_TRACE(g.what);
    // The last row has no encoder. It starts from 0x10 0x37, field 2 holding 55, which
    // quiz_game_type does not name; proto3 enumerations are open, so the number must survive
    // decoding and be written back.
    if (g.encode) {
      EXPECT_EQ(Hex(g.encode()), Hex(g.bytes));
    }
    EXPECT_EQ(Hex(g.roundTrip(g.bytes)), Hex(g.bytes));
  }
}

// A double is written, and overwrites on merge, when it compares unequal
// to 0: negative zero is the default, NaN is not.
TEST(ApiWire, NegativeZeroIsADoublesDefaultAndNanIsNot) {
  api::quiz_get_history_reply reply;
  reply.set_correct_rate(-0.0);
  EXPECT_EQ(reply.SerializeAsString(), "");
  EXPECT_EQ(reply.ByteSizeLong(), 0u);
  reply.set_correct_rate(std::nan(""));
  // One tag byte plus eight bytes of double; the reply is the outermost message here, so no length
  // is added.
  EXPECT_EQ(reply.ByteSizeLong(), 9u);

  api::quiz_get_history_reply kept;
  kept.set_correct_rate(0.75);
  api::quiz_get_history_reply negativeZero;
  negativeZero.set_correct_rate(-0.0);
  // The source counts as unset, so 0.75 must stay.
  kept.MergeFrom(negativeZero);
  EXPECT_EQ(kept.correct_rate(), 0.75);
  // reply still holds the NaN set above, which does overwrite.
  kept.MergeFrom(reply);
  // NaN never equals itself, so EXPECT_EQ could not check this.
  EXPECT_TRUE(std::isnan(kept.correct_rate()));
}

TEST(ApiWire, UnknownCasesAndFieldsSurviveARoundTrip) {
  // Case 19 is not in the schema, nor is field 9 of a login reply.
  const std::string unknownCase = Bytes({0x9A, 0x01, 0x02, 0x08, 0x07});
  // 0x5A opens the login reply with four bytes: result = fail as 0x08 0x01, then field 9 as 9 * 8
  // = 0x48 with the value 42.
  const std::string replyWithUnknownField = Bytes({0x5A, 0x04, 0x08, 0x01, 0x48, 0x2A});

  api::down_msg onlyUnknown;
  ASSERT_TRUE(onlyUnknown.ParseFromString(unknownCase));
  // Parsing succeeds on a case the schema lacks, yet the oneof reads as unset. Code that switches
  // on data_case() therefore meets such a message as DATA_NOT_SET, not as a parse error.
  EXPECT_EQ(onlyUnknown.data_case(), api::down_msg::DATA_NOT_SET);
  EXPECT_EQ(Hex(onlyUnknown.SerializeAsString()), Hex(unknownCase));

  // Known fields are written first, so the unknown case comes last here.
  const std::string both = replyWithUnknownField + unknownCase;
  api::down_msg down;
  ASSERT_TRUE(down.ParseFromString(both));
  EXPECT_EQ(down.data_case(), api::down_msg::kLoginDeviceReply);
  EXPECT_EQ(down.login_device_reply().result(), api::fail);
  // Each message keeps its own unknown fields: field 9 stays inside the login reply, and case 19
  // stays with down_msg. That is why the bytes match exactly.
  EXPECT_EQ(Hex(down.SerializeAsString()), Hex(both));
  // Copying has to carry the unknown fields along as well.
  api::down_msg copy = down;
  EXPECT_EQ(Hex(copy.SerializeAsString()), Hex(both));
}

// Peers may send a repeated number either packed, as one length-delimited block, or as one tag and
// value per element. Both spellings must parse to the same list.
TEST(ApiWire, PackedAndUnpackedListsParseAlike) {
  struct Case {
    const char* what;
    std::string packed, unpacked;
    // Parses bytes as the row's message and returns its id list.
    std::function<std::vector<std::uint32_t>(const std::string&)> read;
  };
  // For field 2 the packed tag is 2 * 8 + 2 = 0x12 and the unpacked one 2 * 8 = 0x10.
  auto snapshotIds = [](const std::string& b) {
    api::player_progress_snapshot m;
    EXPECT_TRUE(m.ParseFromString(b));
    return std::vector<std::uint32_t>(m.unlocked_map_ids().begin(), m.unlocked_map_ids().end());
  };
  // The same for field 1, with the tags 0x0A and 0x08.
  auto deltaIds = [](const std::string& b) {
    api::progress_delta m;
    EXPECT_TRUE(m.ParseFromString(b));
    return std::vector<std::uint32_t>(m.unlock_map_ids().begin(), m.unlock_map_ids().end());
  };
  const std::vector<Case> cases = {
      {"snapshot unlocked_map_ids", Bytes({0x12, 0x03, 0x03, 0x01, 0x02}),
       Bytes({0x10, 0x03, 0x10, 0x01, 0x10, 0x02}), snapshotIds},
      {"delta unlock_map_ids", Bytes({0x0A, 0x03, 0x03, 0x01, 0x02}),
       Bytes({0x08, 0x03, 0x08, 0x01, 0x08, 0x02}), deltaIds},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The ids are deliberately out of order, so a reader that sorted them would fail.
    EXPECT_EQ(c.read(c.packed), (std::vector<std::uint32_t>{3, 1, 2}));
    EXPECT_EQ(c.read(c.unpacked), (std::vector<std::uint32_t>{3, 1, 2}));
    // Parsing joined bytes merges the messages, and repeated fields append. The mix of both
    // encodings in one input must give all six ids in order.
    EXPECT_EQ(c.read(c.packed + c.unpacked), (std::vector<std::uint32_t>{3, 1, 2, 3, 1, 2}));
  }
}

}  // namespace
