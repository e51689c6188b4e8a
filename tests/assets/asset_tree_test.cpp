// The built asset tree holds every name of the manifest where the game looks for it: pictures
// and particle files on disk, frames inside their atlas, font names in the font map.
#include "tools/assetgen/manifest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using assetgen::GroupKind;
using assetgen::ManifestGroup;

namespace {

const fs::path kRoot = GB_ASSET_DIR;

// A file that cannot be opened gives an empty string and no error. Callers then see a pattern that
// does not match, a {0, 0} size or a file that is not a picture.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Rect {
    int x, y, w, h;
};

// The frames of an atlas property list, by name, and the page it names with its size.
struct Atlas {
    std::map<std::string, Rect> frames;
    std::string page;
    int pageW = 0, pageH = 0;
};

// Searches the text with patterns and does not parse the XML, so the layout matters: "frame" must
// be the first key in a frame's dict, and its numbers must be whole, without signs or spaces. An
// entry of another shape is skipped, and a missing page name or size leaves the default.
Atlas readAtlas(const fs::path& plist) {
    Atlas a;
    const std::string text = slurp(plist);
    static const std::regex frame(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    // The iterator refers to both the text and the pattern, so both must be named objects that
    // outlive the loop.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), frame); it != std::sregex_iterator(); ++it)
        a.frames[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]), std::stoi((*it)[5])};
    std::smatch m;
    static const std::regex page(R"(<key>textureFileName</key>\s*<string>([^<]+)</string>)");
    if (std::regex_search(text, m, page)) a.page = m[1];
    static const std::regex size(R"(<key>size</key>\s*<string>\{(\d+),(\d+)\}</string>)");
    if (std::regex_search(text, m, size)) a.pageW = std::stoi(m[1]), a.pageH = std::stoi(m[2]);
    return a;
}

// Width and height from a PNG header; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    const std::string d = slurp(p);
    // 24 bytes reach to the end of the height: 8 of signature, 8 for the length and type of the
    // first chunk, then 4 each for width and height.
    if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return {0, 0};
    // PNG numbers are big-endian. The casts to unsigned char stop bytes from 0x80 up being
    // sign-extended and spoiling the higher bits. Bytes 0, 0, 8, 0 give 2048.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(d[at]) << 24) | (static_cast<unsigned char>(d[at + 1]) << 16) |
               (static_cast<unsigned char>(d[at + 2]) << 8) | static_cast<unsigned char>(d[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

// A file without the .png extension has to begin like a JPEG. Only the first bytes are examined,
// so damage further in goes unnoticed here.
bool isPicture(const fs::path& p) {
    if (p.extension() == ".png") return pngSize(p).first > 0;
    const std::string d = slurp(p);
    return d.size() > 4 && d.compare(0, 3, "\xff\xd8\xff") == 0;
}

class AssetTree : public ::testing::Test {
protected:
    void SetUp() override {
        manifest = assetgen::readManifest(GB_MANIFEST);
        // A fatal failure in SetUp keeps the test body from running, so no test loops over an
        // unread manifest and passes for lack of groups.
        ASSERT_EQ(manifest.error, "");
    }
    // The pointers lead into manifest.groups and hold only while that vector is left unchanged.
    std::vector<const ManifestGroup*> groups(GroupKind kind) const {
        std::vector<const ManifestGroup*> out;
        for (const auto& g : manifest.groups)
            if (g.kind == kind) out.push_back(&g);
        return out;
    }
    assetgen::Manifest manifest;
};

TEST_F(AssetTree, EveryPictureOnDiskIsAReadablePicture) {
    for (const ManifestGroup* g : groups(GroupKind::Files))
        for (const auto& n : g->names) {
            fs::path p = kRoot / g->place / n.name;
            EXPECT_TRUE(fs::exists(p)) << "missing " << g->place << "/" << n.name;
            if (fs::exists(p)) {
                EXPECT_TRUE(isPicture(p)) << "not a picture: " << p;
            }
        }
}

TEST_F(AssetTree, EveryFrameIsInItsAtlasInsideThePageWithoutOverlap) {
    // With no atlas group the loop below would check nothing and still pass.
    ASSERT_FALSE(groups(GroupKind::Atlas).empty());
    for (const ManifestGroup* g : groups(GroupKind::Atlas)) {
        const fs::path plist = kRoot / g->place;
        // Fatal, because readAtlas would turn a missing file into an empty atlas and each listed
        // name would then fail in turn.
        ASSERT_TRUE(fs::exists(plist)) << "missing atlas " << g->place;
        Atlas a = readAtlas(plist);
        const fs::path page = plist.parent_path() / a.page;
        EXPECT_EQ(page.stem(), plist.stem()) << g->place;
        // The size in the property list must agree with the page's own header, since the bounds
        // check below relies on pageW and pageH.
        ASSERT_EQ(pngSize(page), std::make_pair(a.pageW, a.pageH)) << "page of " << g->place;
        EXPECT_LE(std::max(a.pageW, a.pageH), 2048) << g->place;
        for (const auto& n : g->names) EXPECT_TRUE(a.frames.count(n.name)) << n.name << " not in " << g->place;
        std::vector<Rect> seen;
        // Covers each frame read from the atlas, including those the manifest does not list.
        for (const auto& [name, r] : a.frames) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= a.pageW && r.y + r.h <= a.pageH)
                << name << " lies outside the page of " << g->place;
            // Comparing only with earlier frames tests each pair once. The strict comparisons let
            // frames touch: one at x 0 with width 10 and one at x 10 do not overlap, as 10 < 10 is
            // false.
            for (const Rect& o : seen)
                EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h)
                    << name << " overlaps another frame in " << g->place;
            seen.push_back(r);
        }
    }
}

