// Regrouping: quads of one texture and blend are moved next to each other
// where the order cannot show. Quads whose boxes meet keep their order, the
// textures are first used in the order they came, and clips and targets are
// barriers; a long random frame keeps all three rules.
#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "engine/core/regrouping_renderer.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

// Texture handles named by a letter; an upper-case letter draws its quad added.
const char kTextures[] = "abcdefgh";

QuadCommand quad(char name, float x, float y, float side = 10) {
  QuadCommand q;
  q.texture = &kTextures[std::tolower(name) - 'a'];
  q.blend = std::isupper(name) ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
  const Vec2 corners[] = {{x, y}, {x + side, y}, {x, y + side}, {x + side, y + side}};
  for (int i = 0; i < 4; ++i) q.vertices[i].position = corners[i];
  return q;
}

char nameOf(const QuadCommand& q) {
  const char name = static_cast<const char*>(q.texture)[0];
  return q.blend == BlendFunc::ADDITIVE ? char(std::toupper(name)) : name;
}

class Regrouping : public ::testing::Test {
 protected:
  void SetUp() override { regrouping.setNext(&recorder); }
  // One frame of the quads, in the order the renderer got them.
  std::string drawn(const std::vector<QuadCommand>& quads) {
    regrouping.beginFrame();
    for (const QuadCommand& q : quads) regrouping.submit(q);
    regrouping.endFrame();
    std::string names;
    for (const QuadCommand& q : recorder.quads()) names += nameOf(q);
    return names;
  }
  RecordingRenderer recorder;
  RegroupingRenderer regrouping;
};

TEST_F(Regrouping, QuadsMoveNextToTheirKindOnlyPastQuadsTheyDoNotMeet) {
  const struct {
    const char* what;
    std::vector<QuadCommand> quads;
    const char* drawn;
  } cases[] = {
      {"apart: grouped", {quad('a', 0, 0), quad('b', 20, 0), quad('a', 40, 0), quad('b', 60, 0)}, "aabb"},
      {"stacked: as they came", {quad('a', 0, 0), quad('b', 5, 5), quad('a', 8, 8)}, "aba"},
      {"touching counts as meeting", {quad('a', 0, 0), quad('b', 10, 0), quad('a', 20, 0)}, "aba"},
      {"back past what it does not meet, up to its kind",
       {quad('a', 0, 0), quad('b', 0, 5), quad('c', 40, 0), quad('a', 60, 0)},
       "aabc"},
      {"a quad that meets its way back starts a run after what it meets",
       {quad('a', 0, 0), quad('b', 20, 0), quad('c', 40, 0), quad('b', 42, 2), quad('a', 80, 0)},
       "aabcb"},
      {"a blend of its own is a kind of its own", {quad('a', 0, 0), quad('A', 20, 0), quad('a', 40, 0)}, "aaA"},
      {"a texture first used later stays after those used before it",
       {quad('a', 0, 0), quad('b', 20, 0), quad('c', 40, 0), quad('a', 60, 0)},
       "aabc"},
      {"a texture used before may pass a later first use",
       {quad('a', 0, 0), quad('b', 20, 0), quad('b', 25, 5), quad('c', 60, 0), quad('a', 25, 5)},
       "abbac"},
  };
  for (const auto& c : cases) EXPECT_EQ(drawn(c.quads), c.drawn) << c.what;
}

TEST_F(Regrouping, ClipsAndTargetsAreBarriers) {
  regrouping.beginFrame();
  regrouping.submit(quad('a', 0, 0));
  regrouping.submit(quad('b', 20, 0));
  regrouping.beginClip(false, 1);
  regrouping.submit(quad('a', 0, 0));
  regrouping.beginClipContent();
  regrouping.submit(quad('a', 40, 0));
  regrouping.submit(quad('b', 60, 0));
  regrouping.submit(quad('a', 80, 0));
  regrouping.endClip();
  regrouping.submit(quad('a', 40, 0));
  regrouping.beginTarget(&kTextures[7], Rect(0, 0, 100, 100));
  regrouping.submit(quad('b', 0, 0));
  regrouping.endTarget();
  regrouping.submit(quad('b', 40, 0));
  regrouping.endFrame();
  std::string names;
  for (const DrawEvent& e : recorder.events) names += e.kind == DrawEvent::Quad ? nameOf(e.quad) : "|CceTt"[e.kind];
  EXPECT_EQ(names, "abCacbaaeaTbtb");
}

// What must hold of any frame: the same quads, every two that meet in their
// order, and every texture first used where it was.
TEST_F(Regrouping, ARandomFrameKeepsTheOrderOfQuadsThatMeetAndOfFirstUses) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> at(0, 300), side(2, 60);
  std::uniform_int_distribution<int> name(0, 7), added(0, 5);
  for (int frame = 0; frame < 20; ++frame) {
    std::vector<QuadCommand> quads;
    for (int i = 0; i < 400; ++i) {
      const char n = char('a' + name(random));
      quads.push_back(quad(added(random) == 0 ? char(std::toupper(n)) : n, at(random), at(random), side(random)));
      quads.back().vertices[0].color.r = uint8_t(i);  // which quad it is, with the next channel
      quads.back().vertices[0].color.g = uint8_t(i >> 8);
    }
    drawn(quads);
    std::vector<int> order;  // of the quads as drawn, by their place in the frame
    for (const QuadCommand& q : recorder.quads()) order.push_back(q.vertices[0].color.r | q.vertices[0].color.g << 8);
    ASSERT_EQ(order.size(), quads.size());
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < int(sorted.size()); ++i) ASSERT_EQ(sorted[i], i) << "each quad once";

    std::vector<const void*> firstUses, drawnFirstUses;
    for (const QuadCommand& q : quads)
      if (std::find(firstUses.begin(), firstUses.end(), q.texture) == firstUses.end()) firstUses.push_back(q.texture);
    for (int i : order)
      if (std::find(drawnFirstUses.begin(), drawnFirstUses.end(), quads[i].texture) == drawnFirstUses.end())
        drawnFirstUses.push_back(quads[i].texture);
    EXPECT_EQ(drawnFirstUses, firstUses);

    for (std::size_t later = 0; later < order.size(); ++later)
      for (std::size_t earlier = 0; earlier < later; ++earlier) {
        const int a = order[earlier], b = order[later];
        if (a > b && QuadBox::of(quads[a]).meets(QuadBox::of(quads[b])))
          FAIL() << "quad " << a << " moved before quad " << b << ", which it meets";
      }
  }
}

}  // namespace
}  // namespace eng::test
