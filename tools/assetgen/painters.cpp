/*
 * Keeps painters in a map and records which keys lookups have hit, so unused() is meaningful only
 * once the lookups are done.
 */
#include "tools/assetgen/painters.h"

namespace assetgen {

void Painters::add(const std::string& key, Painter painter) { painters_[key] = std::move(painter); }

const Painter* Painters::find(const std::string& place, const std::string& name) {
    // The place's own key wins over the plain name, and only the matching key counts as used.
    for (const std::string& key : {place + "/" + name, name}) {
        auto it = painters_.find(key);
        if (it != painters_.end()) {
            used_.insert(key);
            return &it->second;
        }
    }
    return nullptr;
}

std::vector<std::string> Painters::unused() const {
    std::vector<std::string> out;
    for (const auto& [key, painter] : painters_)
        if (!used_.count(key)) out.push_back(key);
    return out;
}

}  // namespace assetgen
