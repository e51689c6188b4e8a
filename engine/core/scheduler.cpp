/*
 * Runs per-frame callbacks and timers for targets known by address. update() walks the
 * priority-sorted updates, then the timers grouped by target, while callbacks may schedule, pause
 * or unschedule anything. To keep that walk valid, removal during a tick just clears an alive
 * flag, and new updates wait in a pending list; collect() applies both once the tick is over. The
 * maps hold raw pointers into the owning vectors, so an entry must leave both together.
 */
#include "engine/core/scheduler.h"

#include <algorithm>

#include "engine/core/math.h"

namespace eng {

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const TimerKey& key) {
  if (Timer* existing = findTimer(key, target)) {
    existing->interval = interval;
    return;
  }
  auto [it, added] = timerIndex_.try_emplace(target, nullptr);
  if (added) {
    // Owners are allocated one by one, so the pointers in timerIndex_ survive growth of the
    // vector.
    timerTargets_.push_back(std::make_unique<TimerTarget>(TimerTarget{target, paused, {}}));
    it->second = timerTargets_.back().get();
  }
  TimerTarget& owner = *it->second;
  // Timers unscheduled earlier in this tick are still in the list; they must not count as a reason
  // to keep the old paused state.
  const bool idle = std::none_of(owner.timers.begin(), owner.timers.end(),
                                 [](const auto& t) { return t->alive; });
  if (idle) owner.paused = paused;
  owner.timers.push_back(std::make_unique<Timer>(
      Timer{key, std::move(callback), std::max(interval, 0.f), std::max(delay, 0.f), repeat}));
  // Outside a tick the mark stays 0, which matches no early tick, as update() raises tick_ to 1
  // before its first timers.
  if (ticking_) owner.timers.back()->bornInTick = tick_;
}

void Scheduler::unschedule(const TimerKey& key, const void* target) {
  if (Timer* timer = findTimer(key, target)) {
    // The timer may be the one whose callback is running, so during a tick it is marked and left
    // in place.
    timer->alive = false;
    garbage_ = true;
    if (!ticking_) collectTarget(target);
  }
}

bool Scheduler::isScheduled(const TimerKey& key, const void* target) const {
  return findTimer(key, target) != nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const TimerKey& key, const void* target) const {
  auto it = timerIndex_.find(target);
  if (it == timerIndex_.end()) return nullptr;
  for (const auto& t : it->second->timers)
    if (t->alive && t->key == key) return t.get();
  return nullptr;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
  if (findUpdate(target)) return;
  auto entry = std::make_unique<UpdateEntry>(UpdateEntry{target, priority, paused, true, std::move(callback)});
  updateIndex_[target] = entry.get();
  // Inserting by priority now would shift the entries update() is stepping through. The index
  // already knows the entry, so it can be paused or unscheduled while it waits.
  if (ticking_)
    pendingUpdates_.push_back(std::move(entry));
  else
    insertUpdate(std::move(entry));
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
  // upper_bound puts the entry after those of equal priority, which keeps them in scheduling
  // order.
  auto pos = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                              [](int p, const auto& e) { return p < e->priority; });
  updates_.insert(pos, std::move(entry));
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
  auto it = updateIndex_.find(target);
  return it == updateIndex_.end() ? nullptr : it->second;
}

void Scheduler::unscheduleUpdate(const void* target) {
  if (UpdateEntry* entry = findUpdate(target)) {
    entry->alive = false;
    // Leaving the index at once lets the target schedule a new update in the same tick, while the
    // dead entry awaits collection.
    updateIndex_.erase(target);
    garbage_ = true;
    if (!ticking_) collectTarget(target);
  }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  unscheduleUpdate(target);
  auto it = timerIndex_.find(target);
  if (it == timerIndex_.end()) return;
  for (auto& t : it->second->timers) t->alive = false;
  garbage_ = true;
  if (!ticking_) collectTarget(target);
}

void Scheduler::unscheduleAll() {
  for (auto& entry : updates_) entry->alive = false;
  for (auto& entry : pendingUpdates_) entry->alive = false;
  updateIndex_.clear();
  for (auto& owner : timerTargets_)
    for (auto& t : owner->timers) t->alive = false;
  garbage_ = true;
  if (!ticking_) collect();
}

