/*
 * Attaches the timeline to its node with runAction before choosing the frames to play.
 */
#include "game/play/kl_layout_play.h"

#include "engine/ui/layout_loader.h"

KLLayoutPlay playLayout(const std::string& file, int from, int to, bool loop) {
  KLLayoutPlay play;
  play.node = eng::ui::LayoutLoader::createNode(file);
  if (!play.node) {
    // The caller gets a node even now; the timeline stays null.
    play.node = eng::Node::create();
    return play;
  }
  play.timeline = eng::ui::LayoutLoader::createTimeline(file);
  if (play.timeline) {
    play.node->runAction(play.timeline);
    play.timeline->gotoFrameAndPlay(from, to, loop);
  }
  return play;
}
