/*
 * Keeps one element per target with a list of its running actions, steps them in update and drops
 * the finished ones. Removal goes in stages: take empties the slot, finish stops and releases the
 * action, and collect closes the gaps. While stepping_ is set, releases and collect wait for the
 * end of update, so indices hold still under the loops. A node's actionSlot_ mirrors its element's
 * index, so code that moves an element must update both.
 */
#include "engine/core/action_manager.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/core/node.h"
#include "engine/services/log.h"

namespace eng {

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) {
  return target && target->actionSlot_ >= 0 ? &elements_[target->actionSlot_] : nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
  return target && target->actionSlot_ >= 0 ? &elements_[target->actionSlot_] : nullptr;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target || action->getTarget()) {
    log(LogLevel::Error, "actions", "action not run (null, no target, or running already)");
    return;
  }
  Element* element = find(target);
  // paused counts only for a new element; a target that has one keeps its own state, even when its
  // list is empty for the moment.
  if (!element) {
    target->actionSlot_ = static_cast<long>(elements_.size());
    std::vector<Entry> entries;
    if (!spareEntries_.empty()) {
      entries = std::move(spareEntries_.back());
      spareEntries_.pop_back();
      entries.clear();
    }
    elements_.push_back(Element{target, paused, 0, std::move(entries)});
    element = &elements_.back();
  }
  action->retain();
  // During a step the entry carries the current step_, so update passes over it until the next
  // one. 0 stands for no step, as step_ is raised before any stepping.
  element->entries.push_back(Entry{action, stepping_ ? step_ : 0});
  ++element->live;
  // Comes last: startWithTarget is virtual and may add further actions, which can move elements_
  // and leave element dangling.
  action->startWithTarget(target);
}

Action* ActionManager::take(Element& element, std::size_t index) {
  // Stored as an index because a pointer would not survive growth of elements_. The slot is
  // nulled, not erased, so loops over entries keep their place.
  withGaps_.push_back(static_cast<std::size_t>(&element - elements_.data()));
  --element.live;
  return std::exchange(element.entries[index].action, nullptr);
}

void ActionManager::finish(Action* action, bool stop) {
  if (stop)
    action->stop();
  else
    action->Action::stop();  // only forgets the target
  // update may still be inside this action's step, so the manager's reference is kept until the
  // loop is over.
  if (stepping_)
    removedDuringStep_.push_back(action);
  else
    action->release();
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Element* element = find(action->getTarget());
  if (!element) return;
  for (std::size_t i = 0; i < element->entries.size(); ++i) {
    if (element->entries[i].action == action) {
      finish(take(*element, i));
      // Leaving the loop here matters, since stop() may have added targets and made element
      // invalid.
      break;
    }
  }
  if (!stepping_) collect(false);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  Element* element = find(target);
  if (!element) return;
  for (std::size_t i = 0; i < element->entries.size(); ++i) {
    Action* action = element->entries[i].action;
    if (action && action->getTag() == tag) {
      finish(take(*element, i));
      break;
    }
  }
  if (!stepping_) collect(false);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) { dropTarget(target, true); }
void ActionManager::forgetTarget(const Node* target) {
  Element* element = find(target);
  if (!element) return;
  // Compacting must not write to the destroyed node.
  element->target = nullptr;
  dropTarget(target, false);
}

void ActionManager::dropTarget(const Node* target, bool stop) {
  Element* element = find(target);
  if (!element) return;
  // All actions are taken before the first is stopped: stop() may add targets, and element would
  // not outlast that.
  std::vector<Action*> taken;
  for (std::size_t i = 0; i < element->entries.size(); ++i)
    if (element->entries[i].action) taken.push_back(take(*element, i));
  for (Action* action : taken) finish(action, stop);
  if (!stepping_) collect(false);
}

void ActionManager::removeAllActions() {
  std::vector<Action*> taken;
  for (Element& element : elements_)
    for (std::size_t i = 0; i < element.entries.size(); ++i)
      if (element.entries[i].action) taken.push_back(take(element, i));
  for (Action* action : taken) finish(action);
  if (!stepping_) collect(false);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  const Element* element = find(target);
  if (!element) return nullptr;
  for (const Entry& entry : element->entries)
    if (entry.action && entry.action->getTag() == tag) return entry.action;
  return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  const Element* element = find(target);
  if (!element) return 0;
  // entries.size() would also count slots emptied during the current step.
  return element->live;
}

void ActionManager::pauseTarget(const Node* target) {
  if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
  if (Element* element = find(target)) element->paused = false;
}

void ActionManager::update(float dt) {
  stepping_ = true;
  ++step_;
  for (std::size_t e = 0, count = elements_.size(); e < count; ++e) {
    // A target destroyed earlier in this step has no actions left: its
    // pointer must not be touched.
    if (elements_[e].paused || elements_[e].live == 0) continue;
    // Held for the step: a callback may remove the target from its parent.
    RefPtr<Node> target(elements_[e].target);
    // Callbacks may add targets, moving the vector: index afresh every time.
    for (std::size_t i = 0; i < elements_[e].entries.size() && !elements_[e].paused; ++i) {
      // A copy, since a callback may grow the entries and move them.
      const Entry entry = elements_[e].entries[i];
      if (!entry.action || entry.bornInStep == step_) continue;
      entry.action->step(dt);
      // The slot is read again because the step may have removed the action itself; it must not be
      // finished twice.
      if (elements_[e].entries[i].action == entry.action && entry.action->isDone())
        finish(take(elements_[e], i));
    }
  }
  stepping_ = false;
  // Releasing may destroy nodes held by callbacks, which removes their actions.
  releasing_.swap(removedDuringStep_);
  for (Action* action : releasing_) action->release();
  releasing_.clear();
  collect(true);
}

void ActionManager::collect(bool compactAll) {
  // Runs before compaction, which would make these indices stale. An element may be listed several
  // times; the empty check counts it once.
  for (std::size_t e : withGaps_) {
    std::vector<Entry>& entries = elements_[e].entries;
    if (entries.empty()) continue;
    std::erase_if(entries, [](const Entry& x) { return !x.action; });
    if (entries.empty()) ++emptyElements_;
  }
  withGaps_.clear();
  // Tearing down a scene empties one element per node: compacting each time
  // would cost the square of the node count.
  if (emptyElements_ == 0 || (!compactAll && emptyElements_ * 2 < elements_.size())) return;
  std::size_t kept = 0;
  // Survivors slide down in order: with A, an emptied B and C, C moves from 2 to 1 and its node's
  // slot follows.
  for (std::size_t e = 0; e < elements_.size(); ++e) {
    Node* target = elements_[e].target;
    if (elements_[e].entries.empty()) {
      if (target) target->actionSlot_ = -1;
      spareEntries_.push_back(std::move(elements_[e].entries));
      continue;
    }
    if (kept != e) {
      elements_[kept] = std::move(elements_[e]);
      if (target) target->actionSlot_ = static_cast<long>(kept);
    }
    ++kept;
  }
  elements_.resize(kept);
  emptyElements_ = 0;
}

}  // namespace eng
