/*
 * Injects touches and keys into the event dispatcher and compares the order in which listeners
 * hear of them. Most tests attach logging listeners to nodes of a running scene; each callback
 * appends "name.phase" to one shared log, which is then compared as a whole. A listener that
 * returns true from its began callback claims the touch and gets the later phases. The remaining
 * tests change listeners or the tree during a touch, or look at the data that an event carries.
 */
#include <string>
#include <vector>

#include "engine/core/event_dispatcher.h"
#include "engine_fixture.h"

namespace eng::test {
namespace {

class Touches : public EngineTest {
 protected:
  // The base set-up comes first, since the scene and the dispatcher are both reached through the
  // director.
  void SetUp() override {
    EngineTest::SetUp();
    scene = startScene();
    input = director()->getEventDispatcher();
  }
  // A node at z in `parent` with a listener that logs every call under `name`.
  EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows = false) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallows);
    // The name and the claim flag are captured by value, because the callbacks run long after this
    // call has returned.
    l->onTouchBegan = [this, name, claims](Touch*, Event*) {
      log.push_back(name + ".began");
      return claims;
    };
    l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
    l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
    l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ".cancelled"); };
    input->addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  Node* nodeAt(Node* parent, int z) {
    Node* n = Node::create();
    parent->addChild(n, z);
    return n;
  }
  // The touch ends where the move left it, 5 units to the right of its start.
  void tap(int id = 0, Vec2 at = {100, 100}) {
    input->injectTouchBegan(id, at);
    input->injectTouchMoved(id, at + Vec2(5, 0));
    input->injectTouchEnded(id, at + Vec2(5, 0));
  }
  using Log = std::vector<std::string>;
  Scene* scene = nullptr;
  EventDispatcher* input = nullptr;
  Log log;
};

// The order asked is the drawing order reversed. A child with z 0 or more is drawn over its parent
// and one with negative z under it, so "behind" comes after its own parent. The listeners are
// added in a different order, which must not matter. Nobody claims the touch, so it passes through
// the whole list.
TEST_F(Touches, WhatIsDrawnOnTopIsAskedFirst) {
  Node* board = nodeAt(scene, 0);
  Node* piece = nodeAt(board, 3);
  Node* behind = nodeAt(board, -1);
  Node* panel = nodeAt(scene, 10);
  Node* panelButton = nodeAt(panel, 0);
  listen(board, "board", false);
  listen(piece, "piece", false);
  listen(behind, "behind", false);
  listen(panelButton, "button", false);
  listen(panel, "panel", false);
  input->injectTouchBegan(0, {1, 1});
  EXPECT_EQ(log, (Log{"button.began", "panel.began", "piece.began", "board.began", "behind.began"}));
}

// Negative priorities run before the listeners tied to nodes and positive ones after them, in
// rising order on both sides.
TEST_F(Touches, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
  Node* n = nodeAt(scene, 0);
  listen(n, "scene", false);
  auto add = [&](const std::string& name, int priority) {
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, name](Touch*, Event*) {
      log.push_back(name);
      return false;
    };
    input->addEventListenerWithFixedPriority(l, priority);
  };
  add("plus2", 2);
  add("minus1", -1);
  add("plus1", 1);
  add("minus5", -5);
  input->injectTouchBegan(0, {1, 1});
  EXPECT_EQ(log, (Log{"minus5", "minus1", "scene.began", "plus1", "plus2"}));
}

TEST_F(Touches, OnlyAClaimedTouchBringsMovesAndTheEnd) {
  listen(nodeAt(scene, 1), "top", false);
  listen(nodeAt(scene, 0), "bottom", true);
  tap();
  EXPECT_EQ(log, (Log{"top.began", "bottom.began", "bottom.moved", "bottom.ended"}));
  log.clear();
  input->injectTouchBegan(1, {1, 1});
  input->injectTouchCancelled(1, {1, 1});
  input->injectTouchMoved(1, {2, 2});  // over: nobody hears of it
  EXPECT_EQ(log, (Log{"top.began", "bottom.began", "bottom.cancelled"}));
}

