// Each module loads its pictures into images of the sizes the original program declared:
// a picture file of exactly that many data bytes loads, one byte more is refused with a
// message naming the file. The sizes are written here as the lessons give them, so a
// change to a module's picture table shows up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "modules/registry.h"
#include "tests/support/module_harness.h"

namespace course {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct CapacityCase {
    const char* module;
    const char* picture;
    std::size_t capacity;
};

constexpr CapacityCase kCases[] = {
    {"featbene", "TENT.SCR", 396},     {"featbene", "COMP.SCR", 342},
    {"situation", "SRVC.SCR", 400},    {"showcase", "TRAN.SCR", 1392},
    {"showcase", "DIGI.SCR", 1006},    {"penwords", "BPEN.SCR", 2316},
    {"penbenefits", "BPEN.SCR", 1772}, {"penbenefits", "BEN1.SCR", 22},
    {"factpics", "F1AD.SCR", 744},     {"topicmenu", "LOGO.SCR", 720},
    {"signon", "CHNK.SCR", 42},
};

// A 4 x 2 picture whose data the header announces as `length` bytes, padded with zeros.
std::vector<std::uint8_t> paddedPicture(std::size_t length) {
    std::vector<std::uint8_t> file{0xFD,
                                   0,
                                   0,
                                   0,
                                   0,
                                   static_cast<std::uint8_t>(length & 0xFF),
                                   static_cast<std::uint8_t>(length >> 8)};
    const std::vector<std::uint8_t> image{8, 0, 2, 0, 0x55, 0xAA};
    file.insert(file.end(), image.begin(), image.end());
    file.resize(7 + length, 0);
    return file;
}

testing::ModuleFixture fixtureLoading(const CapacityCase& c, std::size_t length) {
    testing::ModuleFixture fixture;
    for (const ModulePicture& picture : modulePictures()) {
        if (picture.module == c.module)
            fixture.pictures[std::string(picture.file.name)] = paddedPicture(4 + 2);
    }
    fixture.pictures[c.picture] = paddedPicture(length);
    fixture.records.assign(60, ">");
    fixture.state.textFirst = 1;
    fixture.state.textLast = 1;
    fixture.state.moduleParam(3) = "8";
    fixture.state.moduleParam(4) = "0";
    fixture.state.promptPos = "2539";
    fixture.state.graphicsMode = 1;
    // Past the page pause; the menu then waits for a topic, the other pages for a key.
    fixture.keys = " ";
    return fixture;
}

// What the run stopped with: an error's message, or nothing when it ran out of keys or
// handed off. Only the loading matters here, so the rest of the page may fail.
std::string runError(const CapacityCase& c, std::size_t length) {
    try {
        testing::runModule(c.module, fixtureLoading(c, length));
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

class PictureCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(PictureCapacity, TakesItsDeclaredSizeAndRefusesOneByteMore) {
    const CapacityCase& c = GetParam();
    EXPECT_THAT(runError(c, c.capacity), Not(HasSubstr("slot holds")));
    const std::string refusal = runError(c, c.capacity + 1);
    EXPECT_THAT(refusal, HasSubstr(c.picture));
    EXPECT_THAT(refusal, HasSubstr("the file holds " + std::to_string(c.capacity + 1) +
                                   " data bytes where its 4 x 2 pixels need 6; this picture's "
                                   "slot holds " +
                                   std::to_string(c.capacity) + " bytes"));
}

INSTANTIATE_TEST_SUITE_P(Modules, PictureCapacity, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace course
