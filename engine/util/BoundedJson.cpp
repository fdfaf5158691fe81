/*
 * Parses JSON in two passes. A flat scan first measures nesting without recursion, and text past
 * the limit is turned away there. The rest goes through the library's SAX interface into a builder
 * that forwards each event to the library's DOM builder, tracking depth for the key callback and
 * keeping the parser's error text for the caller.
 */
#include "engine/util/BoundedJson.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

// Builds the value through the library's own DOM builder, but turns a parse
// error into a recorded message instead of a throw, and reports member names.
template <class Json>
class Builder {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  // The false turns off exceptions in the DOM builder, so its parse_error returns false instead of
  // throwing.
  Builder(Json& out, const JsonKeySeen& onKey) : dom_(out, false), onKey_(onKey) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(number_float_t v, const string_t& s) { return dom_.number_float(v, s); }
  bool string(string_t& v) { return dom_.string(v); }
  bool binary(binary_t& v) { return dom_.binary(v); }
  bool start_object(std::size_t n) {
    ++depth_;
    return dom_.start_object(n);
  }
  bool key(string_t& k) {
    // start_object has already raised depth_, and arrays count as levels too: in {"a":[{"b":1}]} a
    // is reported at 1 and b at 3.
    if (onKey_) onKey_(depth_, k);
    return dom_.key(k);
  }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t n) {
    ++depth_;
    return dom_.start_array(n);
  }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
    // Copied now because the exception object belongs to the parser and is gone once parsing ends.
    message_ = e.what();
    return dom_.parse_error(at, token, e);
  }

  const std::string& message() const { return message_; }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  // Held by reference, so the callback must outlive the builder.
  const JsonKeySeen& onKey_;
  int depth_ = 0;
  std::string message_;
};

}  // namespace

int JsonNestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // deepest moves only on a new maximum: "[][]" stays at 1, while "[[[[" with limit 2 returns
      // 3 at the third bracket.
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 guard keeps stray closers from driving the count negative and hiding later
      // nesting.
      --depth;
    }
  }
  return deepest;
}

template <class Json>
Json ParseBoundedJson(std::string_view text, std::string_view source, std::string* error,
                      const JsonKeySeen& onKey) {
  if (JsonNestingDepth(text) > kMaxJsonDepth) {
    std::string why = std::string(source) + ": JSON nested deeper than " +
                      std::to_string(kMaxJsonDepth) + " levels; refused";
    Log::Error(why);
    if (error) *error = why;
    return Json(nlohmann::json::value_t::discarded);
  }
  Json out;
  Builder<Json> builder(out, onKey);
  // The true makes text after the value an error; the false keeps comments from being accepted.
  // Keys are reported during the parse, so onKey may have run for text that then fails.
  bool ok = Json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
  if (!ok || out.is_discarded()) {
    if (error) *error = builder.message().empty() ? "not JSON" : builder.message();
    return Json(nlohmann::json::value_t::discarded);
  }
  return out;
}

// The template's body lives in this source file, so each Json type callers use needs an
// instantiation here to link.
template nlohmann::json ParseBoundedJson<nlohmann::json>(std::string_view, std::string_view,
                                                         std::string*, const JsonKeySeen&);
template nlohmann::ordered_json ParseBoundedJson<nlohmann::ordered_json>(std::string_view,
                                                                         std::string_view,
                                                                         std::string*,
                                                                         const JsonKeySeen&);

}  // namespace engine
