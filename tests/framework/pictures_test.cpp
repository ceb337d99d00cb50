// Picture files and placement: the loader's checks on bad files, the DOS-style names
// found inside the pictures folder, and Replace, Xor and Or on the graphics screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/course_error.h"
#include "framework/pictures.h"
#include "tests/framework/test_module.h"
#include "tests/modules/graphics_page_checks.h"

namespace course {
namespace {

using ::testing::AllOf;
using testing::blankAt;
using ::testing::HasSubstr;
using testing::ModuleFixture;
using testing::ModuleRun;
using testing::pictureFile;
using testing::runSteps;
using testing::solidPictureFile;
using testing::TestModule;

using Bytes = std::vector<std::uint8_t>;

// A picture file of `dataLength` announced bytes around the given data.
Bytes withHeader(int dataLength, const Bytes& data) {
    // The data follows a 7-byte header. Its length stands in bytes 5 and 6, low byte first, so 6
    // is stored as 06 00. The announced length is separate from data.size(), which lets a test
    // announce more bytes than the file holds.
    Bytes file(7 + data.size());
    file[0] = 0xFD;
    file[2] = 0xB8;
    file[5] = static_cast<std::uint8_t>(dataLength & 0xFF);
    file[6] = static_cast<std::uint8_t>(dataLength >> 8);
    std::ranges::copy(data, file.begin() + 7);
    return file;
}

// 4 x 2 pixels: widthBits 8, height 2, one byte a row.
const Bytes kSmallData{8, 0, 2, 0, 0x1B, 0xE4};

// Gives back the loader's message, or a text that matches no expected fault, so a file accepted by
// mistake fails its own case and the remaining cases still run.
std::string loadError(const Bytes& file, std::size_t capacity) {
    try {
        pictureData(file, capacity, "TEST.SCR");
    } catch (const CourseError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(PictureLoader, RefusesBadFilesNamingTheFileAndTheFault) {
    Bytes wrongMarker = withHeader(6, kSmallData);
    wrongMarker[0] = 0xFE;
    Bytes tallHeader = kSmallData;
    // Height 3 at one byte a row needs 4 + 3 = 7 bytes with the width and height words, one more
    // than the 6 present.
    tallHeader[2] = 3;
    // Each file has one fault and is otherwise good enough to reach the check meant for it. The
    // capacity is 100 except where the slot itself is too small, 5 bytes for 6 of data.
    const struct {
        const char* name;
        Bytes file;
        std::size_t capacity;
        const char* fault;
    } cases[] = {
        {"wrong marker", wrongMarker, 100, "marker"},
        {"no header", Bytes{0xFD, 0, 0}, 100, "7-byte header"},
        {"truncated data", withHeader(8, kSmallData), 100, "announces 8 data bytes, file holds 6"},
        {"longer than the image", withHeader(6, kSmallData), 5, "slot holds 5 bytes"},
        {"too short for width and height", withHeader(3, {8, 0, 2}), 100, "4 at least"},
        {"rows beyond the data", withHeader(6, tallHeader), 100, "needs 7 data bytes"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(loadError(c.file, c.capacity), AllOf(HasSubstr("TEST.SCR"), HasSubstr(c.fault)))
            << c.name;
    }
}

TEST(PictureLoader, DataExactlyAsLongAsTheCapacityLoadsAndTrailingBytesAreIgnored) {
    Bytes file = withHeader(6, kSmallData);
    // This byte lies past the six announced ones. It must not count against the capacity, which is
    // exactly six, nor appear in the result.
    file.push_back(0x1A);
    // A span owns no bytes, so it is copied into a vector for the comparison while the file is
    // still alive.
    const std::span<const std::uint8_t> data = pictureData(file, 6, "TEST.SCR");
    EXPECT_EQ(Bytes(data.begin(), data.end()), kSmallData);
}

class PictureFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. The folder is built before each test and removed after it, so no test sees
        // another's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("course-pictures-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "PICS");
        write(folder_ / "PICS" / "TENT.SCR", withHeader(6, kSmallData));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static void write(const std::filesystem::path& file, const Bytes& bytes) {
        // Binary mode keeps the picture bytes from being altered by newline translation.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path folder_;
};

// The result must carry the spelling found on disk, not the one asked for. Backslashes, forward
// slashes and a leading "." are accepted, even mixed in one name.
TEST_F(PictureFolder, FindsDosNamesInsideTheFolderIgnoringCase) {
    const auto expected = folder_ / "PICS" / "TENT.SCR";
    EXPECT_EQ(resolvePictureFile(folder_, "PICS\\TENT.SCR"), expected);
    EXPECT_EQ(resolvePictureFile(folder_, "pics\\tent.scr"), expected);
    EXPECT_EQ(resolvePictureFile(folder_, ".\\Pics/Tent.Scr"), expected);
    PictureImage image(100);
    loadPicture(resolvePictureFile(folder_, "pics\\tent.scr"), image);
    // The width word counts bits at two bits a pixel, so 8 gives 4 pixels.
    EXPECT_EQ(image.widthPixels(), 4);
    EXPECT_EQ(image.height(), 2);
}

TEST_F(PictureFolder, RefusesNamesThatLeaveTheFolder) {
    // The names cover drive letters, paths from the root, steps to the parent and an empty name.
    // "PICS\\..\\..\\TENT.SCR" goes down one level and up two, so it ends above the folder
    // although it starts inside it.
    for (const char* name : {"C:TENT.SCR", "A:\\PICS\\TENT.SCR", "\\PICS\\TENT.SCR", "/etc/passwd",
                             "..\\TENT.SCR", "PICS\\..\\..\\TENT.SCR", ""}) {
        EXPECT_THROW(resolvePictureFile(folder_, name), CourseError) << name;
    }
}

TEST_F(PictureFolder, AMissingFileIsAnErrorNamingIt) {
    PictureImage image(100);
    try {
        // Either of the two calls may raise the error; the test asks only that the message carries
        // the file name.
        loadPicture(resolvePictureFile(folder_, "PICS\\NONE.SCR"), image);
        FAIL() << "no error";
    } catch (const CourseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("NONE.SCR"));
    }
}

// Steps that draw on the graphics screen, load "PIC.SCR" and place it as `place` says.
ModuleRun placeRun(const Bytes& picture,
                   const std::function<void(TestModule&, PictureImage&)>& place) {
    ModuleFixture fixture;
    fixture.pictures["PIC.SCR"] = picture;
    return runSteps(
        [place](TestModule& m) {
            PictureImage image(2000);
            m.loadPicture(m.state.picturePath + "PIC.SCR", image);
            // The screen mode is set before `place` runs, so that what it draws lands on the
            // graphics screen.
            m.setScreenMode(1);
            place(m, image);
            m.handOff(m.state.nextProgram);
        },
        fixture);
}

// Uses all four colours: a step to the right adds 1 and a step down adds 2, modulo 4. Pixel (3, 1)
// gives 5 % 4 = 1. Neighbouring pixels always differ, so a picture shifted by one pixel or one row
// shows up.
int checker(int x, int y) {
    return (x + 2 * y) % 4;
}

// Text and a line under the picture's rectangle at (20, 10), 24 x 12 pixels.
void drawBackground(TestModule& m) {
    m.moveCursor(2, 3);
    m.writeText("Hi");
    // The line starts at x 18, two pixels left of the rectangle, so part of it must survive
    // whatever is placed there.
    m.console().drawLine(18, 12, 50, 20, 2);
}

TEST(PlaceImage, XorTwiceLeavesTheScreenAsItWas) {
    // This run loads the same picture without placing it, so the two dumps can differ only by what
    // placeImage did.
    const ModuleRun before = placeRun(pictureFile(24, 12, checker),
                                      [](TestModule& m, PictureImage&) { drawBackground(m); });
    const ModuleRun after =
        placeRun(pictureFile(24, 12, checker), [](TestModule& m, PictureImage& image) {
            drawBackground(m);
            m.placeImage(20, 10, image, PlaceAction::Xor);
            m.placeImage(20, 10, image, PlaceAction::Xor);
        });
    EXPECT_EQ(after.dump, before.dump);
}

TEST(PlaceImage, ReplaceThenXorLeavesTheWholeRectangleInColourZero) {
    const ModuleRun run =
        placeRun(pictureFile(24, 12, checker), [](TestModule& m, PictureImage& image) {
            drawBackground(m);
            // Once Replace has put down exactly the picture's colours, Xor with the same picture
            // gives zero at each pixel. Any background that showed through Replace would remain as
            // a non-zero pixel.
            m.placeImage(20, 10, image, PlaceAction::Replace);
            m.placeImage(20, 10, image, PlaceAction::Xor);
        });
    ASSERT_TRUE(blankAt(run, 20, 10, 24, 12));
    EXPECT_EQ(run.pixel(18, 12), 2);  // the line outside the rectangle stays
}

TEST(PlaceImage, OrShowsThePictureOnColourZeroAndMixesColourBits) {
    const ModuleRun run =
        placeRun(solidPictureFile(8, 4, 1), [](TestModule& m, PictureImage& image) {
            // The corners are inclusive, so pixels 0 to 3 hold colour 2. There Or gives 2 | 1 = 3;
            // on the rest of the 8 x 4 picture it gives 0 | 1 = 1.
            m.console().fillBox(0, 0, 3, 3, 2);
            m.placeImage(0, 0, image, PlaceAction::Or);
        });
    EXPECT_EQ(run.pixel(0, 0), 3);
    EXPECT_EQ(run.pixel(3, 3), 3);
    EXPECT_EQ(run.pixel(4, 0), 1);
    EXPECT_EQ(run.pixel(7, 3), 1);
    EXPECT_EQ(run.pixel(8, 0), 0);
}

TEST(PlaceImage, PaddingBitsPastTheLastPixelAreNotDrawn) {
    // 3 pixels across: one byte a row, whose last two bits are padding, set here.
    const Bytes picture = withHeader(6, {6, 0, 2, 0, 0b01'10'11'11, 0b11'11'11'11});
    const ModuleRun run = placeRun(picture, [](TestModule& m, PictureImage& image) {
        m.placeImage(100, 50, image, PlaceAction::Replace);
    });
    // Pixels are taken from the high bits down, so 01 10 11 gives colours 1, 2 and 3, and the last
    // 11 of each row must stay off the screen.
    EXPECT_EQ(run.pixel(100, 50), 1);
    EXPECT_EQ(run.pixel(101, 50), 2);
    EXPECT_EQ(run.pixel(102, 50), 3);
    EXPECT_EQ(run.pixel(103, 50), 0);
    EXPECT_EQ(run.pixel(103, 51), 0);
}

TEST(PlaceImage, IsClippedAtTheScreenEdge) {
    const ModuleRun run =
        placeRun(solidPictureFile(8, 8, 3), [](TestModule& m, PictureImage& image) {
            // The picture would reach (323, 203), but the screen ends at (319, 199), so only its
            // first four columns and rows are drawn.
            m.placeImage(316, 196, image, PlaceAction::Replace);
        });
    EXPECT_EQ(run.pixel(319, 199), 3);
    EXPECT_EQ(run.pixel(316, 196), 3);
    EXPECT_EQ(run.pixel(315, 196), 0);
}

TEST(PlaceImage, AnImageWhoseHeaderOverrunsItsBlockIsRefused) {
    // The header is written straight into the image's bytes and never passes the loader, so
    // placeImage must do the check itself. 0x40 is 64 bits, 8 bytes a row, and 4 + 200 x 8 = 1604
    // bytes is more than the logo's block holds.
    PictureImage logo(kLogoImageCapacity);
    logo.bytes()[0] = 0x40;  // 32 pixels across
    logo.bytes()[2] = 200;   // 200 rows: 1604 bytes
    // The 1 x 1 picture is there only because placeRun needs one to load; the logo is what gets
    // placed.
    EXPECT_THROW(placeRun(solidPictureFile(1, 1, 1),
                          [&logo](TestModule& m, PictureImage&) {
                              m.placeImage(0, 0, logo, PlaceAction::Replace);
                          }),
                 CourseError);
}

}  // namespace
}  // namespace course
