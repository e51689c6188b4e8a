/*
 * Maps a layout name to its file name; mapping the result again changes nothing.
 */
#include "engine/formats/layout_name.h"

namespace eng {

std::string layoutFileFor(std::string_view name) {
  if (name.ends_with(kLayoutFileSuffix)) return std::string(name);
  if (name.ends_with(".csb")) name.remove_suffix(4);
  return std::string(name) + std::string(kLayoutFileSuffix);
}

}  // namespace eng
