/*
 * Turns a sprite-sheet property list into AtlasData, or into one error naming the place that
 * failed. parseAtlas() parses the list and gives its root to an AtlasReader, which reads the
 * metadata before the frames, since the format selects the frame layout and the texture size
 * bounds each frame. The readers return false after fail() has stored the message in error_, and
 * callers pass that false straight up, so the first problem ends the read and the partly filled
 * atlas is dropped.
 */
#include "engine/formats/atlas.h"

#include <cmath>

#include "engine/formats/brace_numbers.h"
#include "engine/formats/plist.h"

namespace eng {
namespace {

using Type = PlistValue::Type;

class AtlasReader {
 public:
  explicit AtlasReader(std::string_view source) : source_(source) {}

  // Moves the result out, so a reader serves for one document.
  Parsed<AtlasData> read(const PlistValue& root) {
    if (!readAll(root)) return ParseError{error_};
    return std::move(atlas_);
  }

 private:
  // Returns false so that a check can record its error and leave in a single statement.
  bool fail(const PlistValue& at, std::string_view path, std::string_view what) {
    error_ = plistError(source_, at, path, what);
    return false;
  }

  bool expectType(const PlistValue& value, Type type, std::string_view path) {
    if (value.type == type) return true;
    return fail(value, path, std::string("expected ") + plistTypeName(type) + ", found " + plistTypeName(value.type));
  }

  // Written as "within" and not as "beyond" so that a NaN, which fails any comparison, is refused
  // too.
  bool inRange(float v) { return std::fabs(v) <= kMaxAtlasCoordinate; }

  bool readRect(const PlistValue& value, const std::string& path, Rect2F& out) {
    if (!expectType(value, Type::String, path)) return false;
    auto rect = rectFromBraces(value.text);
    if (!rect) return fail(value, path, "expected \"{{x,y},{w,h}}\", found " + quoteText(value.text));
    if (!inRange(rect->x) || !inRange(rect->y) || !inRange(rect->width) || !inRange(rect->height))
      return fail(value, path, "coordinate beyond " + std::to_string(int(kMaxAtlasCoordinate)));
    if (rect->width < 0 || rect->height < 0) return fail(value, path, "negative size");
    // Assigned after all checks, so a refused rectangle leaves the caller's value as it was.
    out = *rect;
    return true;
  }

  // isSize changes the wording of the error and forbids negative values; an offset may be negative
  // in either direction.
  bool readPoint(const PlistValue& value, const std::string& path, Point2F& out, bool isSize) {
    if (!expectType(value, Type::String, path)) return false;
    auto point = pointFromBraces(value.text);
    if (!point) return fail(value, path, std::string("expected \"{") + (isSize ? "w,h" : "x,y") + "}\", found " +
                                             quoteText(value.text));
    if (!inRange(point->x) || !inRange(point->y))
      return fail(value, path, "coordinate beyond " + std::to_string(int(kMaxAtlasCoordinate)));
    if (isSize && (point->x < 0 || point->y < 0)) return fail(value, path, "negative size");
    out = *point;
    return true;
  }

  bool readSize(const PlistValue& value, const std::string& path, Size2F& out) {
    Point2F p;
    if (!readPoint(value, path, p, true)) return false;
    out = {p.x, p.y};
    return true;
  }

  bool readNumber(const PlistValue& frame, std::string_view key, const std::string& path, float& out) {
    const PlistValue* value = frame.find(key);
    std::string where = path + "/" + std::string(key);
    // There is no value to point at, so the error is placed at the enclosing frame.
    if (!value) return fail(frame, path, "missing \"" + std::string(key) + "\"");
    if (!value->isNumber()) return fail(*value, where, std::string("expected a number, found ") + plistTypeName(value->type));
    if (std::fabs(value->number()) > kMaxAtlasCoordinate)
      return fail(*value, where, "coordinate beyond " + std::to_string(int(kMaxAtlasCoordinate)));
    out = float(value->number());
    return true;
  }

  // Each key is optional, and an absent one leaves the default in atlas_: format 0, empty names, a
  // zero size. A key that is present must have the right type.
  bool readMetadata(const PlistValue& root) {
    const PlistValue* meta = root.find("metadata");
    if (!meta) return true;  // format 0
    if (!expectType(*meta, Type::Dict, "metadata")) return false;
    if (const PlistValue* format = meta->find("format")) {
      if (!expectType(*format, Type::Integer, "metadata/format")) return false;
      // The range is checked before the cast to int, so a huge number cannot turn into a valid
      // format.
      if (format->integer < 0 || format->integer > 2)
        return fail(*format, "metadata/format", "unsupported atlas format " + std::to_string(format->integer));
      atlas_.format = int(format->integer);
    }
    // Pairs each key with a member pointer, so both names go through the same check and
    // assignment.
    for (auto [key, field] : {std::pair{"textureFileName", &AtlasData::textureFileName},
                              std::pair{"realTextureFileName", &AtlasData::realTextureFileName}}) {
      if (const PlistValue* name = meta->find(key)) {
        if (!expectType(*name, Type::String, std::string("metadata/") + key)) return false;
        atlas_.*field = name->text;
      }
    }
    if (const PlistValue* size = meta->find("size"))
      if (!readSize(*size, "metadata/size", atlas_.textureSize)) return false;
    return true;
  }

