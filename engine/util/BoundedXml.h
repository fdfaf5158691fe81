#pragma once
// One XML load for text from outside (content files, stored values): element
// nesting deeper than kMaxXmlDepth is refused with a logged error, so a hostile
// document never reaches the recursive walks and saves that follow a load.
//
//   pugi::xml_document doc;
//   std::string why;
//   if (!engine::LoadBoundedXml(doc, text, "texts_en", &why)) Report(why);
#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace engine {

inline constexpr int kMaxXmlDepth = 64;

// Deepest element nesting below the document, walked without recursion;
// stops counting once past `limit`.
int XmlNestingDepth(const pugi::xml_node& root, int limit = kMaxXmlDepth);

// The same count read from the markup of a text the parser accepted, in one
// pass without touching the tree; -1 for a text with a document type, whose
// markup only the parser follows.
int XmlTextNestingDepth(std::string_view text, int limit = kMaxXmlDepth);

// Parses `text` up to its first NUL as UTF-8, like load_string. False, with
// `doc` emptied and the reason in `error`, when it does not parse or nests
// too deep (that one also logged, naming `source`).
bool LoadBoundedXml(pugi::xml_document& doc, std::string_view text, std::string_view source,
                    std::string* error = nullptr);

}  // namespace engine
