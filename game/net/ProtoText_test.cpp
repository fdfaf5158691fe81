/*
 * Checks the JSON text of gateway messages: secrets inside an envelope or at the top level come
 * out as the mask, while the user id and the message itself stay unchanged.
 */
#include "game/net/ProtoText.h"

#include <gtest/gtest.h>

#include "game/net/proto/api.pb.h"

using game::net::ProtoText;

TEST(ProtoText, MasksSecretsAtAnyDepthAndKeepsTheRest) {
  api::down_msg down;
  auto* reply = down.mutable_login_device_reply();
  reply->set_user_id(42);
  reply->set_uuid("uuid-1");
  reply->set_token("tok-SECRET");
  api::up_msg up;
  up.mutable_login_phone()->set_phone("13800000000");
  up.mutable_login_phone()->set_password("pw-SECRET");
  api::refresh_reply refresh;
  refresh.set_token("tok-SECRET");

  // The user id stands in quotes because protobuf's JSON mapping writes 64-bit integers as
  // strings.
  EXPECT_EQ(ProtoText::ToString(down),
            R"({"loginDeviceReply":{"userId":"42","uuid":"***","token":"***"}})");
  EXPECT_EQ(ProtoText::ToString(up), R"({"loginPhone":{"phone":"***","password":"***"}})");
  EXPECT_EQ(ProtoText::ToString(refresh), R"({"token":"***"})");
  // The message itself keeps its values.
  EXPECT_EQ(reply->token(), "tok-SECRET");
  // An empty token stays absent rather than turning into a mask.
  EXPECT_EQ(ProtoText::ToString(api::login_device_reply()), "{}");
}
