/*
 * Shares one list of plays among threads through an atomic counter, and passes finished indices
 * back through a queue. A worker stores its result before queueing the index, both under one
 * mutex, so the calling thread reads only completed results. That thread takes one index per play,
 * which is how it knows when to return.
 */
#include "tools/level-report/worker_pool.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace level_report {

bool runPlays(const std::vector<playtest::PlaySettings>& plays, int workers, const ProgressFn& progress,
              std::vector<playtest::PlayResult>& results, std::string& error) {
  results.assign(plays.size(), {});
  if (workers <= 1 || plays.size() <= 1) {
    for (std::size_t i = 0; i < plays.size(); ++i) {
      results[i] = playtest::playStage(plays[i]);
      if (progress) progress(i, results[i]);
    }
    return true;
  }
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable ready;
  std::deque<std::size_t> finished;
  auto work = [&] {
    // Each draw hands an index to one worker, and a draw past the end stops it: 2 workers on 3
    // plays leave the counter at 5.
    for (std::size_t i; (i = next++) < plays.size();) {
      playtest::PlayResult result = playtest::playStage(plays[i]);
      {
        const std::lock_guard<std::mutex> lock(mutex);
        results[i] = result;
        finished.push_back(i);
      }
      ready.notify_one();
    }
  };
  // Declared after everything the lambda captures, so it is destroyed first and joins its threads
  // while that state still exists.
  std::vector<std::jthread> pool;
  try {
    for (int w = 0; w < workers && static_cast<std::size_t>(w) < plays.size(); ++w) pool.emplace_back(work);
  } catch (const std::system_error& e) {
    // The threads already running play everything; with none, nothing would.
    if (pool.empty()) {
      error = std::string("cannot start a worker thread: ") + e.what();
      return false;
    }
  }
  for (std::size_t done = 0; done < plays.size(); ++done) {
    std::unique_lock<std::mutex> lock(mutex);
    ready.wait(lock, [&] { return !finished.empty(); });
    const std::size_t i = finished.front();
    finished.pop_front();
    lock.unlock();
    if (progress) progress(i, results[i]);
  }
  return true;
}

}  // namespace level_report
