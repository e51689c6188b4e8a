// The generator refuses a manifest it cannot honour, naming the culprit, so the build fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The exit code, or -1 if the command did not exit normally, with all it wrote to stderr.
struct Outcome {
    int status;
    std::string errors;
};

class Generator : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh folder per test: ctest runs these in parallel processes.
        std::string pattern = (fs::temp_directory_path() / "assetgen_test_XXXXXX").string();
        // mkdtemp replaces the X's in place, so the pattern must be a writable string and holds
        // the real folder name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        fs::create_directories(dir / "sources");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The real manifest with extra lines appended, run into a scratch tree.
    Outcome runWith(const std::string& extra) {
        std::ifstream real(GB_MANIFEST);
        // The unnamed stream closes at the end of this statement, so the manifest is fully on disk
        // before the command reads it.
        std::ofstream(dir / "manifest.txt") << real.rdbuf() << extra;
        // The quotes keep a path with spaces in one piece. stderr goes to a file to be read back,
        // and stdout is dropped.
        const std::string cmd = std::string("'") + GB_ASSETGEN + "' '" + (dir / "manifest.txt").string() + "' '" +
                                (dir / "sources").string() + "' '" + (dir / "out").string() + "' 2>'" +
                                (dir / "errors.txt").string() + "' >/dev/null";
        int raw = std::system(cmd.c_str());
        std::ifstream err(dir / "errors.txt");
        std::ostringstream s;
        s << err.rdbuf();
        // system returns a wait status that has to be decoded. An abnormal end gives -1, which
        // also differs from 0, so the tests check the message too.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, s.str()};
    }
    int lines() {
        std::ifstream real(GB_MANIFEST);
        int n = 0;
        for (std::string l; std::getline(real, l);) ++n;
        return n;
    }
    fs::path dir;
};

TEST_F(Generator, NameWithoutPainterFailsNamingItAndItsLine) {
    // The appended heading is line lines() + 1 and the name the one after it: behind a manifest of
    // 100 lines it stands on 102. This relies on the real manifest ending in a newline.
    const int at = lines() + 2;
    Outcome o = runWith("# files CrushRes\nP_nobody_draws_this.png\n");
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.errors.find("manifest.txt:" + std::to_string(at) + ": no painter draws \"P_nobody_draws_this.png\""),
              std::string::npos)
        << o.errors;
}

TEST_F(Generator, AtlasFrameWithoutPainterFails) {
    Outcome o = runWith("# atlas plist/extra.plist\nUI_unknown.png\n");
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.errors.find("\"UI_unknown.png\""), std::string::npos) << o.errors;
    EXPECT_FALSE(fs::exists(dir / "out/plist/extra.plist")) << "an incomplete atlas must not be written";
}

TEST_F(Generator, ParticleFileWithoutEffectFails) {
    Outcome o = runWith("# particles effect\nsmoke.plist\n");
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.errors.find("no particle effect is defined for \"smoke.plist\""), std::string::npos) << o.errors;
}

TEST_F(Generator, MalformedManifestFailsBeforeDrawing) {
    Outcome o = runWith("# files\n");
    EXPECT_NE(o.status, 0);
    EXPECT_NE(o.errors.find("group \"files\" names no place"), std::string::npos) << o.errors;
    // No output folder at all shows that the manifest is checked before anything is written.
    EXPECT_FALSE(fs::exists(dir / "out"));
}

}  // namespace
