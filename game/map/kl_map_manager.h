#pragma once
// The click handler behind the buttons of the game's layout files: a layout
// whose root declares the custom class "KLMapManager" is built with one of
// these as its root, and the loader asks it for each button's click
// callback by name.
#include <string>

#include "engine/core/node.h"
#include "engine/ui/callback_handler.h"
#include "engine/ui/node_reader.h"

class KLMapManager : public eng::Node, public eng::ui::CallbackHandler {
 public:
  static KLMapManager* create();

  ClickCallback onLocateClickCallback(const std::string& callbackName) override;

  // Accepts the press and does nothing (no sound).
  void nextScene(eng::Ref* sender);
};

// Builds the KLMapManager roots; one for the whole process.
class KLMapManagerReader : public eng::ui::NodeReader {
 public:
  static KLMapManagerReader* getInstance();
  static void purge();

  eng::Node* createNodeWithDesc(const eng::NodeDesc& desc) override;
};
