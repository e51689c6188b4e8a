// A deterministic shelf packer for atlas pages.
#pragma once

#include <vector>

namespace assetgen {

struct PackBox {
    int w, h;       // size including padding
    int x = 0, y = 0;  // placed position
};

struct PageSize {
    int w = 0, h = 0;
};

// Places every box on the smallest power-of-two page (sides up to maxSide) that holds them,
// tallest boxes first; ties keep the input order. Returns {0, 0} when they do not fit.
PageSize packShelves(std::vector<PackBox>& boxes, int maxSide);

}  // namespace assetgen
