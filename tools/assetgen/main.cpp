// assetgen: draws every picture, atlas, font and particle file the game loads into an asset
// tree, from the manifest, and copies the committed source assets beside them.
//
//   assetgen <manifest.txt> <source asset folder> <output folder>
//
// Exits non-zero, naming each, when a manifest name has no painter (or a painter no name).

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/digit_font.h"
#include "tools/assetgen/manifest.h"
#include "tools/assetgen/painters.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/writers.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Carries one run over the manifest: a method per group kind, all adding to the same counters.
// Problems are counted instead of stopping the run, so one run reports as many as it can, and the
// failure count decides the exit code.
struct Run {
    std::string manifestPath;
    fs::path out;
    Painters painters;
    int failures = 0;
    int written = 0;

    void missing(const ManifestName& n, const std::string& what) {
        std::fprintf(stderr, "assetgen: %s:%d: %s \"%s\"\n", manifestPath.c_str(), n.line, what.c_str(),
                     n.name.c_str());
        ++failures;
    }
    void check(bool ok) {
        if (ok) ++written;
        else ++failures;
    }

    // Draws the whole group before writing. One missing painter leaves the atlas out, yet the
    // remaining names are still looked up, so further gaps are reported too.
    void atlas(const ManifestGroup& g) {
        std::vector<AtlasFrame> frames;
        for (const ManifestName& n : g.names) {
            const Painter* p = painters.find(g.place, n.name);
            if (!p) missing(n, "no painter draws");
            else frames.push_back({n.name, (*p)()});
        }
        // With three names and two painters found, 2 is not 3 and no atlas is written; the missing
        // painter is already counted as a failure.
        if (frames.size() == g.names.size()) check(writeAtlas(out / g.place, frames));
    }

    // Unlike an atlas, pictures stand alone, so a missing painter skips just its own file.
    void files(const ManifestGroup& g) {
        for (const ManifestName& n : g.names) {
            const Painter* p = painters.find(g.place, n.name);
            if (!p) {
                missing(n, "no painter draws");
                continue;
            }
            fs::path path = out / g.place / n.name;
            Surface s = (*p)();
            // The comparison is exact: a name ending in ".jpg" becomes a JPEG, and any other
            // ending gives a PNG.
            check(path.extension() == ".jpg" ? writeJpeg(s, path) : writePng(s, path));
        }
    }

    void particles(const ManifestGroup& g, const std::set<std::string>& placed) {
        for (const ManifestName& n : g.names) {
            ParticleFile f;
            if (!particleFile(n.name, f)) {
                missing(n, "no particle effect is defined for");
                continue;
            }
            // A particle file refers to its texture by name, so that picture must be listed in a
            // files group with the same place.
            if (!placed.count(g.place + "/" + f.texture)) {
                missing(n, "its texture \"" + f.texture + "\" is not listed among the files of \"" + g.place +
                               "\" for");
                continue;
            }
            check(writeText(out / g.place / n.name, f.plist));
        }
    }

    // Compares the two file names the font produces with the names listed, in both directions. The
    // files are written even when the names differ, but the run then fails.
    void font(const ManifestGroup& g) {
        BitmapFont font = makeDigitFont();
        std::set<std::string> made = {"shuzi_0.fnt", font.pageName};
        for (const ManifestName& n : g.names)
            if (!made.erase(n.name)) missing(n, "the digit font does not make");
        // A name the manifest lacks has no line of its own, so the group's line is reported.
        for (const std::string& name : made) missing({name, g.line}, "the font group lacks");
        check(writeText(out / g.place / "shuzi_0.fnt", font.fnt));
        check(writePng(font.page, out / g.place / font.pageName));
    }

    // Here the place is a file and not a folder: it gets one "name=font file" line per name, all
    // with the same font file.
    void fontMap(const ManifestGroup& g) {
        std::string text;
        for (const ManifestName& n : g.names) text += n.name + "=" + gameFontFile() + "\n";
        check(writeText(out / g.place, text));
    }
};

// Copies the tree below from into to, keeping the relative paths, and stops at the first error
// reported through ec.
bool copySources(const fs::path& from, const fs::path& to, const fs::path& manifest) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The manifest may lie inside the source folder and is not an asset. It is recognised as
        // the same file, however its path is spelled.
        if (!it->is_regular_file() || fs::equivalent(it->path(), manifest)) continue;
        fs::path dest = to / fs::relative(it->path(), from);
        fs::create_directories(dest.parent_path(), ec);
        if (!ec) fs::copy_file(it->path(), dest, fs::copy_options::overwrite_existing, ec);
        // Leaves the loop at once, because the increment would reset ec and lose the error.
        if (ec) break;
    }
    if (ec) std::fprintf(stderr, "assetgen: %s: cannot copy the source assets: %s\n", from.c_str(), ec.message().c_str());
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::printf("usage: assetgen <manifest.txt> <source asset folder> <output folder>\n");
        return 0;
    }
    // Wrong usage exits with 2, which sets it apart from 1 for a failed run.
    if (argc != 4) {
        std::fprintf(stderr, "usage: assetgen <manifest.txt> <source asset folder> <output folder>\n");
        return 2;
    }
    Run run;
    run.manifestPath = argv[1];
    run.out = argv[3];
    Manifest manifest = readManifest(run.manifestPath);
    // A manifest with an error stops the run before anything is drawn, as its groups are
    // incomplete.
    if (!manifest.error.empty()) {
        std::fprintf(stderr, "assetgen: %s\n", manifest.error.c_str());
        return 1;
    }
    addMonsterPainters(run.painters);
    addBoardPainters(run.painters);
    addObstaclePainters(run.painters);
    addItemPainters(run.painters);
    addUiPainters(run.painters);
    addPanelPainters(run.painters);
    addIconPainters(run.painters);
    addEffectPainters(run.painters);
    addMapPainters(run.painters);

    // Gathered in a pass of its own, so a particles group may come before the files group that
    // lists its texture.
    std::set<std::string> placed;  // "folder/name" of every picture written as a file
    for (const ManifestGroup& g : manifest.groups)
        if (g.kind == GroupKind::Files)
            for (const ManifestName& n : g.names) placed.insert(g.place + "/" + n.name);

    for (const ManifestGroup& g : manifest.groups) {
        switch (g.kind) {
            case GroupKind::Atlas: run.atlas(g); break;
            case GroupKind::Files: run.files(g); break;
            case GroupKind::Particles: run.particles(g, placed); break;
            case GroupKind::Font: run.font(g); break;
            case GroupKind::FontMap: run.fontMap(g); break;
            case GroupKind::Sounds: break;  // the sound generator writes these
        }
    }
    // Comes after the group loop, since that is where painters are looked up by place and name.
    for (const std::string& key : run.painters.unused()) {
        std::fprintf(stderr, "assetgen: %s: the painter of \"%s\" is not on the manifest\n", run.manifestPath.c_str(),
                     key.c_str());
        ++run.failures;
    }
    // Runs last and overwrites, so a source asset with the same relative path replaces a generated
    // file.
    if (!copySources(argv[2], run.out, run.manifestPath)) ++run.failures;
    if (run.failures) {
        std::fprintf(stderr, "assetgen: %d problem(s); the asset tree is incomplete\n", run.failures);
        return 1;
    }
    std::printf("assetgen: %d files written to %s\n", run.written, run.out.c_str());
    return 0;
}
