// The modules' picture tables: each picture file with the capacity of the image it is
// loaded into, and the images made for a table, one of its entry's capacity each.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "framework/picture_image.h"

namespace course {

// A picture file and the capacity of the image it is loaded into; the original program
// declared each image with a fixed size, and a file larger than that is refused.
struct PictureFile {
    std::string_view name;
    std::size_t capacity;
};

// One image for every entry of a picture table, in table order; an entry is any record
// with a `capacity`, so tables that also hold where each picture stands can use it.
template <typename PictureTable>
std::vector<PictureImage> imagesFor(const PictureTable& table) {
    std::vector<PictureImage> images;
    images.reserve(table.size());
    for (const auto& entry : table) {
        images.emplace_back(entry.capacity);
    }
    return images;
}

}  // namespace course
