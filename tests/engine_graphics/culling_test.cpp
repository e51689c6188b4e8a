// Culling: quads that cannot change a pixel never reach the renderer. A
// scroll view submits only the children in view and those across its edges;
// quads off the screen, outside a clip's stencil or a render target's area,
// flat ones and fully transparent ones are dropped; a clip's stencil and the
// inside of a render target keep what counts there. A subtree declared to
// draw within a box is not visited where the box cannot show.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/clipping_node.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture2d.h"
#include "engine/ui/scroll_view.h"
#include "graphics_fixture.h"

namespace eng::test {
namespace {

class Culling : public GraphicsTest {
 protected:
  // The ids (red channel) of the quads drawn, in order.
  std::vector<int> drawnIds() {
    drawFrame();
    std::vector<int> ids;
    for (const QuadCommand& q : renderer.quads()) ids.push_back(q.vertices[0].color.r);
    return ids;
  }
};

// A solid square whose red channel is its id, to tell the quads apart.
Sprite* square(float side, Vec2 at, uint8_t id) {
  Sprite* s = Sprite::create();
  s->setTextureRect(Rect(0, 0, side, side));
  s->setPosition(at);
  s->setColor({id, 0, 0});
  return s;
}

TEST_F(Culling, AScrollViewSubmitsTheChildrenInViewAndThoseAcrossItsEdges) {
  // A 200 × 350 view over a 200 × 1000 container; child i (id i) is 60 points
  // tall, centred 50 + 100 i points above the container's bottom.
  ui::ScrollView* view = ui::ScrollView::create();
  view->setContentSize({200, 350});
  view->setInnerContainerSize({200, 1000});
  view->setPosition(40, 100);
  for (int i = 0; i < 10; ++i) view->addChild(square(60, {100, 50.f + 100 * i}, uint8_t(i)));
  startScene(view);
  const struct {
    float percent;
    std::vector<int> ids;  // the view's mask (white) first
  } cases[] = {
      {0, {255, 0, 1, 2, 3}},    // 3 runs across the top edge
      {50, {255, 3, 4, 5, 6}},   // 3 across the bottom edge, 6 across the top
      {100, {255, 6, 7, 8, 9}},  // 6 across the bottom edge
  };
  for (const auto& c : cases) {
    view->jumpToPercentVertical(c.percent);
    EXPECT_EQ(drawnIds(), c.ids) << c.percent << "%";
    EXPECT_EQ(renderer.sequence(), "Cqc" + std::string(c.ids.size() - 1, 'q') + "e");
  }
}

TEST_F(Culling, QuadsThatCannotChangeAPixelAreDropped) {
  const struct {
    const char* what;
    std::function<void(Sprite&)> set;
    bool drawn;
    bool transparent = false;
  } cases[] = {
      {"on the screen", [](Sprite&) {}, true},
      {"wholly left of the screen", [](Sprite& s) { s.setPositionX(-31); }, false},
      {"across the screen's left edge", [](Sprite& s) { s.setPositionX(-29); }, true},
      {"wholly above the screen", [](Sprite& s) { s.setPositionY(853 + 31); }, false},
      {"touching the screen's top edge", [](Sprite& s) { s.setPositionY(853 + 30); }, true},
      {"scaled to nothing", [](Sprite& s) { s.setScale(0); }, false},
      {"flattened to a line", [](Sprite& s) { s.setScaleY(0); }, false},
      {"turned and flattened",
       [](Sprite& s) {
         s.setRotation(90);
         s.setScaleX(0);
       },
       false},
      {"fully transparent", [](Sprite&) {}, false, true},
      {"fully transparent, added", [](Sprite& s) { s.setBlendFunc(BlendFunc::ADDITIVE); }, false, true},
      {"fully transparent, multiplying what is below",
       [](Sprite& s) {
         s.setBlendFunc({BlendFactor::DstColor, BlendFactor::Zero});
       },
       true, true},
      {"fully transparent, clearing what is below",
       [](Sprite& s) {
         s.setBlendFunc({BlendFactor::One, BlendFactor::Zero});
       },
       true, true},
  };
  for (const auto& c : cases) {
    Sprite* sprite = square(60, {240, 400}, 1);
    if (c.transparent) sprite->setOpacity(0);
    c.set(*sprite);
    startScene(sprite);
    EXPECT_EQ(drawnIds().size(), c.drawn ? 1u : 0u) << c.what;
  }
}

TEST_F(Culling, AClipShowsContentOnlyWithinItsStencilUnlessInverted) {
  // Content squares 1 inside the stencil's box, 2 across its edge, 3 beside
  // it; the stencil is fully transparent (so its id reads 0) but counts by its area.
  for (const bool inverted : {false, true}) {
    Sprite* stencil = square(100, {200, 400}, 0);
    stencil->setOpacity(0);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setInverted(inverted);
    clip->addChild(square(20, {200, 400}, 1));
    clip->addChild(square(20, {255, 400}, 2));
    clip->addChild(square(20, {300, 400}, 3));
    startScene(clip);
    const std::vector<int> expected = inverted ? std::vector<int>{0, 1, 2, 3} : std::vector<int>{0, 1, 2};
    EXPECT_EQ(drawnIds(), expected) << inverted;
    EXPECT_EQ(renderer.sequence(), "Cqc" + std::string(expected.size() - 1, 'q') + "e");
  }
}

// Draws its subtree into a render target filling the given area, as a grid
// effect does.
class IntoTarget : public Node {
 public:
  static IntoTarget* create(const Rect& area) {
    auto* node = createWithInit<IntoTarget>();
    node->area_ = area;
    node->target_ = Texture2D::createRenderTarget(int(area.size.width), int(area.size.height));
    return node;
  }
  void visit(Renderer& renderer, const AffineTransform& parentToWorld) override {
    renderer.beginTarget(target_.get(), area_);
    Node::visit(renderer, parentToWorld);
    renderer.endTarget();
  }

