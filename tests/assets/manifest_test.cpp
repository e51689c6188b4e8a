// Reading the manifest: groups and names with their lines, and one-line errors for bad lines.
#include "tools/assetgen/manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using assetgen::GroupKind;

namespace {

// Writes a manifest text to a file of the test's own and reads it back through readManifest.
class ManifestFile : public ::testing::Test {
protected:
    assetgen::Manifest read(const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before it is read. Opening also truncates, so one test can read several texts in turn.
        std::ofstream(path) << text;
        return assetgen::readManifest(path.string());
    }
    gbtest::TempDir dir;  // of its own: tests of other processes run beside it
    // Must stay below dir, since members are initialised in the order they are declared.
    fs::path path = dir / "manifest.txt";
};

TEST_F(ManifestFile, GroupsKeepTheirNamesInOrderWithLines) {
    auto m = read("# the assets\n\n# atlas plist/Rerid.plist — board\na.png\n  b.png  \n# a remark\n"
                  "# files CrushRes\nc.jpg\n# sounds music\nd.mp3\n");
    ASSERT_EQ(m.error, "");
    ASSERT_EQ(m.groups.size(), 3u);
    EXPECT_EQ(m.groups[0].kind, GroupKind::Atlas);
    EXPECT_EQ(m.groups[0].place, "plist/Rerid.plist");
    ASSERT_EQ(m.groups[0].names.size(), 2u);
    EXPECT_EQ(m.groups[0].names[1].name, "b.png");
    // Blank lines and remarks count too: b.png comes after a remark, a blank line, the group line
    // and a.png. The spaces around it are dropped.
    EXPECT_EQ(m.groups[0].names[1].line, 5);
    EXPECT_EQ(m.groups[1].kind, GroupKind::Files);
    EXPECT_EQ(m.groups[1].names[0].name, "c.jpg");
    EXPECT_EQ(m.groups[2].kind, GroupKind::Sounds);
}

TEST_F(ManifestFile, BadLinesAreReportedWithFileAndLine) {
    const struct {
        const char* text;
        const char* error;  // expected tail of the message, after "<path>:"
    } cases[] = {
        {"a.png\n", "1: name \"a.png\" before the first group"},
        {"# files CrushRes\n\n# atlas\n", "3: group \"atlas\" names no place"},
        {"# files CrushRes\nmy picture.png\n", "2: name with a space: \"my picture.png\""},
        {"# files CrushRes\na.png\nb.png\na.png\n", "4: \"a.png\" is already listed on line 2"},
    };
    for (const auto& c : cases) {
        auto m = read(c.text);
        EXPECT_EQ(m.error, path.string() + ":" + c.error) << c.text;
    }
}

TEST(Manifest, MissingFileIsAnError) {
    auto m = assetgen::readManifest("no/such/manifest.txt");
    EXPECT_EQ(m.error, "no/such/manifest.txt: cannot read the manifest");
}

}  // namespace
