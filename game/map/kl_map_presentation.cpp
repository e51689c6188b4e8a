// The styling every panel applies to a freshly loaded layout.
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/map/kl_map_scene.h"

// Walks the whole subtree, the given node included. Nodes that are not buttons are left alone, but
// their children are still visited.
void KLMapScene::SetBtnPressAnimation(eng::Node* node) {
  if (!node) return;
  if (auto* button = dynamic_cast<eng::ui::Button*>(node)) button->setPressedActionEnabled(true);
  for (eng::Node* child : node->getChildren()) SetBtnPressAnimation(child);
}

// Does nothing for null or for a node that is not a text.
void KLMapScene::AddFontShow(eng::Node* node) {
  auto* text = dynamic_cast<eng::ui::Text*>(node);
  if (!text) return;
  text->enableGlow({255, 127, 0, 255});
  text->enableOutline({125, 40, 0, 70}, 1);
  text->enableShadow({0, 0, 0, 255}, {2, -2}, 0);
}

// Skips the map's subtree when it is met as a child; the node passed in is itself styled whatever
// its name.
void KLMapScene::SetTextShow(eng::Node* node) {
  if (!node) return;
  AddFontShow(node);
  for (eng::Node* child : node->getChildren())
    if (child->getName() != "Node_MainMap") SetTextShow(child);
}
