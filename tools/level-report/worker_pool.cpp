/*
 * Spreads the plays over forked processes and gathers the results by index, or plays them in turn
 * in this process when there is one worker or at most one play. The parent writes an index down a
 * worker's pipe; the worker, which has its own copy of `plays` from the fork, plays it and writes
 * back a Message as raw bytes. The parent polls the busy workers, stores each answer and hands the
 * sender its next index or kStop. At the end it closes the pipes before it waits for the
 * processes.
 */
#include "tools/level-report/worker_pool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace level_report {

namespace {

constexpr uint32_t kStop = UINT32_MAX;

struct Message {
  uint32_t index;
  playtest::PlayResult result;
};

bool writeAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// False also at end of file, which is how a dead worker shows: its pipe closes and read returns 0.
bool readAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

[[noreturn]] void workerLoop(const std::vector<playtest::PlaySettings>& plays, int in, int out) {
  for (uint32_t index; readAll(in, &index, sizeof index) && index != kStop;) {
    const Message message{index, playtest::playStage(plays[index])};
    if (!writeAll(out, &message, sizeof message)) break;
  }
  _exit(0);
}

struct Worker {
  pid_t pid = -1;
  int toWorker = -1;
  int fromWorker = -1;
  bool busy = false;
  uint32_t current = kStop;
};

}  // namespace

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
  // Empties the stdio buffers before forking, or a child would start with a copy of pending text
  // and could print it again.
  std::fflush(nullptr);
  signal(SIGPIPE, SIG_IGN);  // a crashed worker must not take the report down with it
  std::vector<Worker> pool(std::min<std::size_t>(workers, plays.size()));
  for (Worker& w : pool) {
    int down[2], up[2];
    if (pipe(down) != 0 || pipe(up) != 0) {
      error = std::string("cannot open a pipe to a worker: ") + std::strerror(errno);
      return false;
    }
    w.pid = fork();
    if (w.pid < 0) {
      error = std::string("cannot start a worker process: ") + std::strerror(errno);
      return false;
    }
    if (w.pid == 0) {
      close(down[1]);
      close(up[0]);
      // Drops the parent's ends of the earlier workers' pipes, copied by fork; kept open, they
      // would hide end of file from those workers.
      for (const Worker& other : pool)
        if (&other != &w && other.pid > 0) close(other.toWorker), close(other.fromWorker);
      workerLoop(plays, down[0], up[1]);
    }
    close(down[0]);
    // While the parent held this write end open, a crashed worker would give no end of file and
    // poll would wait on.
    close(up[1]);
    w.toWorker = down[1];
    w.fromWorker = up[0];
  }

  std::size_t next = 0, done = 0;
  auto feed = [&](Worker& w) {
    const uint32_t index = next < plays.size() ? static_cast<uint32_t>(next++) : kStop;
    w.busy = index != kStop;
    w.current = index;
    return writeAll(w.toWorker, &index, sizeof index);
  };
  bool ok = true;
  for (Worker& w : pool) ok = ok && feed(w);
  std::vector<pollfd> fds(pool.size());
  while (ok && done < plays.size()) {
    // poll skips a negative fd, so idle workers are left out and `current` of one that answers is
    // a real play index.
    for (std::size_t i = 0; i < pool.size(); ++i) fds[i] = {pool[i].busy ? pool[i].fromWorker : -1, POLLIN, 0};
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      error = std::string("waiting for the workers failed: ") + std::strerror(errno);
      ok = false;
      break;
    }
    for (std::size_t i = 0; i < pool.size() && ok; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Message message;
      if (!readAll(pool[i].fromWorker, &message, sizeof message) || message.index >= plays.size()) {
        const playtest::PlaySettings& play = plays[pool[i].current];
        error = "a worker process ended without the result of stage " + std::to_string(play.stage) + ", seed " +
                std::to_string(play.seed) + " (it crashed on that play)";
        ok = false;
        break;
      }
      results[message.index] = message.result;
      ++done;
      if (progress) progress(message.index, message.result);
      ok = feed(pool[i]);
    }
  }
  for (Worker& w : pool) {
    if (w.busy || !ok) {
      const uint32_t stop = kStop;
      writeAll(w.toWorker, &stop, sizeof stop);
    }
    close(w.toWorker);
    close(w.fromWorker);
  }
  // On failure a busy worker first finishes its play, then exits on the stop message or on the
  // closed pipe.
  for (Worker& w : pool) waitpid(w.pid, nullptr, 0);
  return ok;
}

}  // namespace level_report
