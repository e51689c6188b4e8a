// The asset manifest: every name the game loads, grouped by where it lands in the asset tree.
//
//   # atlas plist/Rerid.plist — anything after the place is a remark
//   C_Monster_zise_Crush.png
//
// Group kinds: atlas <plist path> (sprite frames), files <folder> (pictures on disk),
// particles <folder> (particle files), font <folder> (the digit font and its page),
// fontmap <file> (font names mapped to a system font), sounds <folder> (made elsewhere).
// Any other line starting with "#" is a comment; blank lines are ignored.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class GroupKind { Atlas, Files, Particles, Font, FontMap, Sounds };

struct ManifestName {
    std::string name;
    int line;
};

struct ManifestGroup {
    GroupKind kind;
    std::string place;
    int line;
    std::vector<ManifestName> names;
};

struct Manifest {
    std::vector<ManifestGroup> groups;
    std::string error;  // "file:line: message" when reading failed; groups are then incomplete
};

Manifest readManifest(const std::string& path);

}  // namespace assetgen
