#pragma once
// The click handler behind the buttons of the game's layout files: a layout
// whose root declares the custom class "KLMapManager" is built with one of
// these as its root, and the loader asks it for each button's click
// callback by name. Each handler then routes the press by the pressed
// widget's name to the panel or scene that owns it.
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/ui/callback_handler.h"
#include "engine/ui/node_reader.h"

class KLMapManager : public eng::Node, public eng::ui::CallbackHandler {
 public:
  static KLMapManager* create();

  ClickCallback onLocateClickCallback(const std::string& callbackName) override;

  // Accepts the press and does nothing (no sound).
  void nextScene(eng::Ref* sender);
  // Map main screen and menu, sign-in, daily tasks, star exchange, backpack use, exit dialog.
  void ClickSomeBtn(eng::Ref* sender);
  // Shop list, value packs, item shop panel.
  void ClickShanDianBtn(eng::Ref* sender);
  // Purchase success and not-enough-diamonds panels.
  void ClickPaySuccBtn(eng::Ref* sender);
  // Stamina refill panel.
  void ClickAddTiLiBtn(eng::Ref* sender);
  // Level start and item description panels.
  void ClickGuanKaBtn(eng::Ref* sender);
  // Backpack, settings, about and help panels.
  void ClickMenuBtn(eng::Ref* sender);
  // The game scene's item bar, pause, end and in-game purchase panels.
  void ClickGameBtn(eng::Ref* sender);
  // The map's magic door button and the magic door panel.
  void ClickMagicDoorBtn(eng::Ref* sender);

  // One widget name and what a press on it does.
  struct Route {
    std::string_view widget;
    void (*action)(eng::Node* sender);
  };
  // The shape of every handler: nothing while kldata::CanClickBtn is
  // clear; otherwise the route of the widget's name, if any, then the click
  // sound (also for a name with no route).
  template <std::size_t N>
  static void dispatch(eng::Ref* sender, const Route (&routes)[N]) {
    dispatch(sender, routes, N);
  }
  static void dispatch(eng::Ref* sender, const Route* routes, std::size_t count);
};

// Builds the KLMapManager roots; one for the whole process.
class KLMapManagerReader : public eng::ui::NodeReader {
 public:
  static KLMapManagerReader* getInstance();
  static void purge();

  eng::Node* createNodeWithDesc(const eng::NodeDesc& desc) override;
};
