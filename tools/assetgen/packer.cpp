/*
 * Places boxes in rows, called shelves, on the smallest page that holds them. Candidate pages are
 * tried in order of area, and the first success leaves its positions in the boxes.
 */
#include "tools/assetgen/packer.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

namespace {

// Positions from a failed try remain in the boxes until the next try overwrites them.
bool tryPack(std::vector<PackBox>& boxes, const std::vector<size_t>& order, int w, int h) {
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        PackBox& b = boxes[i];
        if (b.w > w) return false;
        // On a page 64 wide, a 40 × 30 box goes to (0, 0); a 30 × 20 box would end at 70, so it
        // opens a new shelf at (0, 30).
        if (x + b.w > w) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (y + b.h > h) return false;
        b.x = x;
        b.y = y;
        x += b.w;
        shelf = std::max(shelf, b.h);
    }
    return true;
}

}  // namespace

PageSize packShelves(std::vector<PackBox>& boxes, int maxSide) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, so the first box of a shelf sets its height.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].h > boxes[b].h; });
    long area = 0;
    for (const PackBox& b : boxes) area += static_cast<long>(b.w) * b.h;
    // Candidate pages by area, then squarer first, so the choice is stable.
    std::vector<PageSize> sizes;
    // Sides are powers of two from 64 up; pages smaller than the total box area are left out as
    // hopeless.
    for (int w = 64; w <= maxSide; w *= 2)
        for (int h = 64; h <= maxSide; h *= 2)
            if (static_cast<long>(w) * h >= area) sizes.push_back({w, h});
    std::stable_sort(sizes.begin(), sizes.end(), [](PageSize a, PageSize b) {
        long aa = static_cast<long>(a.w) * a.h, bb = static_cast<long>(b.w) * b.h;
        if (aa != bb) return aa < bb;
        return std::abs(a.w - a.h) < std::abs(b.w - b.h);
    });
    for (PageSize s : sizes)
        if (tryPack(boxes, order, s.w, s.h)) return s;
    // A zero size tells the caller that no page fits.
    return {};
}

}  // namespace assetgen
