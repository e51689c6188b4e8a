// soundgen: synthesises every sound of the game and writes it as MP3.
#include <cstdio>
#include <exception>

#include "tools/soundgen/generate.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen <sound table> <output folder>\n");
    return 2;
  }
  try {
    const soundgen::Totals totals = soundgen::generateSounds(argv[1], argv[2]);
    std::printf("soundgen: %d sounds, %ju bytes\n", totals.count, totals.bytes);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "soundgen: %s\n", error.what());
    return 1;
  }
}
