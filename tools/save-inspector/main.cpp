// glazeberry-save: prints every entry of a player's save with its value.
#include <iostream>
#include <string>

#include "tools/save-inspector/save_report.h"

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::cerr << "usage: glazeberry-save <save file>\n"
                 "Prints every key of the save with its value; the save is not changed.\n";
    return argc == 2 ? 0 : 2;
  }
  std::string error;
  if (!save_inspector::inspectSave(argv[1], std::cout, &error)) {
    std::cerr << "glazeberry-save: " << error << "\n";
    return 1;
  }
  return 0;
}
