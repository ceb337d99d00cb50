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

// How a module shows the bytes above 128 of the characters it shows.
enum class ColourRule {
    None,      // as characters of code page 437
    Minus128,  // colour code - 128: 129..131 select colours 1..3
    Minus228,  // colour code - 228: 228..231 select colours 0..3 (sign-on pages)
    Blanked,   // as blanks
};

// Which record a range of records ends at: counted from textFirst or from textLast.
enum class RangeEnd { FromFirst, FromLast };

// Records textFirst + firstOffset to (textFirst or textLast) + lastOffset, shown one a row
// in `window` from window.row down (row 0: on rows of the module's own layout).
struct RecordRange {
    std::string_view what;
    int firstOffset;
    RangeEnd lastFrom;
    int lastOffset;
    TextWindow window;
    int screenColumns = 40;
    ColourRule colours = ColourRule::None;
    // The record's characters before window.start are shown by another range.
    bool leadingShownElsewhere = false;

    int first(int textFirst) const { return textFirst + firstOffset; }
    int last(int textFirst, int textLast) const {
        return (lastFrom == RangeEnd::FromFirst ? textFirst : textLast) + lastOffset;
    }
};

struct ModuleTables {
    // Every picture the module loads from picturePath, in the order it loads them.
    std::vector<PictureFile> pictures;
    // Every place a picture of `pictures` is put on the screen.
    std::vector<PicturePlace> places;
    // The course text the module shows at fixed places.
    std::vector<RecordRange> ranges = {};
};

}  // namespace course
