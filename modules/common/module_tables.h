// What a module tells the tools about itself: the pictures it loads, with the capacity of
// each image, and where it places them. Each module builds this from the very tables it
// runs on, so the course checker and `course picture info` hold no copy of their own.
#pragma once

#include <string_view>
#include <vector>

#include "modules/common/picture_files.h"

namespace course {

// A picture placed with its top-left pixel at (x, y).
struct PicturePlace {
    std::string_view picture;
    int x;
    int y;
};

// Characters start .. start + length - 1 of each record, shown one record a row from
// (row, column) down, no lower than lastRow.
struct TextWindow {
    int row;
    int column;
    int start;
    int length;
    int lastRow;
};

struct ModuleTables {
    // Every picture the module loads from picturePath, in the order it loads them.
    std::vector<PictureFile> pictures;
    // Every place a picture of `pictures` is put on the screen.
    std::vector<PicturePlace> places;
};

}  // namespace course
