// Every picture the generator can draw, by name. A painter may be registered for one place
// only ("CrushRes/P_game_yunshi01.png") when a picture on disk differs from the frame of the
// same name; otherwise the plain name serves every place.
#pragma once

#include "tools/assetgen/draw.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetgen {

using Painter = std::function<Surface()>;

class Painters {
public:
    void add(const std::string& key, Painter painter);
    // The painter for a name at a place (atlas plist path or folder); null when none draws it.
    const Painter* find(const std::string& place, const std::string& name);
    // Keys no lookup has used: painters the manifest does not list.
    std::vector<std::string> unused() const;

private:
    std::map<std::string, Painter> painters_;
    std::set<std::string> used_;
};

// The families, one file each.
void addMonsterPainters(Painters& p);   // the eight doughnut monsters and their target pictures
void addBoardPainters(Painters& p);     // cells, stencils, backgrounds, special-piece decorations
void addObstaclePainters(Painters& p);  // meteor, black hole, machine, iron bar, lock
void addItemPainters(Painters& p);      // items, currencies, shop badges
void addUiPainters(Painters& p);        // buttons, panels, tutorial pictures, editor pictures
void addPanelPainters(Painters& p);     // plates, buttons, counters and the mask of the map panels
void addIconPainters(Painters& p);      // the round buttons of the map screen and its menu
void addEffectPainters(Painters& p);    // beams, streak, rings, praise words, particle textures
void addMapPainters(Painters& p);       // world map, clouds, markers, logo background

}  // namespace assetgen
