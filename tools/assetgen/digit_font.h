// The digit bitmap font: one page picture and its BMFont text description.
#pragma once

#include "tools/assetgen/draw.h"

#include <string>

namespace assetgen {

struct BitmapFont {
    std::string fnt;       // the description, naming its page
    std::string pageName;  // file name of the page picture
    Surface page;
};

// "shuzi_0": digits, "+", "-", "x", ":" and "/", warm fill with a dark outline.
BitmapFont makeDigitFont();

}  // namespace assetgen
