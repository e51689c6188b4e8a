// The engine's own readers accept every generated atlas, particle file and font as written.
#include "engine/formats/atlas.h"
#include "engine/formats/bitmap_font.h"
#include "engine/formats/particle_config.h"
#include "tools/assetgen/manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using assetgen::GroupKind;

namespace {

const fs::path kRoot = GB_ASSET_DIR;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class EngineReads : public ::testing::Test {
protected:
    void SetUp() override {
        manifest = assetgen::readManifest(GB_MANIFEST);
        ASSERT_EQ(manifest.error, "");
    }
    assetgen::Manifest manifest;
};

TEST_F(EngineReads, EveryAtlasWithItsFramesUnrotatedAndWhole) {
    for (const auto& g : manifest.groups) {
        // Other kinds are passed over, and having no atlas at all would pass here;
        // asset_tree_test.cpp is where at least one is required.
        if (g.kind != GroupKind::Atlas) continue;
        auto atlas = eng::parseAtlas(slurp(kRoot / g.place), g.place);
        // Fatal, because the checks that follow read the parsed value.
        ASSERT_TRUE(atlas.ok()) << atlas.error();
        EXPECT_EQ(atlas->format, 2);
        EXPECT_TRUE(fs::exists((kRoot / g.place).parent_path() / atlas->textureFileName)) << g.place;
        for (const auto& n : g.names) {
            auto it = atlas->frames.find(n.name);
            ASSERT_NE(it, atlas->frames.end()) << n.name;
            EXPECT_FALSE(it->second.rotated) << n.name;
            // A trimmed frame stores a rect smaller than its source size, so equal widths and
            // heights show that no border was cut away.
            EXPECT_EQ(it->second.rect.width, it->second.sourceSize.width) << n.name << " is trimmed";
            EXPECT_EQ(it->second.rect.height, it->second.sourceSize.height) << n.name << " is trimmed";
        }
    }
}

TEST_F(EngineReads, EveryParticleFileAsAGravityBurst) {
    for (const auto& g : manifest.groups) {
        if (g.kind != GroupKind::Particles) continue;
        for (const auto& n : g.names) {
            auto p = eng::parseParticleConfig(slurp(kRoot / g.place / n.name), n.name);
            ASSERT_TRUE(p.ok()) << p.error();
            EXPECT_EQ(p->emitterMode, eng::EmitterMode::Gravity) << n.name;
            EXPECT_GT(p->duration, 0) << n.name;
            // Rate times duration estimates the particles of one burst: 40 a second over 0.25 s
            // gives 10 and passes, while over 0.125 s it gives 5, which is not above the limit.
            EXPECT_GT(p->emissionRate * p->duration, 5) << n.name << " emits almost nothing";
            // Not additive: premultiplied textures blend with one / one-minus-source-alpha.
            EXPECT_EQ(p->blendFuncSource, 1) << n.name;
            EXPECT_EQ(p->blendFuncDestination, 771) << n.name;
        }
    }
}

TEST_F(EngineReads, TheDigitFont) {
    auto font = eng::parseBitmapFont(slurp(kRoot / "ttf/shuzi_0.fnt"), "shuzi_0.fnt");
    ASSERT_TRUE(font.ok()) << font.error();
    // Fatal, since pages[0] is read next; the page name is taken relative to the font's folder.
    ASSERT_EQ(font->pages.size(), 1u);
    EXPECT_TRUE(fs::exists(kRoot / "ttf" / font->pages[0]));
    for (char32_t c : std::u32string(U"0123456789+-x:/")) {
        // Stops the test before at() is asked for a glyph that is not there.
        ASSERT_TRUE(font->glyphs.count(c)) << static_cast<int>(c);
        // With no advance the next character would be drawn on top of this one.
        EXPECT_GT(font->glyphs.at(c).xAdvance, 0);
    }
}

}  // namespace
