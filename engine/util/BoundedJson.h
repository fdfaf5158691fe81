#pragma once
// One JSON parse for text from outside (files, stored values, replies):
// nesting deeper than kMaxJsonDepth is refused by a linear pre-scan before
// the library's recursive parser sees it, and no exception escapes.
//
//   std::string why;
//   nlohmann::json doc = engine::ParseBoundedJson(text, "settings.json", &why);
//   if (doc.is_discarded()) Report(why);  // logged already when too deep
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// Deepest nesting of arrays and objects outside strings; stops counting once
// past `limit`, so the answer is at most limit + 1.
int JsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Called for every object member name read, with the depth of its object
// (1 for the members of the top-level object); keeps the file's order
// without an ordered map.
using JsonKeySeen = std::function<void(int depth, const std::string& key)>;

// A discarded value (`is_discarded()`) when the text is not JSON or nests too
// deep; `error` then says why: the library's own message for bad JSON, a
// refusal naming `source` (and logged as an error) for too deep.
template <class Json = nlohmann::json>
Json ParseBoundedJson(std::string_view text, std::string_view source, std::string* error = nullptr,
                      const JsonKeySeen& onKey = {});

extern template nlohmann::json ParseBoundedJson<nlohmann::json>(std::string_view, std::string_view,
                                                                std::string*, const JsonKeySeen&);
extern template nlohmann::ordered_json ParseBoundedJson<nlohmann::ordered_json>(std::string_view,
                                                                                std::string_view,
                                                                                std::string*,
                                                                                const JsonKeySeen&);

}  // namespace engine
