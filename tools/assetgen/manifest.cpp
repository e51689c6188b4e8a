/*
 * Reads the manifest line by line into groups: a header line opens a group, and the names after it
 * join the latest one. Reading stops at the first error, which is stored in the result together
 * with the groups read so far, so callers must check the error before using them.
 */
#include "tools/assetgen/manifest.h"

#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// Leaves kind untouched when the word is unknown, so it may be read only after a true result.
bool kindOf(const std::string& word, GroupKind& kind) {
    static const struct {
        const char* word;
        GroupKind kind;
    } kinds[] = {{"atlas", GroupKind::Atlas},   {"files", GroupKind::Files},     {"particles", GroupKind::Particles},
                 {"font", GroupKind::Font},     {"fontmap", GroupKind::FontMap}, {"sounds", GroupKind::Sounds}};
    for (const auto& k : kinds)
        if (word == k.word) {
            kind = k.kind;
            return true;
        }
    return false;
}

std::string trimmed(const std::string& s) {
    // Carriage returns are stripped too, so files with Windows line endings read the same. A blank
    // line has no first character to find and gives an empty string.
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

}  // namespace

Manifest readManifest(const std::string& path) {
    Manifest m;
    std::ifstream in(path);
    if (!in) {
        m.error = path + ": cannot read the manifest";
        return m;
    }
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        std::string text = trimmed(raw);
        auto fail = [&](const std::string& what) { m.error = path + ":" + std::to_string(line) + ": " + what; };
        if (text.empty()) continue;
        if (text[0] == '#') {
            std::istringstream words(text.substr(1));
            std::string word, place;
            words >> word >> place;
            GroupKind kind;
            // An unknown first word makes the line a comment, and the current group stays open. A
            // remark that starts with a kind word, such as "files", is therefore read as a header.
            if (!kindOf(word, kind)) continue;
            // The comma runs fail first and then returns m with its error set.
            if (place.empty()) return fail("group \"" + word + "\" names no place"), m;
            m.groups.push_back({kind, place, line, {}});
            continue;
        }
        if (m.groups.empty()) return fail("name \"" + text + "\" before the first group"), m;
        if (text.find_first_of(" \t") != std::string::npos) return fail("name with a space: \"" + text + "\""), m;
        // Duplicates are refused within one group; the same name may appear in another.
        for (const ManifestName& seen : m.groups.back().names)
            if (seen.name == text)
                return fail("\"" + text + "\" is already listed on line " + std::to_string(seen.line)), m;
        m.groups.back().names.push_back({text, line});
    }
    return m;
}

}  // namespace assetgen
