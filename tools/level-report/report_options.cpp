/*
 * Turns the command line into a ReportOptions, starting from the defaults and overwriting a field
 * for each option read. Parsing stops at the first bad argument with a message in error and no
 * options returned. The number helpers check both form and range, so an accepted count, pace or
 * stage lies within the limits given at its call.
 */
#include "tools/level-report/report_options.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include "game/board/stage_tables.h"

namespace level_report {

const char* const kUsage =
    "usage: glazeberry-report [options]\n"
    "  --stages LIST    stages to play, e.g. 1-120 or 1-10,39,79 (default 1-120)\n"
    "  --player NAME    greedy, random or mcts (default greedy)\n"
    "  --plays N        plays per stage, seeds 1..N (default 100)\n"
    "  --jobs K         worker threads (default: every core)\n"
    "  --out DIR        output folder (default level-report)\n"
    "  --pace SECONDS   one move per this much game time on timed stages (default 3)\n"
    "  --items          bring the start-of-stage colour item\n"
    "  --playouts N     look-ahead playouts per move of the mcts player (default 96)\n"
    "  --help           this text\n";

namespace {

std::optional<int> parseInt(const std::string& text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that doesn't fit, so comparing ptr with end rejects
  // "12x". Empty text and numbers too big for an int come back as an error code.
  if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
  return value;
}

std::optional<double> parseSeconds(const std::string& text) {
  std::istringstream in(text);
  double value = 0;
  // Reading must have used up the whole text: "2.5" reaches the end, while "3s" stops before the s
  // and is refused.
  if (!(in >> value) || !in.eof() || value < 0 || value > 60) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<int>> parseStageList(const std::string& text) {
  // The set sorts the stages and drops repeats, so "39,1-3,2" becomes 1, 2, 3, 39. The charts rely
  // on that ascending order.
  std::set<int> stages;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, ',');) {
    const std::size_t dash = part.find('-');
    // Without a dash, substr takes the whole part and the range is that one stage. "5-" and "-5"
    // leave an empty side, which parseInt refuses, as it does the "2-3" left over from "1-2-3".
    const auto from = parseInt(part.substr(0, dash), 1, kStageCount);
    const auto to = dash == std::string::npos ? from : parseInt(part.substr(dash + 1), 1, kStageCount);
    if (!from || !to || *to < *from) return std::nullopt;
    for (int n = *from; n <= *to; ++n) stages.insert(n);
  }
  if (stages.empty()) return std::nullopt;
  return std::vector<int>(stages.begin(), stages.end());
}

std::optional<ReportOptions> parseOptions(const std::vector<std::string>& args, std::string& error) {
  ReportOptions o;
  // Every stage is the default; --stages replaces this list rather than adding to it.
  for (int n = 1; n <= kStageCount; ++n) o.stages.push_back(n);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    // The options without a value come before the check for a following argument, so they may
    // stand last. Reading goes on after --help, so a bad argument behind it still fails.
    if (name == "--help") {
      o.help = true;
      continue;
    }
    if (name == "--items") {
      o.useItems = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
      return std::nullopt;
    }
    // Takes the next argument whatever it looks like, and moves i past it so it isn't read as an
    // option.
    const std::string& value = args[++i];
    // Sets the message and returns nullopt, so a branch can report and leave in one statement.
    auto bad = [&](const char* what) {
      error = name + ": " + what + ", not \"" + value + "\"";
      return std::nullopt;
    };
    if (name == "--stages") {
      const auto stages = parseStageList(value);
      if (!stages) return bad("expected stages 1 to 120 such as 1-120 or 1-10,39");
      o.stages = *stages;
    } else if (name == "--player") {
      const auto kind = playtest::playerKindFromName(value);
      if (!kind) return bad("expected greedy, random or mcts");
      o.player = *kind;
    } else if (name == "--plays") {
      const auto n = parseInt(value, 1, 100000);
      if (!n) return bad("expected a number from 1 to 100000");
      o.plays = *n;
    } else if (name == "--jobs") {
      // 0 is refused here; it remains the default that stands for every core.
      const auto n = parseInt(value, 1, 1024);
      if (!n) return bad("expected a number from 1 to 1024");
      o.jobs = *n;
    } else if (name == "--out") {
      o.outDir = value;
    } else if (name == "--pace") {
      const auto s = parseSeconds(value);
      if (!s) return bad("expected seconds from 0 to 60");
      o.movePace = *s;
    } else if (name == "--playouts") {
      const auto n = parseInt(value, 1, 100000);
      if (!n) return bad("expected a number from 1 to 100000");
      o.playerSettings.playouts = *n;
    } else {
      error = "unknown option " + name;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace level_report
