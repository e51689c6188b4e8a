/*
 * Feeds raw bytes to the plist parser and checks only how it refuses.
 */
#include "engine/formats/plist.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  eng::fuzz::checkOutcome(eng::parsePlist(eng::fuzz::asText(data, size), eng::fuzz::kSource));
  return 0;
}
