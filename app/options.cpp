/*
 * Turns the command line into an Options value, or into a one-line error and no value. One pass
 * over the arguments matches each flag, and flags with a value consume the argument after them;
 * numbers go through a strict range check. Rules that involve two flags wait until the pass is
 * over, so flag order doesn't matter. The first error ends parsing, and a repeated flag keeps its
 * last value.
 */
#include "app/options.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/data/game_constants.h"

namespace app {

// The stage range is typed out here while the parser checks against kStageCount, so a change to
// that constant needs this text edited too.
const char* const kUsage =
    "Usage: glazeberry [options]\n"
    "  --help                 this text\n"
    "  --version              the version\n"
    "  --save-dir DIR         keep the save (settings.db) in DIR\n"
    "  --assets DIR           read the assets from DIR\n"
    "  --offscreen            render without a display (SDL's offscreen driver)\n"
    "  --headless             run without a display and draw nothing (for runs\n"
    "                         that only need the save)\n"
    "  --frames N             stop after N frames (after the script, if any)\n"
    "  --script STEPS|FILE    play input, one step a line or separated by \";\":\n"
    "                         \"tap x,y\", \"tap PATH\", \"drag x1,y1 x2,y2\", \"wait s\",\n"
    "                         \"wait-for PATH [s]\", \"back\" (points in design points;\n"
    "                         PATH: widget names, such as 1/Btn_OpenGuanKa)\n"
    "  --screenshot FILE.png  write the last frame to FILE.png\n"
    "  --seed N               seed the game's random numbers\n"
    "  --stage N              play stage N (1 to 120) in the game, after the launch\n"
    "  --board-only           with --stage: only the board, under the test-play HUD\n"
    "  --sandbox              show the sandbox scene (the engine's test card)\n"
    "  --editor               open the stage editor\n";

namespace {

// Writes out only on success. The whole text must be a number: "12x" leaves end at "x" and fails,
// and the empty string, which strtol would read as 0, is refused by the *text test.
bool parseLong(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  // strtol doesn't clear errno on success, so an old ERANGE would reject a good number.
  errno = 0;
  const long n = std::strtol(text, &end, 10);
  if (!*text || *end || errno == ERANGE || n < low || n > high) return false;
  out = n;
  return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Advances i, so the loop doesn't see the value as a flag. The next argument is taken whatever
    // it looks like: "--save-dir --help" names a folder "--help".
    auto value = [&](const char* what) -> const char* {
      if (i + 1 < argc) return argv[++i];
      error = flag + " needs " + what;
      return nullptr;
    };
    if (flag == "--help") {
      // Parsing goes on, so a bad argument after this one still gives an error instead of the
      // help.
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--offscreen") {
      o.offscreen = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--sandbox") {
      o.sandbox = true;
    } else if (flag == "--editor") {
      o.editor = true;
    } else if (flag == "--board-only") {
      o.boardOnly = true;
    } else if (flag == "--save-dir" || flag == "--assets" || flag == "--script" || flag == "--screenshot") {
      const char* v = value(flag == "--script" ? "steps or a file" : flag == "--screenshot" ? "a file" : "a folder");
      if (!v) return std::nullopt;
      // An empty string in Options means the flag was not given.
      if (!*v) {
        error = flag + " needs a value, not an empty one";
        return std::nullopt;
      }
      (flag == "--save-dir" ? o.saveDir : flag == "--assets" ? o.assets : flag == "--script" ? o.script : o.screenshot) = v;
    } else if (flag == "--frames") {
      const char* v = value("a count");
      if (!v) return std::nullopt;
      // Zero is refused because Options uses it for "no count given".
      if (!parseLong(v, 1, 100000000, o.frames)) {
        error = std::string("--frames needs a count from 1 to 100000000, not \"") + v + "\"";
        return std::nullopt;
      }
    } else if (flag == "--stage") {
      const char* v = value("a stage number");
      if (!v) return std::nullopt;
      if (!parseLong(v, 1, kStageCount, o.stage)) {
        error = "--stage needs a stage from 1 to " + std::to_string(kStageCount) + ", not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      const char* v = value("a number");
      if (!v) return std::nullopt;
      long seed = 0;
      // With the full range of long as limits, only the ERANGE test catches an overflowing seed,
      // which strtol clamps to a limit.
      if (!parseLong(v, LONG_MIN, LONG_MAX, seed)) {
        error = std::string("--seed needs a whole number, not \"") + v + "\"";
        return std::nullopt;
      }
      o.seed = seed;
    } else {
      error = "unknown argument \"" + flag + "\" (see --help)";
      return std::nullopt;
    }
  }
  if (o.headless && (o.offscreen || !o.screenshot.empty())) {
    error = "--headless draws nothing: it takes neither --offscreen nor --screenshot";
    return std::nullopt;
  }
  if (o.boardOnly && !o.stage) {
    error = "--board-only needs --stage N";
    return std::nullopt;
  }
  return o;
}

}  // namespace app
