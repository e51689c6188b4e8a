#pragma once
// Input events and the touch they carry. Locations are in design
// coordinates (origin bottom-left).
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace eng {

class Node;

class Touch : public Ref {
 public:
  Touch(int id, const Vec2& location) : id_(id), start_(location), previous_(location), location_(location) {}
  int getId() const { return id_; }
  const Vec2& getLocation() const { return location_; }
  const Vec2& getPreviousLocation() const { return previous_; }
  const Vec2& getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  void moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  int id_;
  Vec2 start_, previous_, location_;
};

class Event {
 public:
  enum class Type { Touch, Keyboard };
  explicit Event(Type type) : type_(type) {}
  virtual ~Event() = default;
  Type getType() const { return type_; }
  // Listeners after the current one do not get this event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  // The node of the listener being called (null for fixed priority).
  Node* getCurrentTarget() const { return currentTarget_; }
  void setCurrentTarget(Node* node) { currentTarget_ = node; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* currentTarget_ = nullptr;
};

class EventTouch : public Event {
 public:
  enum class EventCode { Began, Moved, Ended, Cancelled };
  EventTouch(EventCode code, std::vector<Touch*> touches)
      : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}
  EventCode getEventCode() const { return code_; }
  const std::vector<Touch*>& getTouches() const { return touches_; }

 private:
  EventCode code_;
  std::vector<Touch*> touches_;
};

// The phone's back key arrives as Escape (6) or Backspace (7).
enum class KeyCode : int {
  None = 0,
  Escape = 6,
  Back = Escape,
  Backspace = 7,
};

class EventKeyboard : public Event {
 public:
  EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
  KeyCode getKeyCode() const { return key_; }
  bool isPressed() const { return pressed_; }

 private:
  KeyCode key_;
  bool pressed_;
};

}  // namespace eng
