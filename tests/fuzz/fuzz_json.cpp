#include "engine/formats/json.h"
#include "tests/fuzz/fuzz_check.h"

// Whatever parses must write out as text that parses back to the same text.
extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  auto json = eng::parseJson(eng::fuzz::asText(data, size), eng::fuzz::kSource);
  eng::fuzz::checkOutcome(json);
  if (json) {
    std::string written = eng::writeJson(json.value());
    auto again = eng::parseJson(written, eng::fuzz::kSource);
    eng::fuzz::check(again.ok(), "written JSON parses", written);
    eng::fuzz::check(eng::writeJson(again.value()) == written, "round trip is stable", written);
  }
  return 0;
}
