/*
 * Renders and encodes every sound listed in a table, then writes the results to a directory.
 * generateSounds checks that the table covers the recipes, lets a few threads call makeSound for
 * the entries, and collects bytes and failures in slots that match the table order. Writing starts
 * only after all threads have joined without a failure, so a failing sound leaves the output
 * directory untouched.
 */
#include "tools/soundgen/generate.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tools/soundgen/effects.h"
#include "tools/soundgen/mp3_encoder.h"
#include "tools/soundgen/music.h"

namespace soundgen {
namespace {

constexpr unsigned kWorkers = 4;  // the build machine is shared

// Catches recipes the table does not mention; makeSound catches the reverse. A name listed under
// the wrong kind counts as missing.
template <typename Recipes>
void requireListed(const Recipes& recipes, SoundKind kind, const std::vector<SoundEntry>& entries,
                   const std::string& table) {
  for (const auto& [name, recipe] : recipes) {
    bool listed = false;
    for (const SoundEntry& entry : entries) listed |= entry.name == name && entry.kind == kind;
    if (!listed)
      throw std::runtime_error(table + ": \"" + name + "\" is missing (as " +
                               (kind == SoundKind::Music ? "music" : "effect") + ")");
  }
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers both opening
  // and writing.
  if (!out) throw std::runtime_error(path.string() + ": cannot write");
}

}  // namespace

std::vector<uint8_t> makeSound(const SoundEntry& entry, const std::string& table) {
  const std::string where = table + ":" + std::to_string(entry.line) + ": ";
  if (entry.kind == SoundKind::Music) {
    const auto found = musicRecipes().find(entry.name);
    if (found == musicRecipes().end())
      throw std::runtime_error(where + "no music named \"" + entry.name + "\"");
    return encodeStereo(found->second(), kMusicKbps);
  }
  const auto found = effectRecipes().find(entry.name);
  if (found == effectRecipes().end())
    throw std::runtime_error(where + "no effect named \"" + entry.name + "\"");
  return encodeMono(found->second(), kEffectKbps);
}

Totals generateSounds(const std::string& table, const std::string& outDir) {
  const std::vector<SoundEntry> entries = readSoundTable(table);
  requireListed(musicRecipes(), SoundKind::Music, entries, table);
  requireListed(effectRecipes(), SoundKind::Effect, entries, table);

  // Sounds are independent, so a few workers make them side by side.
  std::vector<std::vector<uint8_t>> made(entries.size());
  // An exception that escaped a thread would end the program, so each is kept here and rethrown
  // after the join.
  std::vector<std::exception_ptr> failures(entries.size());
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    // The atomic increment gives each index to one worker, so no two touch the same slot and no
    // lock is needed. Each worker stops on its first index past the end.
    for (size_t i; (i = next++) < entries.size();) {
      try {
        made[i] = makeSound(entries[i], table);
      } catch (...) {
        failures[i] = std::current_exception();
      }
    }
  };
  std::vector<std::thread> workers;
  // hardware_concurrency may return 0 when the count is unknown; the clamp still starts one worker
  // then.
  for (unsigned w = 0; w < std::clamp(std::thread::hardware_concurrency(), 1u, kWorkers); ++w)
    workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();
  // With several failures, the first in table order is reported, whichever happened first.
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);

  std::filesystem::create_directories(outDir);
  Totals totals;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::vector<uint8_t>& bytes = made[i];
    writeFile(std::filesystem::path(outDir) / entries[i].name, bytes);
    ++totals.count;
    totals.bytes += bytes.size();
  }
  return totals;
}

}  // namespace soundgen
