// The example in each format document must be a file our parser reads, so
// that the documents cannot drift from the code.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/formats/atlas.h"
#include "engine/formats/bitmap_font.h"
#include "engine/formats/layout_doc.h"
#include "engine/formats/particle_config.h"

namespace eng {
namespace {

// The first ```<language> block of docs/formats/<doc>.
std::string example(const std::string& doc, const std::string& language) {
  std::ifstream in(std::string(GB_DOCS_DIR) + "/" + doc);
  std::stringstream text;
  text << in.rdbuf();
  std::string all = text.str();
  // The newline must follow the language directly, so a fence with more words after the language
  // is passed over.
  std::size_t open = all.find("```" + language + "\n");
  // A document that cannot be opened leaves the text empty and ends here too; the parser under
  // test then receives an empty string.
  if (open == std::string::npos) return {};
  // Steps over three backticks, the language and the newline: 8 characters for json.
  open += 4 + language.size();
  // With no closing fence, find gives npos and substr cuts the oversized count at the end of the
  // text.
  return all.substr(open, all.find("```", open) - open);
}

TEST(FormatDocs, LayoutExampleParses) {
  auto doc = parseLayoutDoc(example("layout.md", "json"), "layout.md");
  ASSERT_TRUE(doc) << doc.error();
  // The names, order and numbers checked below come from the document's example, so editing that
  // example means editing them as well.
  ASSERT_EQ(doc->root.children.size(), 2u);
  EXPECT_EQ(doc->root.children[1].callback->name, "ClickSomeBtn");
  ASSERT_TRUE(doc->timeline);
  EXPECT_EQ(doc->timeline->animations[1].startFrame, 30);
}

TEST(FormatDocs, AtlasExampleParses) {
  auto atlas = parseAtlas(example("atlas.md", "xml"), "atlas.md");
  ASSERT_TRUE(atlas) << atlas.error();
  EXPECT_EQ(atlas->frames.at("I_normal_jinbi.png").rect, (Rect2F{2, 2, 48, 48}));
}

TEST(FormatDocs, ParticleExampleParses) {
  auto config = parseParticleConfig(example("particle.md", "xml"), "particle.md");
  ASSERT_TRUE(config) << config.error();
  EXPECT_FLOAT_EQ(config->emissionRate, 50);
}

TEST(FormatDocs, BitmapFontExampleParses) {
  auto font = parseBitmapFont(example("bitmap-font.md", "text"), "bitmap-font.md");
  ASSERT_TRUE(font) << font.error();
  EXPECT_EQ(font->kernings.at({U'1', U'0'}), -2);
}

}  // namespace
}  // namespace eng
