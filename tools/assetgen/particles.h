// Particle files in the common property-list layout (gravity emitters).
#pragma once

#include <string>

namespace assetgen {

struct ParticleFile {
    std::string plist;    // the file's text
    std::string texture;  // the picture it names, expected next to it
};

// False when no effect of that name is defined.
bool particleFile(const std::string& name, ParticleFile& out);

}  // namespace assetgen
