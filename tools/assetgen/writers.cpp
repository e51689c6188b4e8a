/*
 * Writes pictures and text to disk and builds property lists in memory. The three file writers
 * call prepare first and give up with false if the folder cannot be made. PlistDict collects
 * entries in the order they are added, and document() wraps the nested output of render in the XML
 * header and the closing tag.
 */
#include "tools/assetgen/writers.h"

#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Uses the error-code form so that a failure comes back as false instead of an exception. A folder
// that already exists is no error.
bool prepare(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: %s: cannot create the folder: %s\n", path.string().c_str(),
                     ec.message().c_str());
        return false;
    }
    return true;
}

// A single pass over the input, so an ampersand it has just written is not escaped again. Quotes
// can stay, as the text goes between tags and not into attributes.
std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace

bool writePng(const Surface& s, const fs::path& path) {
    if (!prepare(path)) return false;
    if (cairo_surface_write_to_png(s.get(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: %s: cannot write the picture\n", path.string().c_str());
        return false;
    }
    return true;
}

bool writeJpeg(const Surface& s, const fs::path& path) {
    if (!prepare(path)) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: %s: cannot write the picture\n", path.string().c_str());
        return false;
    }
    // Cairo requires a flush before its pixels are read directly, or pending drawing could be
    // missed.
    cairo_surface_flush(s.get());
    int w = widthOf(s), h = heightOf(s), stride = cairo_image_surface_get_stride(s.get());
    const unsigned char* data = cairo_image_surface_get_data(s.get());
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = w;
    c.image_height = h;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set before; the quality comes
    // after, because the defaults would overwrite it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(w * 3);
    for (int y = 0; y < h; ++y) {
        // Rows are found by stride, since cairo may pad them beyond w * 4 bytes.
        const uint32_t* px = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {  // premultiplied ARGB over black is just its colour bytes
            // Shifting the whole 32-bit value works in either byte order. Half-transparent white
            // is stored as 0x80808080 and comes out as grey 128.
            row[x * 3] = (px[x] >> 16) & 255;
            row[x * 3 + 1] = (px[x] >> 8) & 255;
            row[x * 3 + 2] = px[x] & 255;
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    bool ok = std::fclose(f) == 0;
    if (!ok) std::fprintf(stderr, "assetgen: %s: cannot write the picture\n", path.string().c_str());
    return ok;
}

bool writeText(const fs::path& path, const std::string& text) {
    if (!prepare(path)) return false;
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closed before the test so that a failed final flush is noticed too.
    out.close();
    if (!out) {
        std::fprintf(stderr, "assetgen: %s: cannot write the file\n", path.string().c_str());
        return false;
    }
    return true;
}

void PlistDict::string(const std::string& key, const std::string& value) {
    entries_.push_back({key, "<string>" + escaped(value) + "</string>", {}});
}
void PlistDict::integer(const std::string& key, long value) {
    entries_.push_back({key, "<integer>" + std::to_string(value) + "</integer>", {}});
}
void PlistDict::real(const std::string& key, double value) {
    std::ostringstream s;
    // The classic locale guarantees a decimal point; a user locale might write a comma. The
    // stream's default precision keeps six significant digits.
    s.imbue(std::locale::classic());
    s << value;
    entries_.push_back({key, "<real>" + s.str() + "</real>", {}});
}
void PlistDict::boolean(const std::string& key, bool value) {
    entries_.push_back({key, value ? "<true/>" : "<false/>", {}});
}
void PlistDict::dict(const std::string& key, PlistDict value) {
    // An empty element text marks a nested dictionary. The other kinds always store at least their
    // tags, even for an empty string, so render can tell them apart.
    entries_.push_back({key, "", {std::move(value)}});
}

// Writes no line break after the closing tag; the caller adds it. The opening tag gets no tabs
// either, because a nested one follows the tabs already written after its key.
void PlistDict::render(std::string& out, int indent) const {
    std::string pad(indent, '\t');
    out += "<dict>\n";
    for (const Entry& e : entries_) {
        out += pad + "\t<key>" + escaped(e.key) + "</key>\n" + pad + "\t";
        if (e.element.empty()) e.nested.front().render(out, indent + 1);
        else out += e.element;
        out += "\n";
    }
    out += pad + "</dict>";
}

std::string PlistDict::document() const {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    render(out, 0);
    out += "\n</plist>\n";
    return out;
}

}  // namespace assetgen
