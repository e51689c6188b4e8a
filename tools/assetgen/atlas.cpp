/*
 * Packs frames onto one transparent page and writes it as a PNG with a property list beside it.
 * The packer gets boxes widened by the padding and fills in their positions, which then place both
 * the pixels and the listed rectangles, so the two agree. The list is written only after the page
 * has been.
 */
#include "tools/assetgen/atlas.h"

#include "tools/assetgen/packer.h"
#include "tools/assetgen/writers.h"

#include <cstdio>

namespace assetgen {

namespace {

constexpr int kPad = 2;  // transparent border around each frame against bleeding
constexpr int kMaxPage = 2048;

std::string point(int a, int b) { return "{" + std::to_string(a) + "," + std::to_string(b) + "}"; }
std::string rect(int x, int y, int w, int h) { return "{" + point(x, y) + "," + point(w, h) + "}"; }

}  // namespace

bool writeAtlas(const std::filesystem::path& plist, const std::vector<AtlasFrame>& frames) {
    std::vector<PackBox> boxes;
    for (const AtlasFrame& f : frames)
        boxes.push_back({widthOf(f.picture) + 2 * kPad, heightOf(f.picture) + 2 * kPad});
    // The packer sorts indices and not the boxes, so boxes[i] still belongs to frames[i] below.
    PageSize page = packShelves(boxes, kMaxPage);
    if (page.w == 0) {
        std::fprintf(stderr, "assetgen: %s: the frames do not fit on a %d × %d page\n", plist.string().c_str(),
                     kMaxPage, kMaxPage);
        return false;
    }
    std::filesystem::path pagePath = plist;
    pagePath.replace_extension(".png");
    const std::string pageName = pagePath.filename().string();

    Canvas canvas(page.w, page.h);
    cairo_set_operator(canvas.cr(), CAIRO_OPERATOR_SOURCE);
    PlistDict frameDict;
    for (size_t i = 0; i < frames.size(); ++i) {
        const AtlasFrame& f = frames[i];
        // A 100 × 80 frame has a 104 × 84 box; with that box at (104, 0) the frame is drawn and
        // listed at {{106,2},{100,80}}.
        int x = boxes[i].x + kPad, y = boxes[i].y + kPad, w = widthOf(f.picture), h = heightOf(f.picture);
        cairo_set_source_surface(canvas.cr(), f.picture.get(), x, y);
        cairo_rectangle(canvas.cr(), x, y, w, h);
        cairo_fill(canvas.cr());
        PlistDict d;
        d.string("frame", rect(x, y, w, h));
        // Frames are not trimmed, so the offset is zero and the colour rectangle covers the whole
        // source size.
        d.string("offset", point(0, 0));
        d.boolean("rotated", false);
        d.string("sourceColorRect", rect(0, 0, w, h));
        d.string("sourceSize", point(w, h));
        frameDict.dict(f.name, std::move(d));
    }
    PlistDict meta;
    meta.integer("format", 2);
    meta.string("realTextureFileName", pageName);
    meta.string("size", point(page.w, page.h));
    meta.string("textureFileName", pageName);
    PlistDict top;
    top.dict("frames", std::move(frameDict));
    top.dict("metadata", std::move(meta));
    return writePng(canvas.take(), pagePath) && writeText(plist, top.document());
}

}  // namespace assetgen
