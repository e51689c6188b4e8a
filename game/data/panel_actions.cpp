// The pop, pulse and prompt animations the panels share.
#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "game/data/kl_base_data_center.h"

using eng::DelayTime;
using eng::MoveBy;
using eng::RepeatForever;
using eng::ScaleTo;
using eng::Sequence;

void KLBaseDataCenter::SetOpenPanelAct(eng::Node* node) {
  if (!node) return;
  // Set at once rather than by an action, so the panel is already small when the pop begins.
  node->setScale(0.8f);
  node->runAction(Sequence::create(ScaleTo::create(0.1f, 1.15f), ScaleTo::create(0.1f, 1.0f)));
}

void KLBaseDataCenter::SetBtnAct(eng::Node* node, float d) {
  if (!node) return;
  // One round lasts d + 0.4 + (3 - d) = 3.4 s whatever d is, since the pause gives up what the
  // first step takes. d must not exceed 3, or the pause would be negative. An action already
  // running on the node is not stopped first.
  node->runAction(RepeatForever::create(Sequence::create(
      ScaleTo::create(d, 0.8f, 0.7f), ScaleTo::create(0.1f, 0.85f, 0.72f), ScaleTo::create(0.1f, 0.7f, 0.7f),
      ScaleTo::create(0.1f, 0.83f, 0.71f), ScaleTo::create(0.1f, 0.8f, 0.7f), DelayTime::create(3.0f - d))));
}

void KLBaseDataCenter::SetBtnAct1(eng::Node* node, float d) {
  if (!node) return;
  node->runAction(RepeatForever::create(Sequence::create(
      ScaleTo::create(d, 0.7f), ScaleTo::create(0.1f, 0.8f, 0.71f), ScaleTo::create(0.1f, 0.6f, 0.7f),
      ScaleTo::create(0.1f, 0.82f, 0.81f), ScaleTo::create(0.1f, 0.7f), DelayTime::create(3.0f - d))));
}

void KLBaseDataCenter::SetImageAct(eng::Node* node, float d) {
  if (!node) return;
  // The two steps share one second, so d sets how much of it goes to shrinking and must lie
  // between 0 and 1.
  node->runAction(
      RepeatForever::create(Sequence::create(ScaleTo::create(1.0f - d, 0.65f), ScaleTo::create(d, 0.6f))));
}

void KLBaseDataCenter::PlayPrometAni(eng::Node* node, const eng::Vec2& position, int rise) {
  if (!node) return;
  // A notice can be replayed at any moment. An earlier run may have left the node moved up by rise
  // and scaled to 0, so its actions are stopped before position and scale are restored; otherwise
  // the old movement would go on alongside the new one.
  node->stopAllActions();
  node->setVisible(true);
  node->setPosition(position);
  node->setScale(1.0f);
  node->runAction(Sequence::create(MoveBy::create(0.7f, eng::Vec2(0, static_cast<float>(rise))),
                                   ScaleTo::create(0.3f, 0.0f)));
}

void KLBaseDataCenter::SetNodeShrinkAni(eng::Node* node) {
  if (!node) return;
  // A quick second press cancels the first shrink and starts again from 0.8.
  node->stopAllActions();
  node->setScale(0.8f);
  node->runAction(ScaleTo::create(0.15f, 0.7f));
}
