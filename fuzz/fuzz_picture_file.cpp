// Fuzzes the picture loader's checks and the placement of whatever they let through: the
// first two bytes pick the image capacity and the point, the rest is the picture file.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "framework/course_error.h"
#include "framework/course_state.h"
#include "framework/pictures.h"
#include "frontends/headless/headless_front_end.h"
#include "modules/registry.h"
#include "pc/console.h"

namespace {

// Every capacity a module declares, and the state's logo room, smallest first.
const std::vector<std::size_t>& capacities() {
    static const std::vector<std::size_t> all = [] {
        std::set<std::size_t> distinct{course::kLogoImageCapacity};
        for (const course::ModulePicture& picture : course::modulePictures())
            distinct.insert(picture.file.capacity);
        return std::vector<std::size_t>(distinct.begin(), distinct.end());
    }();
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t capacity = capacities()[data[0] % capacities().size()];
    // Points around and past the screen's edges, where clipping matters.
    const int x = static_cast<int>(data[1] & 0x0F) * 24 - 40;
    const int y = static_cast<int>(data[1] >> 4) * 16 - 30;
    const std::span<const std::uint8_t> file(data + 2, size - 2);

    course::PictureImage image(capacity);
    try {
        const std::span<const std::uint8_t> picture =
            course::pictureData(file, capacity, "fuzz.scr");
        std::ranges::copy(picture, image.bytes().begin());
    } catch (const course::CourseError&) {
        return 0;
    }
    headless::HeadlessFrontEnd frontEnd({});
    pc::Console console(frontEnd);
    console.setScreenMode(1);
    for (const course::PlaceAction action :
         {course::PlaceAction::Replace, course::PlaceAction::Xor, course::PlaceAction::Or}) {
        course::placeImage(console, x, y, image, action);
    }
    return 0;
}
