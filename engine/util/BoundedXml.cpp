#include "engine/util/BoundedXml.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The library's own walk: one call a node, where stepping node by node from
// here costs several.
class DeepestElement final : public pugi::xml_tree_walker {
 public:
  explicit DeepestElement(int limit) : limit_(limit) {}
  bool for_each(pugi::xml_node& node) override {
    // depth() is 0 for the root's children.
    if (depth() >= deepest_ && node.type() == pugi::node_element) deepest_ = depth() + 1;
    return deepest_ <= limit_;
  }
  int deepest() const { return deepest_; }

 private:
  int limit_;
  int deepest_ = 0;
};

// Counts start and end tags from the markup itself. Only the four bytes that
// change what follows ('<', '>' and the quotes) are looked at, sixteen bytes
// at a time; the rest of the text is never touched one by one.
class MarkupDepth {
 public:
  MarkupDepth(std::string_view text, int limit) : text_(text), limit_(limit) {}

  // -1 for markup it does not follow (a document type).
  int Count() {
    const std::size_t size = text_.size();
    const __m128i lt = _mm_set1_epi8('<'), gt = _mm_set1_epi8('>');
    const __m128i dq = _mm_set1_epi8('"'), sq = _mm_set1_epi8('\'');
    std::size_t base = 0;
    while (base + 16 <= size) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text_.data() + base));
      auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, lt), _mm_cmpeq_epi8(block, gt)),
                       _mm_or_si128(_mm_cmpeq_epi8(block, dq), _mm_cmpeq_epi8(block, sq)))));
      std::size_t next = base + 16;
      for (; mask != 0; mask &= mask - 1) {
        const std::size_t at = base + static_cast<std::size_t>(__builtin_ctz(mask));
        if (at < resume_) continue;
        if (!Event(at)) return result_;
        if (resume_ > next) break;
      }
      base = std::max(next, resume_);
    }
    for (std::size_t at = std::max(base, resume_); at < size; ++at) {
      const char c = text_[at];
      if (c != '<' && c != '>' && c != '"' && c != '\'') continue;
      if (!Event(at)) return result_;
      if (resume_ > at + 1) at = resume_ - 1;
    }
    return deepest_;
  }

 private:
  enum class In { Text, StartTag, EndTag, Quote };

  // False when counting is over (result_ holds the answer).
  [[gnu::always_inline]] bool Event(std::size_t at) {
    const char c = text_[at];
    switch (in_) {
      case In::Text:
        return c == '<' ? TagOpens(at) : true;
      case In::Quote:
        if (c == quote_) in_ = In::StartTag;
        return true;
      default:
        if (c == '>') {
          if (in_ == In::StartTag && text_[at - 1] == '/') --depth_;
          in_ = In::Text;
        } else if (in_ == In::StartTag && (c == '"' || c == '\'')) {
          quote_ = c;
          in_ = In::Quote;
        }
        return true;
    }
  }
  bool TagOpens(std::size_t at) {
    const char next = at + 1 < text_.size() ? text_[at + 1] : '\0';
    if (next == '/') {
      --depth_;
      in_ = In::EndTag;
      return true;
    }
    if (next != '?' && next != '!') {
      if (++depth_ > deepest_ && (deepest_ = depth_) > limit_) {
        result_ = deepest_;
        return false;
      }
      in_ = In::StartTag;
      return true;
    }
    const std::string_view rest = text_.substr(at + 1);
    if (next == '?') return SkipPast(at, "?>");
    if (rest.starts_with("!--")) return SkipPast(at + 4, "-->");
    if (rest.starts_with("![CDATA[")) return SkipPast(at, "]]>");
    result_ = -1;  // a document type: its own rules of what ends it
    return false;
  }
  bool SkipPast(std::size_t from, std::string_view marker) {
    const std::size_t found = text_.find(marker, from);
    if (found == std::string_view::npos) {
      result_ = deepest_;
      return false;
    }
    resume_ = found + marker.size();
    return true;
  }

  std::string_view text_;
  int limit_;
  In in_ = In::Text;
  char quote_ = 0;
  int depth_ = 0, deepest_ = 0, result_ = 0;
  std::size_t resume_ = 0;  // events before this are inside a comment or the like
};

}  // namespace

int XmlTextNestingDepth(std::string_view text, int limit) {
  return MarkupDepth(text, limit).Count();
}

int XmlNestingDepth(const pugi::xml_node& root, int limit) {
  DeepestElement walker(limit);
  pugi::xml_node(root).traverse(walker);
  return walker.deepest();
}

bool LoadBoundedXml(pugi::xml_document& doc, std::string_view text, std::string_view source,
                    std::string* error) {
  text = text.substr(0, text.find('\0'));
  pugi::xml_parse_result result =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!result) {
    if (error) *error = result.description();
    return false;
  }
  // Read from the markup rather than by walking the whole tree again.
  int depth = XmlTextNestingDepth(text);
  if (depth < 0) depth = XmlNestingDepth(doc);
  if (depth > kMaxXmlDepth) {
    std::string why = std::string(source) + ": XML nested deeper than " +
                      std::to_string(kMaxXmlDepth) + " levels; refused";
    Log::Error(why);
    if (error) *error = why;
    doc.reset();
    return false;
  }
  return true;
}

}  // namespace engine
