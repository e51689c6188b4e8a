#pragma once
// Runs actions on nodes. Targets are stepped in the order they got their
// first action, a target's actions in the order they were started. An action
// started during a step waits for the next frame. Removing actions, or the
// target itself, from inside an action's callback is safe: removed actions
// stay alive until the step is over.
#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager() = default;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;
  ~ActionManager();

  // Retains the action and starts it on the target; an action that runs
  // already (here or inside another action) is refused.
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  // For a node being destroyed: its actions are dropped without stop(),
  // which could reach into the half-destroyed node.
  void forgetTarget(const Node* target);
  void removeAllActions();
  Action* getActionByTag(int tag, const Node* target) const;
  std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);

  void update(float dt);

 private:
  struct Entry {
    Action* action;            // null once removed; dropped after the step
    unsigned long bornInStep;  // started during that step: waits for the next
  };
  struct Element {
    Node* target;  // null once the node is destroyed
    bool paused;
    std::size_t live;  // entries with an action; 0 once the target may be gone
    std::vector<Entry> entries;
  };

  Element* find(const Node* target);
  const Element* find(const Node* target) const;
  // Takes the action out of its slot, then stops and releases it (after the
  // step when stepping). stop() may run game code, so nothing is held across it.
  Action* take(Element& element, std::size_t index);
  void finish(Action* action, bool stop = true);
  void dropTarget(const Node* target, bool stop);
  // Drops the emptied slots; drops emptied targets too when asked to or when
  // they are half of all.
  void collect(bool compactAll);

  // A target knows its element's index (Node::actionSlot_), so finding it costs no look-up.
  std::vector<Element> elements_;
  // Dropped targets' slot lists, kept for new targets: most pieces that move are new targets,
  // and running their actions then allocates nothing.
  std::vector<std::vector<Entry>> spareEntries_;
  std::vector<Action*> removedDuringStep_;
  std::vector<Action*> releasing_;
  std::vector<std::size_t> withGaps_;  // elements that lost an action since the last collect
  std::size_t emptyElements_ = 0;
  bool stepping_ = false;
  unsigned long step_ = 0;
};

}  // namespace eng
