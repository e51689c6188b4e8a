// A second process for the settings store tests.
//   store_child script PATH STEP...  runs steps: s:KEY=TEXT b:KEY=0|1 i:KEY=N
//                                    f:KEY=HEXFLOAT d:KEY=HEXFLOAT flush, then
//                                    ends at once (no destructor, no flush)
//   store_child dump PATH            prints every entry as KEY<TAB>KIND<TAB>TEXT
//   store_child burst PATH           writes and flushes forever, printing the
//                                    counter after each flush has returned
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/services/settings_store.h"

namespace {

std::unique_ptr<eng::SettingsStore> openOrDie(const char* path) {
  std::string error;
  auto store = eng::SettingsStore::open(path, &error);
  if (!store) {
    std::printf("error: %s\n", error.c_str());
    std::exit(2);
  }
  return store;
}

int script(eng::SettingsStore& store, int count, char** steps) {
  for (int i = 0; i < count; ++i) {
    std::string step = steps[i];
    if (step == "flush") {
      if (!store.flush()) return 3;
      continue;
    }
    size_t eq = step.find('=');
    if (step.size() < 3 || step[1] != ':' || eq == std::string::npos) return 4;
    std::string key = step.substr(2, eq - 2), value = step.substr(eq + 1);
    switch (step[0]) {
      case 's': store.setStringForKey(key, value); break;
      case 'b': store.setBoolForKey(key, value == "1"); break;
      case 'i': store.setIntegerForKey(key, std::atoi(value.c_str())); break;
      case 'f': store.setFloatForKey(key, std::strtof(value.c_str(), nullptr)); break;
      case 'd': store.setDoubleForKey(key, std::strtod(value.c_str(), nullptr)); break;
      default: return 4;
    }
  }
  std::fflush(stdout);
  _exit(0);
}

const char* kKinds[] = {"text", "bool", "int", "float", "double"};

// The counter i leaves "last" = i, "s" = its text and "n<i % 50>" = i, all
// in one flush: a reader can tell whether any flush landed only in part.
[[noreturn]] void burst(eng::SettingsStore& store) {
  for (int i = store.getIntegerForKey("last", -1) + 1;; ++i) {
    store.setIntegerForKey("last", i);
    store.setStringForKey("s", std::to_string(i));
    store.setIntegerForKey("n" + std::to_string(i % 50), i);
    store.setDoubleForKey("half", i / 2.0);
    if (!store.flush()) _exit(3);
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 1;
  auto store = openOrDie(argv[2]);
  if (std::strcmp(argv[1], "script") == 0) return script(*store, argc - 3, argv + 3);
  if (std::strcmp(argv[1], "burst") == 0) burst(*store);
  if (std::strcmp(argv[1], "dump") == 0) {
    for (const auto& e : store->entries()) {
      std::printf("%s\t%s\t%s\n", e.key.c_str(), kKinds[static_cast<int>(e.kind)], e.text.c_str());
    }
    return 0;
  }
  return 1;
}
