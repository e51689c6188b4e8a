#pragma once
// A scene is the root of what the director shows; a layer is a full-screen
// node inside it. Both place their bottom-left corner at their position.
#include "engine/core/node.h"

namespace eng {

class Scene : public Node {
 public:
  static Scene* create();
  // A new scene holding `content`: what a layer class's createScene makes.
  static Scene* createWith(Node* content);
  bool init() override;  // content size = the design size
};

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;  // content size = the visible size
};

}  // namespace eng
