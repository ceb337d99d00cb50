// `course picture info` as an author reads it: the picture's width, height and bytes, and
// every slot (module and capacity) its name is loaded into, with what to change when it
// does not fit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/course_process.h"
#include "tools/picture_png.h"

namespace {

using ::testing::HasSubstr;

using course::testing::CourseResult;
using course::testing::runCourse;
using course::testing::ScratchFolder;

// Writes pictures of chosen sizes into a scratch folder, runs the course command on them and
// checks its exit status and words. Each InfoCase gives a file name, a size and the fragments that
// standard output must hold; the parameterised test turns it into a picture file and a `picture
// info` run. The last test puts an oversized picture into a copied package and plays it, expecting
// the same size advice on standard error.
struct InfoCase {
    std::string name;
    std::string file;
    int width;
    int height;
    std::vector<std::string> said;
};

class PictureInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(PictureInfo, NamesTheSizeAndEverySlotOfTheName) {
    ScratchFolder folder;
    const tools::PixelPicture picture{
        GetParam().width, GetParam().height,
        std::vector<std::uint8_t>(static_cast<std::size_t>(GetParam().width * GetParam().height),
                                  1)};
    const std::vector<std::uint8_t> bytes = tools::pictureFileBytes(picture);
    folder.write(GetParam().file, std::string(bytes.begin(), bytes.end()));
    const CourseResult result =
        runCourse({"picture", "info", (folder.path() / GetParam().file).string()}, folder.path());
    // Stops here on failure, with the command's own error text, since missing fragments would then
    // say nothing more.
    ASSERT_EQ(result.status, 0) << result.err;
    // Substring checks: neither the order of the fragments nor extra lines in the output make a
    // case fail.
    for (const std::string& text : GetParam().said)
        EXPECT_THAT(result.out, HasSubstr(text));
}

// Sizes follow from two bits a pixel, rows rounded up to whole bytes, plus 4 bytes for width and
// height: 56 x 28 gives 14 * 28 + 4 = 396, and 68 x 104 gives 17 * 104 + 4 = 1772, exactly filling
// the smaller BPEN.SCR slot.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureInfo,
    ::testing::Values(
        InfoCase{
            "OneSlot",
            "TENT.SCR",
            56,
            28,
            {"width:      56 pixels", "height:     28 pixels",
             "bytes:      396 after the 7-byte header",
             "slot:       featbene, TENT.SCR, 396 bytes: fits", "as a logo:  1002 bytes: fits"}},
        // The modules find a picture whatever the case of its name.
        InfoCase{"TwoSlotsOfTheSameName",
                 "bpen.scr",
                 68,
                 104,
                 {"slot:       penwords, BPEN.SCR, 2316 bytes: fits",
                  "slot:       penbenefits, BPEN.SCR, 1772 bytes: fits"}},
        InfoCase{"TooBigForItsSlot",
                 "COTT.SCR",
                 68,
                 38,
                 {"slot:       featbene, COTT.SCR, 198 bytes: does not fit: 68 x 38 pixels need "
                  "650 bytes; this picture's slot holds 198 bytes, for example 35 x 20"}},
        InfoCase{"NoSlot", "MINE.SCR", 8, 8, {"slot:       none; no module loads a picture"}}),
    [](const ::testing::TestParamInfo<InfoCase>& info) { return info.param.name; });

// The player meets the same words when a package's picture is too big for its slot.
TEST(PictureTooBig, PlayingACourseSaysHowBigItMayBe) {
    ScratchFolder folder;
    const std::filesystem::path package = course::testing::copyDemoPackage(folder);
    const tools::PixelPicture picture{68, 38, std::vector<std::uint8_t>(68 * 38, 2)};
    const std::vector<std::uint8_t> bytes = tools::pictureFileBytes(picture);
    // Must follow the copy, so that this picture of 17 * 38 + 4 = 650 bytes is the one the played
    // package holds.
    folder.write("package/COTT.SCR", std::string(bytes.begin(), bytes.end()));
    const CourseResult result = runCourse(
        course::testing::playArguments(package, folder.path() / "saves", ""), folder.path());
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("COTT.SCR"));
    EXPECT_THAT(result.err, HasSubstr("68 x 38 pixels need 650 bytes; this picture's slot holds "
                                      "198 bytes, for example 35 x 20"));
}

}  // namespace