// Swallowing counts only together with a claim: a top listener that swallows but declines still
// lets the touch through to the bottom. When both claim without swallowing, every phase goes to
// the top one first.
TEST_F(Touches, ASwallowingListenerKeepsItsClaimedTouchesFromThoseBelow) {
  const struct {
    bool claims, swallows;
    Log expected;
  } cases[] = {
      {true, true, {"top.began", "top.moved", "top.ended"}},
      {true, false,
       {"top.began", "bottom.began", "top.moved", "bottom.moved", "top.ended", "bottom.ended"}},
      {false, true, {"top.began", "bottom.began", "bottom.moved", "bottom.ended"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.claims * 2 + c.swallows);
    log.clear();
    Node* top = nodeAt(scene, 1);
    Node* bottom = nodeAt(scene, 0);
    listen(top, "top", c.claims, c.swallows);
    listen(bottom, "bottom", true);
    tap();
    EXPECT_EQ(log, c.expected);
    // Both nodes go, so that their listeners do not add entries to the next case's log.
    top->removeFromParent();
    bottom->removeFromParent();
  }
}

// The list is emptied while the dispatcher is walking through it. The touch must not go on to
// "below", the claim returned afterwards must not bring an end call, and later touches find no
// listener. So taps stays at 1 and the log stays empty.
TEST_F(Touches, RemovingAllListenersInsideBeganIsSafeAndFinal) {
  Node* logo = nodeAt(scene, 1);
  auto* l = EventListenerTouchOneByOne::create();
  int taps = 0;
  l->onTouchBegan = [&](Touch*, Event*) {
    ++taps;
    input->removeAllEventListeners();
    return true;
  };
  input->addEventListenerWithSceneGraphPriority(l, logo);
  listen(nodeAt(scene, 0), "below", true);
  input->injectTouchBegan(0, {1, 1});
  input->injectTouchBegan(1, {2, 2});  // a second finger at once
  input->injectTouchEnded(0, {1, 1});
  tap(2);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(log.empty());
}

// The removed listener was next in line for the touch being delivered. It must be skipped without
// breaking the walk, so the touch still reaches the bottom listener, which claims it.
TEST_F(Touches, AListenerRemovedDuringDeliveryHearsNothingMore) {
  Node* top = nodeAt(scene, 1);
  Node* middle = nodeAt(scene, 0);
  Node* bottom = nodeAt(scene, -1);
  auto* l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("top.began");
    middle->removeFromParent();  // cleans up its listener
    return false;
  };
  input->addEventListenerWithSceneGraphPriority(l, top);
  listen(middle, "middle", true);
  listen(bottom, "bottom", true);
  tap();
  EXPECT_EQ(log, (Log{"top.began", "bottom.began", "bottom.moved", "bottom.ended"}));
}

// The claim ends with the registration, so the end of a touch already under way is not delivered.
TEST_F(Touches, AClaimingListenerRemovedMidTouchGetsNoEnd) {
  Node* n = nodeAt(scene, 0);
  auto* l = listen(n, "n", true);
  input->injectTouchBegan(0, {1, 1});
  input->removeEventListener(l);
  input->injectTouchEnded(0, {1, 1});
  EXPECT_EQ(log, (Log{"n.began"}));
}

TEST_F(Touches, ListenersOfNodesOutsideTheRunningSceneAreSkipped) {
  Node* away = Node::create();
  // Keeps the node alive while it has no parent.
  RefPtr<Node> hold(away);
  listen(away, "away", true);
  tap();
  EXPECT_TRUE(log.empty());
  scene->addChild(away);
  tap();
  EXPECT_EQ(log, (Log{"away.began", "away.moved", "away.ended"}));
  log.clear();
  // Without cleanup the listener survives the removal, so the next tap logs three entries again
  // without a new registration.
  away->removeFromParentAndCleanup(false);
  scene->addChild(away);  // paused and resumed, still registered
  tap();
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(Touches, TouchesCarryTheirStartPreviousAndCurrentLocation) {
  Node* n = nodeAt(scene, 0);
  auto* l = EventListenerTouchOneByOne::create();
  std::vector<Vec2> seen;
  // Claims only id 3, so the moves arrive only if the id is passed on correctly.
  l->onTouchBegan = [&](Touch* t, Event*) { return t->getId() == 3; };
  l->onTouchMoved = [&](Touch* t, Event*) {
    // Overwritten on every move, so only the last one is compared: start (10, 20), previous (15,
    // 20), current (15, 28) and a delta of (0, 8).
    seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
  };
  input->addEventListenerWithSceneGraphPriority(l, n);
  input->injectTouchBegan(3, {10, 20});
  input->injectTouchMoved(3, {15, 20});
  input->injectTouchMoved(3, {15, 28});
  EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {15, 20}, {15, 28}, {0, 8}}));
}

// Pins the numeric key codes, 6 for Escape and 7 for Backspace. Only the release callback is set,
// so the press leaves no entry, and a release without a press before it is delivered too.
TEST_F(Touches, TheBackKeyArrivesAsEscapeOrBackspace) {
  Node* n = nodeAt(scene, 0);
  auto* k = EventListenerKeyboard::create();
  std::vector<int> released;
  k->onKeyReleased = [&](KeyCode code, Event*) { released.push_back(static_cast<int>(code)); };
  input->addEventListenerWithSceneGraphPriority(k, n);
  input->injectKeyPressed(KeyCode::Escape);
  input->injectKeyReleased(KeyCode::Escape);
  input->injectKeyReleased(KeyCode::Backspace);
  EXPECT_EQ(released, (std::vector<int>{6, 7}));
}

}  // namespace
}  // namespace eng::test