TEST_F(AssetTree, NoFrameNameIsDrawnTwiceAcrossAtlases) {
    // The frame cache is shared: a name in two atlases would show whichever loaded last.
    std::map<std::string, std::string> owner;
    // Naming the member .frames directly keeps the temporary Atlas alive for the whole inner loop.
    for (const ManifestGroup* g : groups(GroupKind::Atlas))
        for (const auto& [name, r] : readAtlas(kRoot / g->place).frames) {
            // emplace leaves an existing entry alone, so on a clash the iterator still gives the
            // first atlas for the message.
            auto [it, fresh] = owner.emplace(name, g->place);
            EXPECT_TRUE(fresh) << name << " is in " << it->second << " and " << g->place;
        }
}

TEST_F(AssetTree, ParticleFilesNameATextureNextToThem) {
    ASSERT_FALSE(groups(GroupKind::Particles).empty());
    static const std::regex texture(R"(<key>textureFileName</key>\s*<string>([^<]+)</string>)");
    // The pattern admits a minus sign so that a negative duration fails the range check below and
    // is not reported as a missing key.
    static const std::regex duration(R"(<key>duration</key>\s*<real>([-0-9.e]+)</real>)");
    for (const ManifestGroup* g : groups(GroupKind::Particles))
        for (const auto& n : g->names) {
            const fs::path p = kRoot / g->place / n.name;
            ASSERT_TRUE(fs::exists(p)) << "missing " << p;
            const std::string text = slurp(p);
            std::smatch m;
            ASSERT_TRUE(std::regex_search(text, m, texture)) << n.name;
            // m is used for the texture here, before the next search overwrites it.
            EXPECT_TRUE(isPicture(p.parent_path() / std::string(m[1]))) << m[1] << " of " << n.name;
            ASSERT_TRUE(std::regex_search(text, m, duration)) << n.name;
            // Both effects are bursts that remove themselves when they finish.
            EXPECT_GT(std::stod(m[1]), 0) << n.name;
        }
}