 private:
  Rect area_;
  RefPtr<Texture2D> target_;
};

TEST_F(Culling, QuadsDrawnIntoATargetAreKeptByItsAreaNotTheScreens) {
  // The area lies below the screen; square 1 is in it, 2 on the screen and outside it.
  IntoTarget* offscreen = IntoTarget::create(Rect(0, -200, 100, 100));
  offscreen->addChild(square(20, {50, -150}, 1));
  offscreen->addChild(square(20, {50, 150}, 2));
  startScene(offscreen);
  EXPECT_EQ(drawnIds(), std::vector<int>{1});
  EXPECT_EQ(renderer.sequence(), "Tqt");
}

// A subtree of one square (id 1) that declares its box, and counts its visits.
class Declared : public Node {
 public:
  static Declared* create() {
    auto* node = createWithInit<Declared>();
    node->addChild(square(20, Vec2::ZERO, 1));
    node->setDrawBounds(node->getSubtreeBox());
    return node;
  }
  void draw(Renderer&, const AffineTransform&) override { ++visits; }
  int visits = 0;
};

TEST_F(Culling, ASubtreeDeclaredWithinABoxIsSkippedWholeWhereTheBoxCannotShow) {
  const struct {
    const char* where;
    std::function<Node*(Declared*)> place;  // the scene's root
    bool visited;
  } cases[] = {
      {"on the screen", [](Declared* d) { d->setPosition(240, 400); return d; }, true},
      {"across its edge", [](Declared* d) { d->setPosition(485, 400); return d; }, true},
      {"beside it", [](Declared* d) { d->setPosition(520, 400); return d; }, false},
      {"beside a clip's stencil",
       [](Declared* d) {
         ClippingNode* clip = ClippingNode::create(square(100, {100, 100}, 0));
         d->setPosition(300, 100);
         clip->addChild(d);
         return clip;
       },
       false},
      {"outside a target's area",
       [](Declared* d) {
         IntoTarget* target = IntoTarget::create(Rect(0, -200, 100, 100));
         d->setPosition(50, 150);
         target->addChild(d);
         return target;
       },
       false},
  };
  for (const auto& c : cases) {
    Declared* declared = Declared::create();
    startScene(c.place(declared));
    const std::vector<int> ids = drawnIds();
    EXPECT_EQ(declared->visits, c.visited ? 1 : 0) << c.where;
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1), c.visited ? 1 : 0) << c.where;
  }
}

TEST_F(Culling, ASubtreesBoxHoldsEveryDescendantShownOrNot) {
  Node* root = Node::create();
  EXPECT_EQ(root->getSubtreeBox(), Rect()) << "nothing has a size";
  root->addChild(square(20, {100, 0}, 1));  // 90 .. 110 by -10 .. 10
  Node* scaled = Node::create();
  scaled->setScale(2);
  scaled->setPosition(0, 50);
  Sprite* hidden = square(10, {-20, 0}, 2);  // -25 .. -15 by -5 .. 5, doubled: -50 .. -30 by 40 .. 60
  hidden->setVisible(false);
  scaled->addChild(hidden);
  root->addChild(scaled);
  EXPECT_EQ(root->getSubtreeBox(), Rect(-50, -10, 160, 70));
}

}  // namespace
}  // namespace eng::test
