/*
 * Turns gateway exchanges into text, as single log lines or as one multi-line report for an error
 * callback. Both paths take the status, headers, length and previews from ResponseLines, so the
 * redaction of header values is decided in one place. The report also asks HidesReplyBody about
 * the request message, because a reply is judged by the case of the up_msg that asked for it and
 * not by its content; the response log leaves that choice to its caller through withBodyPreview.
 * No state is kept between calls.
 */
#include "game/net/gateway/GatewayLog.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/util/WallClock.h"
#include "game/frame/http/NetText.h"
#include "game/net/ProtobuffManager.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game::net {
namespace {

constexpr int kTextPreviewChars = 2000;  // UTF-16 units, as the texts are measured
constexpr std::size_t kHexPreviewBytes = 256;

std::string Prefixed(std::string_view message) {
  return "[ProtobuffManager " + engine::WallClock::LocalTimeText() + "] " + std::string(message);
}

// The body as text, cut after kTextPreviewChars characters.
std::vector<std::string> TextPreview(const std::string& body) {
  // The body goes through UTF-16 and back, so the emptiness check, the length and the cut below
  // work on the converted text and not on the raw bytes.
  std::string text = engine::Strings::FromUtf16(engine::Strings::ToUtf16(body));
  if (text.empty()) return {"响应文本预览: (无文本或无法解码)"};
  // Counted in UTF-16 units: 2001 times "中" is 6003 bytes but length 2001, so 2000 units are kept
  // and the note says 2001. Exactly 2000 passes whole.
  int length = engine::Strings::Utf16Length(text);
  if (length > kTextPreviewChars)
    text = engine::Strings::Utf16Substring(text, 0, kTextPreviewChars) + "... (截断，原始长度 " +
           std::to_string(length) + ")";
  return {"响应文本预览:", std::move(text)};
}

}  // namespace

// Shared by the response log and the report.
std::vector<std::string> GatewayLog::ResponseLines(const engine::WebRequest& request,
                                                   bool withBodyPreview) {
  std::vector<std::string> lines;
  lines.push_back("响应状态码: " + std::to_string(request.responseCode()));
  lines.push_back("响应头信息:");
  const auto& headers = request.GetResponseHeaders();
  if (headers.empty()) lines.push_back("  (无响应头)");
  for (const auto& [name, value] : headers)
    lines.push_back("  " + name + ": " + (frame::NetText::IsSecretHeader(name) ? "(已隐藏)" : value));
  const std::string& body = request.text();
  // Bytes of the raw body, unlike the character count in the cut note: one "中" counts 3 here.
  lines.push_back("响应体长度: " + std::to_string(body.size()) + " bytes");
  if (!withBodyPreview) return lines;

  for (std::string& line : TextPreview(body)) lines.push_back(std::move(line));
  if (!body.empty()) {
    lines.push_back("响应字节十六进制预览(最多256 bytes):");
    lines.push_back(GatewayLog::ToHexPreview(request.data(), kHexPreviewBytes));
  }
  return lines;
}

void GatewayLog::Info(std::string_view message) { engine::Log::Info(Prefixed(message)); }
void GatewayLog::Warning(std::string_view message) { engine::Log::Warning(Prefixed(message)); }
void GatewayLog::Error(std::string_view message) { engine::Log::Error(Prefixed(message)); }

void GatewayLog::LogRequest(std::string_view url, std::size_t bodyBytes, const api::up_msg* up) {
  Info("请求URL: " + std::string(url));
  Info("请求方法: POST");
  Info("Content-Type: " + std::string(ProtobuffManager::kContentType));
  // A null message leaves the name empty, while a message with no case set reads "None".
  Info("up_msg大小: " + std::to_string(bodyBytes) +
       " bytes, DataCase=" + (up ? DataCaseName(*up) : std::string()));
}

void GatewayLog::LogHttpResponse(const engine::WebRequest& request, bool withBodyPreview) {
  // One log entry for each line, so each gets its own prefix and time.
  for (const auto& line : ResponseLines(request, withBodyPreview)) Info(line);
}

