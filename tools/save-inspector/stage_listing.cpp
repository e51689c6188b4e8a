/*
 * Gathers the exported stage lines scattered over a save's entries and prints each complete stage
 * as one block. listStages uses exportedKey to file every matching entry under its stage and
 * array; checkStage then judges the stage as a whole, reading each line through lineValues, and
 * gives back either the text or a problem. The filed pointers lead into the entry vector held by
 * listStages, which must stay unchanged while they are in use.
 */
#include "tools/save-inspector/stage_listing.h"

#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "game/board/stage_tables.h"

namespace save_inspector {

namespace {

using Kind = eng::SettingsStore::Kind;
using StageEntries = std::array<const eng::SettingsStore::Entry*, kStageArrayCount>;

// The stage and array of an exported key ("STAGE12WALLMATRIXV" is stage 12, array 3).
std::optional<std::pair<int, int>> exportedKey(const std::string& key) {
  if (!key.starts_with(kStageArrayPrefix)) return std::nullopt;
  const char* first = key.data() + kStageArrayPrefix.size();
  const char* last = key.data() + key.size();
  int stage = 0;
  const auto [end, ec] = std::from_chars(first, last, stage);
  // Numbers too large for an int fail here as well. A leading zero is refused so that each stage
  // has one spelling: 012 and 12 would otherwise compete for the same slot.
  if (ec != std::errc() || stage < 1 || *first == '0') return std::nullopt;
  for (int array = 0; array < kStageArrayCount; ++array)
    if (std::string_view(end, last) == kStageArraySuffixes[array]) return std::pair{stage, array};
  return std::nullopt;
}

// The values of a stage-table line of that array name, when the line is exactly the text
// the editor writes for them.
std::optional<std::vector<int>> lineValues(const std::string& name, const std::string& line) {
  const auto open = line.find('{');
  if (open == std::string::npos) return std::nullopt;
  std::vector<int> values;
  const char* at = line.data() + open + 1;
  const char* last = line.data() + line.size();
  // Every value needs a comma after it, the last one included. In "{3,14,}" the first pass leaves
  // the pointer on the comma after 3, the loop steps to 14, and after the next comma it meets the
  // brace and stops.
  for (int value = 0; at < last && *at != '}'; ++at) {
    const auto [end, ec] = std::from_chars(at, last, value);
    if (ec != std::errc() || end == last || *end != ',') return std::nullopt;
    values.push_back(value);
    at = end;
  }
  // Writing the values out again and comparing catches what the loop never looked at: the text
  // before the brace, anything after the closing one, and odd spellings such as 007.
  if (line != stageArrayLine(name, values.data(), static_cast<int>(values.size()))) return std::nullopt;
  return values;
}

// The stage's five lines, or the reason it cannot be printed.
std::optional<std::string> checkStage(int stage, const StageEntries& entries, std::string& problem) {
  int cells = 0;
  std::string text;
  for (int array = 0; array < kStageArrayCount; ++array) {
    const std::string name = stageArrayName(stage, array);
    const eng::SettingsStore::Entry* entry = entries[array];
    if (!entry) {
      problem = "stage " + std::to_string(stage) + ": " + name + " is missing";
      return std::nullopt;
    }
    const auto values = entry->kind == Kind::Text ? lineValues(name, entry->text) : std::nullopt;
    if (!values) {
      problem = "stage " + std::to_string(stage) + ": " + name + " is not a stage-table line";
      return std::nullopt;
    }
    const int count = static_cast<int>(values->size());
    // The stage row must come first, because its width and height set the cell count that the
    // later arrays are measured against: 3 by 2 asks for 6 values. A row of the wrong length
    // counts as size 0, so its fields are not read and the range check reports it.
    if (array == 0) {
      const int width = count == kStageRowSize ? (*values)[WidthField] : 0;
      const int height = count == kStageRowSize ? (*values)[HeightField] : 0;
      if (width < 1 || width > kMaxBoardSide || height < 1 || height > kMaxBoardSide) {
        problem = "stage " + std::to_string(stage) + ": " + name + " is no stage row of a board 1 to " +
                  std::to_string(kMaxBoardSide) + " cells a side";
        return std::nullopt;
      }
      cells = width * height;
    } else if (count != cells) {
      problem = "stage " + std::to_string(stage) + ": " + name + " holds " + std::to_string(count) +
                " values, the board has " + std::to_string(cells) + " cells";
      return std::nullopt;
    }
    text += entry->text + "\n";
  }
  return text;
}

}  // namespace

int listStages(const eng::SettingsStore& store, std::ostream& out, std::vector<std::string>& problems) {
  const std::vector<eng::SettingsStore::Entry> entries = store.entries();
  std::map<int, StageEntries> stages;
  for (const eng::SettingsStore::Entry& entry : entries) {
    // A new stage starts with all its slots null, so an array that never turns up is still null
    // when checkStage looks for it.
    if (const auto key = exportedKey(entry.key)) stages[key->first][key->second] = &entry;
  }
  int printed = 0;
  for (const auto& [stage, arrays] : stages) {
    std::string problem;
    const auto lines = checkStage(stage, arrays, problem);
    if (!lines) {
      problems.push_back(problem);
      continue;
    }
    // The blank line goes before each block except the first printed, so skipped stages leave no
    // gap.
    out << (printed++ ? "\n" : "") << "// " << stage << ": exported from the stage editor\n" << *lines;
  }
  return printed;
}

}  // namespace save_inspector
