#include "game/net/ProtoText.h"

#include "engine/core/Log.h"

#include <google/protobuf/util/json_util.h>

#include <memory>

namespace game::net {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Masks in place, through every nested message and list.
void Mask(Message& message) {
  const auto* descriptor = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_STRING && ProtoText::IsSecretField(*field)) {
      if (field->is_repeated()) {
        for (int k = 0; k < reflection->FieldSize(message, field); ++k)
          reflection->SetRepeatedString(&message, field, k, ProtoText::kMask);
      } else if (!reflection->GetString(message, field).empty()) {
        reflection->SetString(&message, field, ProtoText::kMask);
      }
    } else if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (field->is_repeated()) {
        for (int k = 0; k < reflection->FieldSize(message, field); ++k)
          Mask(*reflection->MutableRepeatedMessage(&message, field, k));
      } else if (reflection->HasField(message, field)) {
        Mask(*reflection->MutableMessage(&message, field));
      }
    }
  }
  // Unknown fields are bytes the schema cannot name; they are left out of the
  // text anyway, so a secret cannot hide there.
}

}  // namespace

bool ProtoText::IsSecretField(const FieldDescriptor& field) {
  // Login secrets, the identity and the person's own data.
  static const char* const kSecret[] = {"token", "password", "uuid", "device_id", "phone", "nickname"};
  for (const char* name : kSecret)
    if (field.name() == name) return true;
  return false;
}

std::string ProtoText::ToString(const Message& message) {
  std::unique_ptr<Message> copy(message.New());
  copy->CopyFrom(message);
  Mask(*copy);
  std::string text;
  auto status = google::protobuf::util::MessageToJsonString(*copy, &text);
  if (!status.ok()) {
    engine::Log::Error("[ProtoText] Cannot render " + message.GetTypeName() + ": " +
                       std::string(status.message()));
    return {};
  }
  return text;
}

}  // namespace game::net
