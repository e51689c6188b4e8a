#pragma once
// What a custom layout node offers the loader: while building a widget with
// a callback, the loader asks the nearest enclosing node that implements this
// for the callable of the widget's callback name and kind. An empty callable
// leaves the widget without a listener.
#include <functional>
#include <string>

#include "engine/ui/widget.h"

namespace eng::ui {

class CallbackHandler {
 public:
  using TouchCallback = Widget::TouchEventCallback;
  using ClickCallback = Widget::ClickCallback;
  // Every touch event, with its kind as a number (0 began … 3 cancelled).
  using EventCallback = std::function<void(Ref* sender, int eventType)>;

  virtual ~CallbackHandler() = default;
  virtual TouchCallback onLocateTouchCallback(const std::string& callbackName) { return {}; }
  virtual ClickCallback onLocateClickCallback(const std::string& callbackName) { return {}; }
  virtual EventCallback onLocateEventCallback(const std::string& callbackName) { return {}; }
};

}  // namespace eng::ui
