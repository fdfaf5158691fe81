// The bounded XML load: the nesting limit, the refusal of deeper documents
// (logged with their source), and the load_string reading it replaces.
#include "engine/util/BoundedXml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::kMaxXmlDepth;
using engine::LoadBoundedXml;
using engine::Log;
using ::testing::HasSubstr;

namespace {

// The x inside is text, not an element, so the nesting to expect equals the argument exactly.
std::string Nested(int depth) {
  std::string out;
  for (int i = 0; i < depth; ++i) out += "<a>";
  out += "x";
  for (int i = 0; i < depth; ++i) out += "</a>";
  return out;
}

}  // namespace

TEST(BoundedXml, CountsElementNestingWithoutRecursion) {
  const std::pair<std::string, int> cases[] = {
      {"<r/>", 1},
      {"<r>text<!-- c --></r>", 1},
      {"<r><a/><b><c><d/></c></b><e/></r>", 4},
      {"<r><a><b/></a></r><!-- after -->", 3},
      // Markup inside quotes, comments, sections and instructions is no element.
      {"<?xml version=\"1.0\"?><r a=\"/>\" b='<x>'><c d='>'/></r>", 2},
      {"<r><!-- <a><b> --><![CDATA[<a><b>]]><?pi <a> ?>it's \"<x/>\"</r>", 2},
      {"<r><a  k = \"v\" /><b\t/></r>", 2},
  };
  // Both counters must agree, because LoadBoundedXml trusts the markup count and walks the tree
  // only when that count is -1.
  for (const auto& [text, depth] : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(text.c_str())) << text;
    EXPECT_EQ(engine::XmlNestingDepth(doc), depth) << text;
    EXPECT_EQ(engine::XmlTextNestingDepth(text), depth) << text;
  }
  // A document type is left to the tree walk.
  EXPECT_EQ(engine::XmlTextNestingDepth("<!DOCTYPE r [<!ELEMENT r ANY>]><r/>"), -1);
}

TEST(BoundedXml, TheLimitLoadsAndDeeperIsRefusedNamingItsSource) {
  pugi::xml_document doc;
  EXPECT_TRUE(LoadBoundedXml(doc, Nested(kMaxXmlDepth), "x"));
  // 65 is the first depth refused; 75000 shows that parsing, counting and emptying the document
  // all cope far past the limit.
  for (int depth : {kMaxXmlDepth + 1, 75000}) {
    // Cleared on each pass, or the entry logged for the first depth would satisfy the check for
    // the second.
    Log::Clear();
    std::string why;
    EXPECT_FALSE(LoadBoundedXml(doc, Nested(depth), "StarsAndStages.xml", &why));
    EXPECT_THAT(why, HasSubstr("StarsAndStages.xml: XML nested deeper than 64"));
    EXPECT_TRUE(Log::Contains("XML nested deeper", engine::LogLevel::Error));
    // The refused text parsed without error, so the tree is empty here only because the load
    // resets it.
    EXPECT_FALSE(doc.document_element()) << "a refused document leaves nothing behind";
  }
  // The document type makes the markup count give up, so this pair tests the limit through the
  // tree walk.
  EXPECT_FALSE(LoadBoundedXml(doc, "<!DOCTYPE a>" + Nested(kMaxXmlDepth + 1), "x"));
  EXPECT_TRUE(LoadBoundedXml(doc, "<!DOCTYPE a>" + Nested(kMaxXmlDepth), "x"));
}

TEST(BoundedXml, ReadsLikeLoadStringUpToTheFirstNul) {
  pugi::xml_document doc;
  std::string why;
  EXPECT_FALSE(LoadBoundedXml(doc, "<r><a></r>", "x", &why));
  EXPECT_FALSE(why.empty());
  using namespace std::string_literals;
  // The s suffix keeps the NUL and the broken tail in the string; a plain literal would end at the
  // NUL and prove nothing.
  ASSERT_TRUE(LoadBoundedXml(doc, "<r>\xc3\xa9</r>\0<broken"s, "x"));
  EXPECT_STREQ(doc.document_element().text().get(), "\xc3\xa9");
}
