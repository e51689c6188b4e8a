#pragma once
// Per-frame updates and timers, keyed by target. Within one frame the
// updates run first (lower priority value first, then in order of
// scheduling), then the timers, target by target in the order each target
// first scheduled one. Anything scheduled while the scheduler is ticking
// starts counting on the next frame; anything unscheduled stops at once.
#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

inline constexpr unsigned kRepeatForever = UINT_MAX;

// Names a timer of a target: a string, or a member function of the target.
class TimerKey {
 public:
  TimerKey(std::string name) : name_(std::move(name)) {}  // NOLINT: implicit on purpose
  TimerKey(const char* name) : name_(name) {}              // NOLINT: implicit on purpose

  template <class T>
  static TimerKey forMember(void (T::*fn)(float)) {
    static_assert(sizeof(fn) <= sizeof(Bytes), "member pointer larger than expected");
    TimerKey key{std::string()};
    std::memcpy(key.member_.data(), &fn, sizeof(fn));
    key.isMember_ = true;
    return key;
  }

  bool operator==(const TimerKey&) const = default;

 private:
  using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
  std::string name_;
  Bytes member_{};
  bool isMember_ = false;
};

class Scheduler {
 public:
  using Callback = std::function<void(float)>;
  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Fires `callback` every `interval` seconds (0: every frame), first after
  // `delay` if that is above 0, and repeat + 1 times in all (kRepeatForever:
  // until unscheduled). Scheduling a key the target already has only changes
  // its interval. `paused` applies when the target has no other timer.
  void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                bool paused, const TimerKey& key);
  void unschedule(const TimerKey& key, const void* target);
  bool isScheduled(const TimerKey& key, const void* target) const;

  void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
  void unscheduleUpdate(const void* target);

  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();

  // A paused target's updates and timers neither run nor count time.
  void pauseTarget(const void* target);
  void resumeTarget(const void* target);

  void update(float dt);

 private:
  struct Timer {
    TimerKey key;
    Callback callback;
    float interval;
    float delay;
    unsigned repeat;
    unsigned fired = 0;
    float elapsed = 0;
    bool alive = true;
    unsigned long bornInTick = 0;  // scheduled during that tick: waits for the next one
  };
  struct TimerTarget {
    const void* target;
    bool paused;
    std::vector<std::unique_ptr<Timer>> timers;
  };
  struct UpdateEntry {
    const void* target;
    int priority;
    bool paused;
    bool alive;
    Callback callback;
  };

  Timer* findTimer(const TimerKey& key, const void* target) const;
  UpdateEntry* findUpdate(const void* target) const;
  void advance(Timer& timer, TimerTarget& owner, float dt);
  bool trigger(Timer& timer, const TimerTarget& owner, float dt);
  void insertUpdate(std::unique_ptr<UpdateEntry> entry);
  void collectTarget(const void* target);
  void collect();

  std::vector<std::unique_ptr<TimerTarget>> timerTargets_;
  std::unordered_map<const void*, TimerTarget*> timerIndex_;
  std::vector<std::unique_ptr<UpdateEntry>> updates_;
  std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
  std::unordered_map<const void*, UpdateEntry*> updateIndex_;
  bool ticking_ = false;
  unsigned long tick_ = 0;
  bool garbage_ = false;
};

}  // namespace eng
