#pragma once
// The diagnostic text of a gateway message: protobuf's JSON mapping, with
// every secret field (token, password, uuid, device id, phone, nickname) masked so the text is safe for logs.
//
//   api::login_device_reply reply;  reply.set_token("secret");
//   engine::Log::Info(game::net::ProtoText::ToString(reply));  // {"token":"***"}
#include <google/protobuf/message.h>

#include <string>

namespace game::net {

class ProtoText {
 public:
  static constexpr const char* kMask = "***";

  // An empty text when the message cannot be rendered (the reason is logged).
  static std::string ToString(const google::protobuf::Message& message);
  // True for the fields whose values never leave the client in a text.
  static bool IsSecretField(const google::protobuf::FieldDescriptor& field);
};

}  // namespace game::net