std::string GatewayLog::BuildHttpErrorReport(const engine::WebRequest* request,
                                             std::string_view url, const api::up_msg* up,
                                             std::string_view reason, bool withBodyPreview,
                                             std::string_view maskedJwtToken) {
  std::string report;
  auto line = [&report](std::string_view text) {
    // Each line is closed with a newline, the last one too, so the report itself ends in one.
    report += text;
    report += '\n';
  };
  line(reason);
  line("请求URL: " + std::string(url));
  line("请求方法: POST");
  line("请求头:");
  line("  Content-Type: " + std::string(ProtobuffManager::kContentType));
  if (!maskedJwtToken.empty()) line("  jwt-token: " + std::string(maskedJwtToken));
  // Computed from the message, with null counted as 0; LogRequest is given its byte count by the
  // caller instead.
  line("up_msg大小: " + std::to_string(up ? up->ByteSizeLong() : 0) + " bytes");
  line("up_msg概要: " + (up ? DataCaseName(*up) : std::string()));
  // Without a request the report ends here. With one, the caller's flag can only switch previews
  // off: an account request hides them even when the flag is true, and status, headers and length
  // still appear.
  if (request)
    for (const auto& l : ResponseLines(*request, withBodyPreview && !HidesReplyBody(up)))
      line(l);
  return report;
}

bool GatewayLog::CarriesCredentials(const api::up_msg* up) {
  // Null counts as carrying none, so a report built without the message follows withBodyPreview
  // alone.
  if (!up) return false;
  switch (up->data_case()) {
    case api::up_msg::kRegisterDevice:
    case api::up_msg::kLoginDevice:
    case api::up_msg::kLoginPhone:
    case api::up_msg::kRefresh:
      return true;
    default:
      return false;
  }
}

bool GatewayLog::HidesReplyBody(const api::up_msg* up) {
  return CarriesCredentials(up) || (up && (up->data_case() == api::up_msg::kProfile ||
                                           up->data_case() == api::up_msg::kLogout));
}

std::string GatewayLog::TokenLen(const std::string& token) {
  return std::to_string(engine::Strings::Utf16Length(token));
}

std::string GatewayLog::Mask(std::string_view secret) {
  std::string text(secret);
  int length = engine::Strings::Utf16Length(text);
  // The prefix starts at 13 units, where 9 stay hidden; a shorter secret would give away too large
  // a part of itself.
  std::string prefix = length > 12 ? engine::Strings::Utf16Substring(text, 0, 4) : std::string();
  return prefix + "…(" + std::to_string(length) + ")";
}

std::string GatewayLog::ToHexPreview(std::span<const std::uint8_t> data, std::size_t maxBytes) {
  if (data.empty()) return "(空)";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::size_t shown = std::min(data.size(), maxBytes);
  std::string out;
  // Three characters a byte, one extra gap per 16 bytes and room for the tail: 256 bytes reserve
  // 768 + 16 + 32 = 816.
  out.reserve(shown * 3 + shown / 16 + 32);
  for (std::size_t i = 0; i < shown; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0x0F];
    out += ' ';
    // The second space marks the end of a 16-byte row, as the preview stays on one line.
    if ((i + 1) % 16 == 0) out += ' ';
  }
  if (data.size() > maxBytes) out += "... (+" + std::to_string(data.size() - maxBytes) + " bytes)";
  // Drops the spaces after the last byte ("0A FF " becomes "0A FF"). With a tail the string ends
  // in ")", so the spaces before the tail stay.
  return engine::Strings::Trim(out);
}

std::string GatewayLog::DataCaseName(const google::protobuf::Message& envelope) {
  // Found by name through the descriptor, so one function serves both up_msg and down_msg.
  const auto* oneof = envelope.GetDescriptor()->FindOneofByName("data");
  if (!oneof) return "None";
  const auto* field = envelope.GetReflection()->GetOneofFieldDescriptor(envelope, oneof);
  return field ? GeneratedName(field->name()) : "None";
}

std::string GatewayLog::GeneratedName(std::string_view schemaName) {
  std::string out;
  bool wordStart = true;
  for (char c : schemaName) {
    if (c == '_') {
      wordStart = true;
      continue;
    }
    // wordStart holds until a character is written, so repeated underscores act as one, and a
    // digit also uses it up: "a_7b" becomes "A7b".
    if (wordStart && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!wordStart && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out += c;
    wordStart = false;
  }
  return out;
}

}  // namespace game::net