TEST_F(AssetTree, DigitFontCoversItsCharactersOnItsPage) {
    ASSERT_EQ(groups(GroupKind::Font).size(), 1u);
    const fs::path dir = kRoot / groups(GroupKind::Font)[0]->place;
    const std::string fnt = slurp(dir / "shuzi_0.fnt");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(fnt, m, std::regex(R"(scaleW=(\d+) scaleH=(\d+))")));
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    // The pattern contains a closing bracket followed by a quote, which would end a plain raw
    // string; the xx delimiter prevents that.
    ASSERT_TRUE(std::regex_search(fnt, m, std::regex(R"xx(page id=0 file="([^"]+)")xx")));
    EXPECT_EQ(pngSize(dir / std::string(m[1])), std::make_pair(w, h));
    std::set<int> ids;
    static const std::regex ch(R"(char id=(\d+) x=(\d+) y=(\d+) width=(\d+) height=(\d+))");
    for (auto it = std::sregex_iterator(fnt.begin(), fnt.end(), ch); it != std::sregex_iterator(); ++it) {
        ids.insert(std::stoi((*it)[1]));
        // A glyph may end exactly at the page edge: x 120 with width 8 fits a page 128 wide.
        EXPECT_LE(std::stoi((*it)[2]) + std::stoi((*it)[4]), w);
        EXPECT_LE(std::stoi((*it)[3]) + std::stoi((*it)[5]), h);
    }
    // Each character converts to its code, the number the char id fields hold; '0' is looked up as
    // 48.
    for (char c : std::string("0123456789+-x:/")) EXPECT_TRUE(ids.count(c)) << "no glyph for '" << c << "'";
}

TEST_F(AssetTree, FontMapPointsEveryFontNameAtAnExistingFile) {
    for (const ManifestGroup* g : groups(GroupKind::FontMap)) {
        std::map<std::string, std::string> map;
        std::istringstream lines(slurp(kRoot / g->place));
        // Lines have the form name=path and are split at the first '=', so a path may contain
        // another. Lines without one are skipped, and a repeated name keeps its last path.
        for (std::string line; std::getline(lines, line);)
            if (auto eq = line.find('='); eq != std::string::npos) map[line.substr(0, eq)] = line.substr(eq + 1);
        for (const auto& n : g->names) {
            // Must be fatal and come first, because map[...] would add an empty path for a missing
            // name.
            ASSERT_TRUE(map.count(n.name)) << n.name << " not in " << g->place;
            EXPECT_TRUE(fs::path(map[n.name]).is_absolute()) << map[n.name];
            EXPECT_TRUE(fs::is_regular_file(map[n.name])) << map[n.name];
        }
    }
}

TEST_F(AssetTree, CommittedSourceAssetsAreCopiedUnchanged) {
    const fs::path sources = fs::path(GB_MANIFEST).parent_path();
    // Walks from the sources to the built tree, so generated files with no source are not counted
    // as errors.
    for (const auto& e : fs::recursive_directory_iterator(sources)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), sources);
        if (rel == "manifest.txt") {
            EXPECT_FALSE(fs::exists(kRoot / rel)) << "the manifest is not a game asset";
            continue;
        }
        ASSERT_TRUE(fs::exists(kRoot / rel)) << "not copied: " << rel;
        EXPECT_EQ(slurp(kRoot / rel), slurp(e.path())) << rel;
    }
}

TEST_F(AssetTree, EverySoundIsInItsFolder) {
    for (const ManifestGroup* g : groups(GroupKind::Sounds)) {
        // A missing sound folder skips the test instead of failing it. The skip leaves the
        // function at once, so later sound groups are not examined.
        if (!fs::exists(kRoot / g->place)) GTEST_SKIP() << "the sound generator has not written " << g->place;
        for (const auto& n : g->names) EXPECT_TRUE(fs::exists(kRoot / g->place / n.name)) << "missing " << n.name;
    }
}

}  // namespace
