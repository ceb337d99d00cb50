// Fuzzes the picture loader's checks and the placement of whatever they let through: the
// first two bytes pick the image capacity and the point, the rest is the picture file.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/course_error.h"
#include "framework/pictures.h"
#include "frontends/headless/headless_front_end.h"
#include "pc/console.h"

namespace {

// Every capacity a module declares, and the state's logo room.
constexpr std::size_t kCapacities[] = {22,  42,  140, 162, 172, 188,  198,  204,  210,  216, 228,
                                       236, 276, 284, 314, 322, 342,  370,  396,  400,  486, 556,
                                       602, 650, 720, 744, 932, 1002, 1006, 1392, 1772, 2316};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::size_t capacity = kCapacities[data[0] % std::size(kCapacities)];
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
