// What the layouts draw with exists where the map finds it: sprite frames in the interface
// atlases the map loads (not the board atlas, which only the game scene loads), picture files
// on disk, text fonts in the font map and the digit font for bitmap labels.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/layouts_map/layout_tree.h"
#include "tools/assetgen/manifest.h"

namespace gbtest {
namespace {

// The names the manifest offers, split by how a layout refers to them. Frames, files and fonts are
// kept as bare names, digit fonts as "place/name".
struct Known {
  std::set<std::string> mapFrames, files, fonts, digitFonts;
};

Known readKnown() {
  Known k;
  assetgen::Manifest m = assetgen::readManifest(GB_MANIFEST);
  // A manifest error is reported without stopping, so the checks still run against whatever groups
  // were read.
  EXPECT_EQ(m.error, "");
  for (const assetgen::ManifestGroup& g : m.groups)
    for (const assetgen::ManifestName& n : g.names) {
      // rfind with start 0 is a prefix test: only atlases placed under plist/MainImage/ count, and
      // a frame found only in another atlas fails.
      if (g.kind == assetgen::GroupKind::Atlas && g.place.rfind("plist/MainImage/", 0) == 0) k.mapFrames.insert(n.name);
      if (g.kind == assetgen::GroupKind::Files) k.files.insert(n.name);
      if (g.kind == assetgen::GroupKind::FontMap) k.fonts.insert(n.name);
      // The place is joined on because a bitmap label's fontFile is compared as a whole path.
      if (g.kind == assetgen::GroupKind::Font) k.digitFonts.insert(g.place + "/" + n.name);
    }
  return k;
}

// An empty name passes only where the picture is optional; a name that is given must exist either
// way.
void expectPicture(const Known& k, const eng::PictureRef& p, const std::string& where, bool optional) {
  if (p.name.empty()) {
    EXPECT_TRUE(optional) << where << ": no picture";
    return;
  }
  if (p.source == eng::PictureRef::Source::Frame) {
    EXPECT_TRUE(k.mapFrames.count(p.name)) << where << ": \"" << p.name << "\" is no frame of the interface atlases";
  } else {
    // Only the part after the last slash is compared, so "a/b.png" is looked up as "b.png".
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, which keeps the whole name.
    EXPECT_TRUE(k.files.count(p.name.substr(p.name.rfind('/') + 1))) << where << ": no picture file \"" << p.name << "\"";
  }
}

// Checks the pictures and fonts set on nodes, nested files included, then the pictures that
// timeline keys switch to, which no node may mention.
TEST(MapLayoutPictures, EveryPictureAndFontExists) {
  const Known k = readKnown();
  LayoutTree tree;
  for (const std::string& name : mapLayoutNames()) {
    tree.forEach(name, [&](const LayoutTree::Visit& v) {
      const std::string where = v.file + ":" + std::to_string(v.node.sourcePosition.line) + ": \"" + v.node.name + "\"";
      // The detail holds one alternative at a time, so at most one of these branches runs for a
      // node.
      if (auto* s = std::get_if<eng::SpriteDesc>(&v.node.detail)) expectPicture(k, s->picture, where, false);
      if (auto* i = std::get_if<eng::ImageDesc>(&v.node.detail)) expectPicture(k, i->picture, where, false);
      if (auto* l = std::get_if<eng::LoadingBarDesc>(&v.node.detail)) expectPicture(k, l->picture, where, false);
      if (auto* b = std::get_if<eng::ButtonDesc>(&v.node.detail)) {
        expectPicture(k, b->normal, where, false);
        // A button may do without pressed and disabled pictures, but not without the normal one.
        expectPicture(k, b->pressed, where, true);
        expectPicture(k, b->disabled, where, true);
        // The title font matters only if there is a title to draw.
        if (!b->title.empty()) {
          EXPECT_TRUE(k.fonts.count(b->titleStyle.font)) << where << ": title font";
        }
      }
      if (auto* t = std::get_if<eng::TextDesc>(&v.node.detail)) {
        EXPECT_TRUE(k.fonts.count(t->style.font)) << where << ": font \"" << t->style.font << "\" is not mapped";
      }
      if (auto* bm = std::get_if<eng::BitmapTextDesc>(&v.node.detail)) {
        EXPECT_TRUE(k.digitFonts.count(bm->fontFile)) << where << ": no bitmap font \"" << bm->fontFile << "\"";
      }
    });
    const eng::LayoutDoc* doc = tree.doc(name);
    // A layout without a timeline has no keys to check, and one that did not load has already
    // failed in doc().
    if (!doc || !doc->timeline) continue;
    for (const eng::TrackDesc& track : doc->timeline->tracks)
      for (const eng::KeyframeDesc& key : track.keys)
        if (auto* p = std::get_if<eng::PictureRef>(&key.value)) {
          expectPicture(k, *p, name + ": track \"" + track.target + "\"", false);
        }
  }
}

}  // namespace
}  // namespace gbtest