  // Format 0 spells out each number under its own key, and all eight are required. The && chain
  // stops at the first failure, which keeps error_ about that key. Signs are left to readFrame().
  bool readFrame0(const PlistValue& dict, const std::string& path, AtlasFrame& frame) {
    Rect2F& r = frame.rect;
    return readNumber(dict, "x", path, r.x) && readNumber(dict, "y", path, r.y) &&
           readNumber(dict, "width", path, r.width) && readNumber(dict, "height", path, r.height) &&
           readNumber(dict, "offsetX", path, frame.offset.x) && readNumber(dict, "offsetY", path, frame.offset.y) &&
           readNumber(dict, "originalWidth", path, frame.sourceSize.width) &&
           readNumber(dict, "originalHeight", path, frame.sourceSize.height);
  }

  bool readFrame12(const PlistValue& dict, const std::string& path, AtlasFrame& frame, bool& hasColorRect) {
    const PlistValue* rect = dict.find("frame");
    if (!rect) return fail(dict, path, "missing \"frame\"");
    if (!readRect(*rect, path + "/frame", frame.rect)) return false;
    // Without a "sourceSize" the picture counts as untrimmed, so its full size is that of the
    // frame.
    frame.sourceSize = {frame.rect.width, frame.rect.height};
    if (const PlistValue* offset = dict.find("offset"))
      if (!readPoint(*offset, path + "/offset", frame.offset, false)) return false;
    if (const PlistValue* size = dict.find("sourceSize"))
      if (!readSize(*size, path + "/sourceSize", frame.sourceSize)) return false;
    if (const PlistValue* colorRect = dict.find("sourceColorRect")) {
      if (!readRect(*colorRect, path + "/sourceColorRect", frame.sourceColorRect)) return false;
      // Tells readFrame() to keep this rectangle and not derive one.
      hasColorRect = true;
    }
    if (const PlistValue* rotated = dict.find("rotated")) {
      // In format 1 the mere presence of the key is an error, even when its value is false.
      if (atlas_.format < 2) return fail(*rotated, path + "/rotated", "\"rotated\" needs format 2");
      if (!expectType(*rotated, Type::Bool, path + "/rotated")) return false;
      frame.rotated = rotated->boolean;
    }
    return true;
  }

  bool readFrame(const PlistEntry& entry) {
    // The clipped key is for error messages; the frame is stored under the full one.
    std::string path = "frames/" + clipped(entry.key);
    if (!expectType(entry.value, Type::Dict, path)) return false;
    AtlasFrame frame;
    bool hasColorRect = false;
    bool good = atlas_.format == 0 ? readFrame0(entry.value, path, frame)
                                   : readFrame12(entry.value, path, frame, hasColorRect);
    if (!good) return false;
    // Needed for format 0, whose sizes come through readNumber(), which accepts negative values.
    if (frame.rect.width < 0 || frame.rect.height < 0 || frame.sourceSize.width < 0 || frame.sourceSize.height < 0)
      return fail(entry.value, path, "negative size");
    if (!hasColorRect) {
      // Centres the trimmed part in the full picture, then shifts it by the offset. The offset's y
      // points up while the rectangle is measured from the top, hence the minus. A 60 × 40 frame
      // in a 100 × 80 picture with offset (5, 10) gets x = 20 + 5 = 25 and y = 20 - 10 = 10.
      frame.sourceColorRect = {(frame.sourceSize.width - frame.rect.width) / 2 + frame.offset.x,
                               (frame.sourceSize.height - frame.rect.height) / 2 - frame.offset.y,
                               frame.rect.width, frame.rect.height};
    }
    const Size2F& texture = atlas_.textureSize;
    // A rotated frame swaps its sides in the texture. One of 60 × 40 at x = 80 ends at 120 and
    // fits a texture 128 wide; unrotated it would end at 140 and be refused.
    float usedWidth = frame.rotated ? frame.rect.height : frame.rect.width;
    float usedHeight = frame.rotated ? frame.rect.width : frame.rect.height;
    // The bounds can be checked only when the file gives both texture sides; otherwise the
    // position is accepted as it is. A frame may end exactly on the edge.
    if (texture.width > 0 && texture.height > 0 &&
        (frame.rect.x < 0 || frame.rect.y < 0 || frame.rect.x + usedWidth > texture.width ||
         frame.rect.y + usedHeight > texture.height))
      return fail(entry.value, path, "frame lies outside the texture");
    // emplace keeps the first frame if a name occurs twice.
    atlas_.frames.emplace(entry.key, frame);
    return true;
  }

  // The metadata must be read first, because readFrame() depends on atlas_.format and
  // atlas_.textureSize. An empty "frames" dictionary is accepted and gives an atlas without
  // frames.
  bool readAll(const PlistValue& root) {
    if (!expectType(root, Type::Dict, "(root)") || !readMetadata(root)) return false;
    const PlistValue* frames = root.find("frames");
    if (!frames) return fail(root, "(root)", "missing \"frames\"");
    if (!expectType(*frames, Type::Dict, "frames")) return false;
    for (const PlistEntry& entry : frames->entries)
      if (!readFrame(entry)) return false;
    return true;
  }

  // A view, not a copy: the name must outlive the reader, which holds within parseAtlas() because
  // the reader is a temporary there.
  std::string_view source_;
  std::string error_;
  AtlasData atlas_;
};

}  // namespace

// Syntax errors from the property list and layout errors from the reader reach the caller in the
// same form, a ParseError.
Parsed<AtlasData> parseAtlas(std::string_view bytes, std::string_view sourceName) {
  Parsed<PlistValue> plist = parsePlist(bytes, sourceName);
  if (!plist) return ParseError{plist.error()};
  return AtlasReader(sourceName).read(plist.value());
}

}  // namespace eng