// Sets the flag on what the target has now; nothing is remembered for a target with no entries.
void Scheduler::pauseTarget(const void* target) {
  if (UpdateEntry* entry = findUpdate(target)) entry->paused = true;
  if (auto it = timerIndex_.find(target); it != timerIndex_.end()) it->second->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
  if (UpdateEntry* entry = findUpdate(target)) entry->paused = false;
  if (auto it = timerIndex_.find(target); it != timerIndex_.end()) it->second->paused = false;
}

void Scheduler::update(float dt) {
  ticking_ = true;
  ++tick_;
  for (std::size_t i = 0, n = updates_.size(); i < n; ++i) {
    UpdateEntry& entry = *updates_[i];
    if (entry.alive && !entry.paused) entry.callback(dt);
  }
  // The count is taken up front, so targets added by a timer callback wait for the next frame.
  for (std::size_t i = 0, n = timerTargets_.size(); i < n; ++i) {
    TimerTarget& owner = *timerTargets_[i];
    // The paused flag is read again at each step: a callback that pauses its own target stops the
    // timers after it.
    for (std::size_t j = 0, m = owner.timers.size(); j < m && !owner.paused; ++j) {
      Timer& timer = *owner.timers[j];
      if (timer.alive) advance(timer, owner, dt);
    }
  }
  ticking_ = false;
  if (garbage_ || !pendingUpdates_.empty()) collect();
}

void Scheduler::advance(Timer& timer, TimerTarget& owner, float dt) {
  if (timer.bornInTick == tick_) return;
  timer.elapsed += dt;
  if (timer.fired == 0 && timer.delay > 0) {
    if (timer.elapsed + kTimeEpsilon < timer.delay) return;
    // The time beyond the delay carries over to the interval. With delay 1, interval 0.5 and a
    // frame of 1.6, the timer fires for the delay, keeps 0.6, fires again below and keeps 0.1.
    timer.elapsed -= timer.delay;
    if (!trigger(timer, owner, timer.delay) || timer.interval <= 0) return;
  } else if (timer.interval <= 0) {
    timer.elapsed = 0;
    trigger(timer, owner, dt);
    return;
  }
  // A long frame fires several times: interval 0.25 and elapsed 0.6 give two calls and leave 0.1.
  // The epsilon accepts a sum that rounding left just short of the interval.
  while (timer.elapsed + kTimeEpsilon >= timer.interval) {
    timer.elapsed -= timer.interval;
    if (!trigger(timer, owner, timer.interval)) return;
  }
}

bool Scheduler::trigger(Timer& timer, const TimerTarget& owner, float dt) {
  ++timer.fired;
  // With repeat 2, the third call makes fired 3, and the timer ends there.
  if (timer.repeat != kRepeatForever && timer.fired > timer.repeat) {
    timer.alive = false;  // before the call, so that the callback may schedule the key again
    garbage_ = true;
  }
  timer.callback(dt);
  // False tells advance() to stop catching up, because the timer has ended or its callback
  // unscheduled it or paused its target.
  return timer.alive && !owner.paused;
}

// Outside a tick, only this target's entries can be dead: a scene teardown
// stays linear in the number of targets.
void Scheduler::collectTarget(const void* target) {
  std::erase_if(updates_, [target](const auto& e) { return e->target == target && !e->alive; });
  auto it = timerIndex_.find(target);
  if (it == timerIndex_.end()) return;
  std::erase_if(it->second->timers, [](const auto& t) { return !t->alive; });
  // A target without timers leaves both containers; if it schedules again, it joins at the end of
  // the firing order.
  if (!it->second->timers.empty()) return;
  timerIndex_.erase(it);
  std::erase_if(timerTargets_, [target](const auto& owner) { return owner->target == target; });
}

void Scheduler::collect() {
  garbage_ = false;
  std::erase_if(updates_, [](const auto& e) { return !e->alive; });
  // Updates unscheduled while still pending are dropped here without having run.
  for (auto& entry : pendingUpdates_)
    if (entry->alive) insertUpdate(std::move(entry));
  pendingUpdates_.clear();
  for (auto& owner : timerTargets_) std::erase_if(owner->timers, [](const auto& t) { return !t->alive; });
  std::erase_if(timerTargets_, [this](const auto& owner) {
    if (!owner->timers.empty()) return false;
    timerIndex_.erase(owner->target);
    return true;
  });
}

}  // namespace eng
