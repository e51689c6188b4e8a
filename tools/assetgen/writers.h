// Output files: pictures, property lists and plain text, written byte-for-byte reproducibly.
#pragma once

#include "tools/assetgen/draw.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// Each returns false after printing a one-line message naming the file.
bool writePng(const Surface& s, const std::filesystem::path& path);   // straight alpha
bool writeJpeg(const Surface& s, const std::filesystem::path& path);  // flattened on black
bool writeText(const std::filesystem::path& path, const std::string& text);

// A property-list dictionary written as XML, keys in insertion order.
class PlistDict {
public:
    void string(const std::string& key, const std::string& value);
    void integer(const std::string& key, long value);
    void real(const std::string& key, double value);
    void boolean(const std::string& key, bool value);
    void dict(const std::string& key, PlistDict value);
    std::string document() const;  // the whole file with this dictionary at the top

private:
    struct Entry {
        std::string key;
        std::string element;            // a scalar element, empty for a nested dictionary
        std::vector<PlistDict> nested;  // one dictionary when element is empty
    };
    void render(std::string& out, int indent) const;
    std::vector<Entry> entries_;
};

}  // namespace assetgen
