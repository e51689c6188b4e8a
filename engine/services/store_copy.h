#pragma once
// A settings-store file as the browser build keeps it: the page's storage
// holds two copies of the whole file (one in localStorage, one in
// IndexedDB), each one text that carries a sequence number, raised by every
// commit, and a checksum, so that the start can take the newer copy and tell
// a damaged one:
//
//   GLZB-COPY 1 <sequence> <CRC-32 of the file, 8 hex digits> <the file in Base64>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/formats/parse_result.h"

namespace eng {

struct StoreCopy {
  std::uint64_t sequence = 0;
  std::string file;  // the bytes of the SQLite file
};

std::string encodeStoreCopy(const StoreCopy& copy);
// A text that is not a whole copy is refused with the reason.
Parsed<StoreCopy> decodeStoreCopy(std::string_view text);

// The copy to start from, given the two as stored (absent ones empty): the
// newer of the whole ones, none when neither is stored. A damaged copy is
// refused, whichever it is: its sequence number cannot be trusted, so the
// copy it hides may be the newer one.
Parsed<std::optional<StoreCopy>> newerStoreCopy(const std::optional<std::string>& local,
                                                const std::optional<std::string>& indexed);

}  // namespace eng
